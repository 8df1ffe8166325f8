// Filling the client area's controls from a load and reading them back for a save or a
// template; the notes and hints of the fields' tool tips.
#include "ui/fields_panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>

#include "data/cquillet.h"
#include "data/settings.h"
#include "res/string_ids.h"
#include "ui/ui_text.h"

namespace {

// The size of a loaded text as the file stores it: each CR LF that loading made of a line feed is
// one byte there.
QString StoredSizeText(const std::string& loaded) {
    std::size_t size = loaded.size();
    for (std::size_t at = loaded.find("\r\n"); at != std::string::npos;
         at = loaded.find("\r\n", at + 2))
        --size;
    return QLocale(QLocale::C).toString(static_cast<qulonglong>(size));
}

}  // namespace

void FieldsPanel::Fill(const CQuillet& loaded) {
    FieldChecks[0]->setFocus();
    filled_ = FilledTexts{};
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FillField(slot, loaded.Texts[slot]);
        FieldChecks[slot]->setChecked(!FieldEdits[slot]->text().isEmpty());
        filled_.fieldText[slot] = FieldEdits[slot]->text();
    }
    if (!loaded.Texts[kDescriptionSlot].empty()) {
        FillMemo(kDescriptionSlot, loaded.Texts[kDescriptionSlot]);
        SetRadioSelected(descriptionCheck_, true);
    } else if (!loaded.Texts[kCommentSlot].empty()) {
        FillMemo(kCommentSlot, loaded.Texts[kCommentSlot]);
        SetRadioSelected(commentCheck_, true);
    } else {
        SetRadioSelected(noUseCheck_, true);
        memo_->setReadOnly(false);
        memo_->setToolTip(QString());
        SetMemoText(QString());
    }
    filled_.memoText = MemoText();
    infoEdit_->setText(QString::fromStdString(loaded.Info));
    ShowOtherChunkHints(loaded.OtherTextChunks);
}

// A text too long to edit here (it would keep the window from showing for a long time) is shown
// as a read-only note of its size; unchanged, a save writes its bytes back as they are.
// The control shows a note short enough to be read whole; its tool tip says it all.
void FieldsPanel::FillField(int slot, const std::string& loaded) {
    QLineEdit* edit = FieldEdits[slot];
    const bool tooLong = !FitsAField(loaded);
    edit->setReadOnly(tooLong);
    edit->setText(tooLong ? FormatStr(sidTooLongNote, StoredSizeText(loaded)) : ShownText(loaded));
    edit->setCursorPosition(0);  // a long text shows its start
    fieldNotes_[slot] = tooLong ? FormatStr(sidTooLongToEdit, StoredSizeText(loaded)) : QString();
    ShowFieldToolTip(slot);
}

void FieldsPanel::FillMemo(int slot, const std::string& loaded) {
    const bool tooLong = !FitsTheMemo(loaded);
    memo_->setReadOnly(tooLong);
    SetMemoText(tooLong ? FormatStr(sidTooLongNote, StoredSizeText(loaded)) : ShownText(loaded));
    memo_->setToolTip(tooLong ? AsShownText(FormatStr(sidTooLongToEdit, StoredSizeText(loaded)))
                              : QString());
    filled_.memoSlot = slot;
}

void FieldsPanel::Clear() {
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FieldEdits[slot]->setText(QString());  // unlike clear(), leaves nothing to undo
        FieldEdits[slot]->setReadOnly(false);
        FieldChecks[slot]->setChecked(false);
        fieldNotes_[slot].clear();
    }
    SetRadioSelected(commentCheck_, false);
    SetRadioSelected(descriptionCheck_, false);
    SetRadioSelected(noUseCheck_, true);
    SetMemoText(QString());
    memo_->setReadOnly(false);
    memo_->setToolTip(QString());
    infoEdit_->clear();
    ShowOtherChunkHints({});
    filled_ = FilledTexts{};
}

void FieldsPanel::ShowOtherChunkHints(const std::array<bool, kSlotCount>& otherChunks) {
    auto hint = [&](int slot) {
        return otherChunks[slot] ? FormatStr(sidOtherTextChunk, KeywordTable[slot]) : QString();
    };
    for (int slot = 0; slot < kFieldCount; ++slot) {
        chunkHints_[slot] = hint(slot);
        ShowFieldToolTip(slot);
    }
    commentCheck_->setToolTip(AsShownText(hint(kCommentSlot)));
    descriptionCheck_->setToolTip(AsShownText(hint(kDescriptionSlot)));
}

void FieldsPanel::ShowFieldToolTip(int slot) {
    QStringList parts;
    for (const QString& part : {fieldNotes_[slot], chunkHints_[slot]})
        if (!part.isEmpty()) parts << part;
    FieldEdits[slot]->setToolTip(AsShownText(parts.join(QStringLiteral("\n\n"))));
}

// What a field keeps of a paste is the field's own business (FieldEdit).
void FieldsPanel::FieldEdited(int slot) {
    if (!FieldChecks[slot]->isChecked()) FieldChecks[slot]->setChecked(true);
}

GatheredChanges FieldsPanel::Gather(const LoadedTexts& loaded) const {
    return GatherChanges(loaded, filled_, ReadControls());
}

ControlTexts FieldsPanel::ReadControls() const {
    ControlTexts controls;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        controls.ticked[slot] = FieldChecks[slot]->isChecked();
        controls.fieldText[slot] = FieldEdits[slot]->text();
    }
    controls.memoSlot = ChosenMemoSlot();
    controls.memoText = MemoText();
    return controls;
}

void FieldsPanel::SelectBadCharacter(const GatheredChanges& gathered) {
    const int start = static_cast<int>(gathered.badIndex);
    if (gathered.badSlot < kFieldCount) {
        QLineEdit* edit = FieldEdits[gathered.badSlot];
        edit->setFocus();
        edit->setSelection(start, gathered.badLength);
        return;
    }
    QTextCursor cursor = memo_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + gathered.badLength, QTextCursor::KeepAnchor);
    memo_->setFocus();
    memo_->setTextCursor(cursor);
}

bool FieldsPanel::ReadTemplateFields(const LoadedTexts& loaded, FieldTemplate& fields,
                                     GatheredChanges& bad) {
    for (int slot = 0; slot < kFieldCount; ++slot) {
        fields.checks[slot] = FieldChecks[slot]->isChecked();
        const QString text = FieldEdits[slot]->text();
        if (text == filled_.fieldText[slot]) {
            fields.texts[slot] = loaded[slot];
            continue;
        }
        const EncodedEdit encoded = EncodeEdit(slot, text.toStdU16String());
        if (!encoded.ok) {
            bad.ok = false;
            bad.badSlot = slot;
            bad.badIndex = encoded.badIndex;
            bad.badLength = encoded.badChar > 0xFFFF ? 2 : 1;
            bad.badChar = encoded.badChar;
            return false;
        }
        fields.texts[slot] = encoded.bytes;
    }
    fields.comment = commentCheck_->isChecked();
    fields.description = descriptionCheck_->isChecked();
    fields.noUse = noUseCheck_->isChecked();
    return true;
}

// Modified follows from the change events of what really changes. Each field shows the start of
// its text, as after an open.
void FieldsPanel::ApplyTemplate(const FieldTemplate& fields) {
    for (int slot = 0; slot < kFieldCount; ++slot)
        FieldChecks[slot]->setChecked(fields.checks[slot]);
    SetRadioSelected(commentCheck_, fields.comment);
    SetRadioSelected(descriptionCheck_, fields.description);
    SetRadioSelected(noUseCheck_, fields.noUse);
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FieldEdits[slot]->setReadOnly(false);
        FieldEdits[slot]->setText(ShownText(fields.texts[slot]));
        FieldEdits[slot]->setCursorPosition(0);
        fieldNotes_[slot].clear();  // no longer the long text the note was for
        ShowFieldToolTip(slot);
    }
}
