// The window's texts: the string table's entries, and names and texts from files made safe to
// show. Qt guesses "rich text" from a string that looks like markup, so anything that comes from
// a file or a file name goes through here before a label, tool tip or message box shows it.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

class QWidget;

// The string table's text `id` in the window's language (ui/window_language.h), and the same
// with its %s filled in.
QString Str(int id);
QString FormatStr(int id, const QString& value);
QString FormatStr(int id, const QString& first, const QString& second);
QString FormatStr(int id, const QStringList& values);  // each %s in turn

// Message 35 for `field` and the character it cannot store, shown with its code point, since
// the character may be invisible or look like another (「」 U+200B).
QString CannotEncodeText(const QString& field, char32_t character);

// A file name's bytes as a person reads them, bidirectional controls shown as escapes.
QString DisplayPath(const std::string& path);

// `text` for a place that guesses rich text (tool tips, a message box's details): written as
// rich text that shows exactly `text`, line breaks included.
QString AsShownText(const QString& text);

// Shows `text` as the control's tool tip (rich text that shows exactly `text`) and gives it to
// screen readers as the control's description, in plain words: without one, Qt would have them
// read the tool tip's markup.
void SetHint(QWidget* control, const QString& text);

// `text` for a window title, where "[*]" stands for the unsaved-edit marker.
QString ForWindowTitle(const QString& text);
