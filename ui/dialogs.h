// The window's only way to ask, warn, tell and pick files. The real one shows message boxes and
// file dialogs; tests answer through a scripted one, so no modal dialog ever blocks them.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "ui/text_entry_dialog.h"

class QWidget;

// What a person chose before a save that would break a file's content credentials.
enum class CredentialsAnswer {
    Remove,  // remove them, then save
    Keep,    // keep them, knowing they no longer verify
    Cancel,  // save nothing
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A question with Yes and No; true for Yes.
    virtual bool Ask(const QString& text) = 0;
    // Content credentials a save would break: remove them, keep them broken, or cancel.
    virtual CredentialsAnswer AskCredentials(const QString& text) = 0;
    // A text under a keyword outside the ten, to edit (`keywordFixed`) or add; none on cancel.
    virtual std::optional<TextEntry> EnterText(const TextEntry& start, bool keywordFixed) = 0;
    // A failure message; `reason` (may be empty) says what the system reported.
    virtual void Fail(const QString& text, const QString& reason) = 0;
    // A notice that something was done.
    virtual void Notify(const QString& text) = 0;
    // Information with its own caption and icon (the About box).
    virtual void Inform(const QString& text) = 0;
    // An error of the program's library, as the standard exception display shows it; `reason`
    // (may be empty) says which step failed and what the system reported.
    virtual void ShowError(const QString& text, const QString& reason) = 0;
    // The PNG file to open, starting in the folder of `current` (the open file, may be empty),
    // or none when the person cancels.
    virtual std::optional<std::string> ChooseOpen(const std::string& current) = 0;
    // The name to save under, starting from `preset`, or none when the person cancels.
    virtual std::optional<std::string> ChooseSave(const std::string& preset) = 0;
};

// Where a file dialog starts for a file name: the folder and the name as a person can see them.
// A name whose bytes do not survive being shown (not UTF-8) is left out, and so is a folder
// whose do not, so that a dialog never offers to write under a name nobody saw.
struct DialogStart {
    QString folder;  // empty: the dialog's own choice
    QString name;    // empty: none preset
};
DialogStart StartFor(const std::string& path);

// Message boxes and file dialogs, in the program's own language. Every text shows as it is,
// never as markup.
class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}

    bool Ask(const QString& text) override;
    CredentialsAnswer AskCredentials(const QString& text) override;
    std::optional<TextEntry> EnterText(const TextEntry& start, bool keywordFixed) override;
    void Fail(const QString& text, const QString& reason) override;
    void Notify(const QString& text) override;
    void Inform(const QString& text) override;
    void ShowError(const QString& text, const QString& reason) override;
    std::optional<std::string> ChooseOpen(const std::string& current) override;
    std::optional<std::string> ChooseSave(const std::string& preset) override;

  private:
    QWidget* owner_;
    std::string lastOpened_;  // with no file open, the open dialog starts from the last choice
};
