// The Edit menu's commands on one text control: a field, the memo or the summary line.
#pragma once

class QWidget;

enum class TextCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

// Runs `command` on `target`; nothing on none, and nothing that would change a text shown
// read-only (the summary line, a text too long to edit). A paste into a field keeps the first
// line, as the field does for every insertion by a person.
void RunTextCommand(QWidget* target, TextCommand command);
