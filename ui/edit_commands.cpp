// The Edit menu and its buttons act on the field being typed in (the form's active control when
// its Tag is 1); Copy and Select All also on the read-only summary line. The options and About.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "quillet/version.h"
#include "res/string_ids.h"
#include "ui/field_edit.h"
#include "ui/quillet_form.h"
#include "ui/ui_text.h"

namespace {

// Runs the command that fits the kind of text control.
template <typename OnLine, typename OnMemo>
void OnText(QWidget* control, OnLine onLine, OnMemo onMemo) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) onLine(line);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) onMemo(memo);
}

bool IsReadOnly(QWidget* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->isReadOnly();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->isReadOnly();
    return true;
}

}  // namespace

QWidget* TQuilletForm::ActiveTextControl() const {
    QWidget* active = focusWidget();  // has, or last had, the focus; buttons never take it
    return active && active->property("Tag").toInt() == 1 ? active : nullptr;
}

// The commands that change a text: nothing on a text shown read-only (too long to edit).
void TQuilletForm::Menu_UndoClick() {
    QWidget* target = ActiveTextControl();
    if (target && !IsReadOnly(target))
        OnText(
            target, [](QLineEdit* e) { e->undo(); }, [](QPlainTextEdit* m) { m->undo(); });
}

void TQuilletForm::Menu_CutClick() {
    QWidget* target = ActiveTextControl();
    if (target && !IsReadOnly(target))
        OnText(
            target, [](QLineEdit* e) { e->cut(); }, [](QPlainTextEdit* m) { m->cut(); });
}

void TQuilletForm::Menu_PasteClick() {
    QWidget* target = ActiveTextControl();
    if (target && !IsReadOnly(target))
        OnText(
            target,
            [](QLineEdit* e) {
                if (auto* field = qobject_cast<FieldEdit*>(e))
                    field->PasteByPerson();  // a field keeps the first line
                else
                    e->paste();
            },
            [](QPlainTextEdit* m) { m->paste(); });
}

void TQuilletForm::Menu_DeleteClick() {
    QWidget* target = ActiveTextControl();
    if (!target || IsReadOnly(target)) return;
    OnText(
        target,
        [](QLineEdit* e) {
            if (e->hasSelectedText()) e->del();  // without one, del() would take a character
        },
        [](QPlainTextEdit* m) { m->textCursor().removeSelectedText(); });
}

void TQuilletForm::Menu_CopyClick() {
    QWidget* target = focusWidget() == infoEdit_ ? infoEdit_ : ActiveTextControl();
    if (target)
        OnText(
            target, [](QLineEdit* e) { e->copy(); }, [](QPlainTextEdit* m) { m->copy(); });
}

void TQuilletForm::Menu_SelectAllClick() {
    QWidget* target = focusWidget() == infoEdit_ ? infoEdit_ : ActiveTextControl();
    if (target)
        OnText(
            target, [](QLineEdit* e) { e->selectAll(); },
            [](QPlainTextEdit* m) { m->selectAll(); });
}

// The action flips its own check before this runs: the option is already as the person chose.
void TQuilletForm::Menu_BuckUpClick() {}

void TQuilletForm::Menu_WordWrapClick() {
    ApplyWordWrap(menuWordWrap_->isChecked());
}

void TQuilletForm::ApplyWordWrap(bool wrap) {
    menuWordWrap_->setChecked(wrap);
    memo_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

void TQuilletForm::Menu_AboutClick() {
    dialogs_->Inform(QString::fromUtf8("Quillet\n\nVersion %1 (%2)\n\n"
                                       "Author: the Quillet developers\n"
                                       "URL   : %3\n"
                                       "Contact: please write through the web page above")
                         .arg(QString::fromUtf8(kQuilletVersion), QString::fromUtf8(kQuilletDate),
                              QString::fromUtf8(kQuilletHomepage)));
}
