// The memo's choice between Comment and Description. Where the open file holds both, the three
// radio buttons choose which text the memo shows and edits, each keyword keeping its own; Not Use
// then asks first, since the save drops both. Where it holds one, choosing another keyword moves
// or removes that text on the save, and the note beside the buttons says so before.
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <utility>

#include "editing/cquillet.h"
#include "res/string_ids.h"
#include "ui/fields_panel.h"
#include "ui/long_text_note.h"
#include "ui/ui_text.h"

namespace {

// Page Up and Page Down page through the memo's text there, instead of going to another file.
class PagingKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) event->accept();
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void FieldsPanel::KeepMemoPaging() {
    controls_.memo->installEventFilter(new PagingKeys(controls_.memo));
}

QRadioButton* FieldsPanel::MemoRadio(int slot) const {
    if (slot == kCommentSlot) return controls_.comment;
    if (slot == kDescriptionSlot) return controls_.description;
    return controls_.noUse;
}

// Called after Fill has put the shown keyword's text in the memo.
void FieldsPanel::FillMemoKeywords(std::string_view comment, std::string_view description) {
    memoHeld_ = MemoHeldBy(comment, description);
    memoShows_ = MemoSlotOnOpen(memoHeld_);
    memoChosen_ = memoShows_;
    hidden_ = HiddenKeyword{};
    if (!memoHeld_.Both()) return;
    hidden_.readOnly = !FitsTheMemo(comment);
    hidden_.text = hidden_.readOnly ? FormatStr(sidTooLongNote, StoredSizeText(comment))
                                    : ShownText(comment, encodings_[kCommentSlot]);
    hidden_.note =
        hidden_.readOnly ? FormatStr(sidTooLongToEdit, StoredSizeText(comment)) : QString();
    filled_.otherMemoText = hidden_.text.toStdU16String();
}

// The memo takes the other keyword's text; what it held waits for its button. Seeing the other
// text is no edit of the file: the memo's change event is not passed on.
void FieldsPanel::ShowMemoKeyword(int slot) {
    if (slot == memoShows_ || slot == kNoMemoSlot) return;
    HiddenKeyword leaving{MemoText(), memoNote_, controls_.memo->isReadOnly()};
    {
        const QSignalBlocker quiet(controls_.memo);
        SetMemoText(hidden_.text);
    }
    controls_.memo->setReadOnly(hidden_.readOnly);
    memoNote_ = hidden_.note;
    hidden_ = std::move(leaving);
    memoShows_ = slot;
    ShowMemoToolTip();
}

void FieldsPanel::MemoChosen(int slot) {
    const bool byPerson = !choosingByProgram_;
    if (memoHeld_.Both() && slot == kNoMemoSlot && byPerson && askRemoveBoth_ &&
        !askRemoveBoth_()) {
        // Back, as if Not Use had never been chosen: no change event.
        QRadioButton* before = MemoRadio(memoChosen_);
        {
            const QSignalBlocker quietBefore(before);
            const QSignalBlocker quietNoUse(controls_.noUse);
            before->setChecked(true);
        }
        NameMemo();
        return;
    }
    const bool onlyShows = memoHeld_.Both() && slot != kNoMemoSlot;
    if (memoHeld_.Both()) ShowMemoKeyword(slot);
    memoChosen_ = slot;
    ShowMemoNote();
    if (!onlyShows || !byPerson) emit Changed();
}

// The short note beside the buttons, its whole sentence in the tool tip.
void FieldsPanel::ShowMemoNote() {
    const MemoOutcome outcome = MemoSaveOutcome();
    QString note;
    QString sentence;
    switch (outcome.effect) {
        case MemoEffect::KeepsBoth:
            break;
        case MemoEffect::Moves:
            note = FormatStr(sidMemoMovesNote, KeywordTable[outcome.to]);
            sentence = FormatStr(
                sidMemoMoves,
                {KeywordTable[outcome.from], KeywordTable[outcome.to], KeywordTable[outcome.from]});
            break;
        case MemoEffect::Removes:
            note = Str(sidMemoRemovesNote);
            sentence = FormatStr(sidMemoRemoves, KeywordTable[outcome.from]);
            break;
        case MemoEffect::RemovesBoth:
            note = Str(sidMemoRemovesBothNote);
            sentence = Str(sidMemoRemovesBoth);
            break;
    }
    controls_.memoNote->setText(note);
    SetHint(controls_.memoNote, sentence);
    controls_.memo->setAccessibleDescription(sentence);
}
