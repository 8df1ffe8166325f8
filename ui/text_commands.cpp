/*
 * Carries out an edit command on whichever text control it is given. RunTextCommand first drops a
 * missing target and a changing command on a read-only one, then finds the control's type and
 * hands over to the matching helper. The helpers do not check for read-only again, so they rely on
 * that order.
 */
#include "ui/text_commands.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "ui/field_edit.h"

namespace {

// A widget of another type counts as read-only, which stops changing commands early.
bool IsReadOnly(QWidget* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->isReadOnly();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->isReadOnly();
    return true;
}

bool ChangesText(TextCommand command) {
    return command != TextCommand::Copy && command != TextCommand::SelectAll;
}

void RunOnLine(QLineEdit* line, TextCommand command) {
    switch (command) {
        case TextCommand::Undo:
            return line->undo();
        case TextCommand::Cut:
            return line->cut();
        case TextCommand::Copy:
            return line->copy();
        case TextCommand::Paste:
            // Tried before the plain paste, which would accept a field too and pass by its own
            // paste handling.
            if (auto* field = qobject_cast<FieldEdit*>(line)) return field->PasteByPerson();
            return line->paste();
        case TextCommand::Delete:
            if (line->hasSelectedText()) line->del();  // without one, del() would take a character
            return;
        case TextCommand::SelectAll:
            return line->selectAll();
    }
}

void RunOnMemo(QPlainTextEdit* memo, TextCommand command) {
    switch (command) {
        case TextCommand::Undo:
            return memo->undo();
        case TextCommand::Cut:
            return memo->cut();
        case TextCommand::Copy:
            return memo->copy();
        case TextCommand::Paste:
            return memo->paste();
        case TextCommand::Delete:
            // The cursor is a copy but edits the memo's own document; with nothing selected it
            // removes nothing.
            return memo->textCursor().removeSelectedText();
        case TextCommand::SelectAll:
            return memo->selectAll();
    }
}

}  // namespace

void RunTextCommand(QWidget* target, TextCommand command) {
    if (!target || (ChangesText(command) && IsReadOnly(target))) return;
    if (auto* line = qobject_cast<QLineEdit*>(target)) RunOnLine(line, command);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target)) RunOnMemo(memo, command);
}
