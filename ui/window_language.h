// The window's language, installed once at start-up before any window text is made: the program's
// translation (Str() then gives its texts) and Qt's own for the standard buttons and dialogs.
// Japanese is the string table itself: nothing of ours is installed for it.
#pragma once

#include <QTranslator>

#include "png/language.h"

class WindowLanguage {
  public:
    // Installs the translators of `language` into the application (which must exist) for as
    // long as this object lives. A translation that does not load leaves that part in the
    // string table's Japanese or Qt's English: the window still works, in fewer words.
    explicit WindowLanguage(Language language);
    ~WindowLanguage();
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;

  private:
    QTranslator ours_;
    QTranslator qts_;
};

// The language the window speaks: that of the live WindowLanguage, else Japanese.
Language ShownLanguage();
