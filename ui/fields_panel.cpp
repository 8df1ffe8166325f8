// The client area's controls: connected and ordered once, filled from a load, read for a save or
// a template.
#include "ui/fields_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>
#include <utility>

#include "editing/cquillet.h"
#include "res/string_ids.h"
#include "settings/settings.h"
#include "ui/caption_fit.h"
#include "ui/field_mark.h"
#include "ui/fields_layout.h"
#include "ui/fields_stretch.h"
#include "ui/long_text_note.h"
#include "ui/ui_text.h"

FieldsPanel::FieldsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("Client");
    setMinimumSize(kClientWidth, kClientHeight);  // with the status line: 392 x 424
    resize(kClientWidth, kClientHeight);
    controls_ = BuildFieldsLayout(this, FieldEdits, FieldChecks);
    // One group keeps the three exclusive; SetRadioSelected lifts that to unselect one.
    memoChoice_ = new QButtonGroup(this);
    for (QRadioButton* radio : {controls_.description, controls_.comment, controls_.noUse})
        memoChoice_->addButton(radio);
    controls_.noUse->setChecked(true);
    connectChanges();
    setTabOrder();
    NameMemo();
    KeepMemoPaging();
    FitCaptions();
}

void FieldsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    StretchFieldsLayout(this);
}

// A font change reaches the panel after its controls have taken the new font.
void FieldsPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitCaptions();
}

void FieldsPanel::FitCaptions() {
    for (QCheckBox* check : FieldChecks) FitCaption(check);
    for (QRadioButton* radio : {controls_.description, controls_.comment, controls_.noUse})
        FitCaption(radio);
}

// Twenty change events: the eight fields and the memo when their text changes, the eight check
// boxes when ticked or unticked, and a radio button when it becomes selected.
void FieldsPanel::connectChanges() {
    for (int slot = 0; slot < kFieldCount; ++slot) {
        connect(FieldEdits[slot], &QLineEdit::textChanged, this, &FieldsPanel::Changed);
        connect(FieldChecks[slot], &QCheckBox::toggled, this, &FieldsPanel::Changed);
        // Edits by a person only: the program's own setText raises textChanged alone.
        connect(FieldEdits[slot], &QLineEdit::textEdited, this,
                [this, slot] { FieldEdited(slot); });
    }
    connect(controls_.memo, &QPlainTextEdit::textChanged, this, &FieldsPanel::Changed);
    for (int slot = 0; slot < kFieldCount; ++slot) {
        QLineEdit* edit = FieldEdits[slot];
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit, slot](const QPoint& at) { ShowContextMenu(edit, slot, at); });
    }
    controls_.memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(controls_.memo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowContextMenu(controls_.memo, ChosenMemoSlot(), at); });
    for (QRadioButton* radio : {controls_.description, controls_.comment, controls_.noUse})
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool selected) {
            NameMemo();  // also when one is unselected and none is left
            if (selected)
                MemoChosen(radio == controls_.comment       ? kCommentSlot
                           : radio == controls_.description ? kDescriptionSlot
                                                            : kNoMemoSlot);
        });
}

void FieldsPanel::setTabOrder() {
    QList<QWidget*> order;
    for (int slot = 0; slot < kFieldCount; ++slot) order << FieldChecks[slot] << FieldEdits[slot];
    order << controls_.comment << controls_.description << controls_.noUse << controls_.memo
          << controls_.info;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QString FieldsPanel::MemoText() const {
    // The raw text keeps what the plain text would change (a no-break space becomes a blank
    // there); only its paragraph separators are line breaks.
    return controls_.memo->document()->toRawText().replace(QChar::ParagraphSeparator,
                                                           QLatin1Char('\n'));
}

void FieldsPanel::SetMemoText(const QString& text) {
    if (MemoText() != text)
        controls_.memo->setPlainText(text);  // it reports a change even for the same
}

int FieldsPanel::ChosenMemoSlot() const {
    if (controls_.comment->isChecked()) return kCommentSlot;
    if (controls_.description->isChecked()) return kDescriptionSlot;
    return kNoMemoSlot;
}

void FieldsPanel::SetRadioSelected(QRadioButton* radio, bool selected) {
    const bool before = std::exchange(choosingByProgram_, true);
    SetRadioChecked(radio, selected);
    choosingByProgram_ = before;
}

void FieldsPanel::SetRadioChecked(QRadioButton* radio, bool selected) {
    if (selected || !radio->isChecked()) {
        radio->setChecked(selected);
        return;
    }
    memoChoice_->setExclusive(false);  // an exclusive group keeps one selected
    radio->setChecked(false);
    memoChoice_->setExclusive(true);
}

// A screen reader calls the memo by what it holds: the caption of the chosen radio button, or
// the group's name when none is chosen.
void FieldsPanel::NameMemo() {
    QString name = controls_.memoChoice->accessibleName();
    for (QRadioButton* radio : {controls_.description, controls_.comment, controls_.noUse})
        if (radio->isChecked()) name = radio->text();
    controls_.memo->setAccessibleName(name);
}

void FieldsPanel::SetWordWrap(bool wrap) {
    controls_.memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    controls_.memo->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff
                                                      : Qt::ScrollBarAlwaysOn);
}

// The readings' bytes are read where the document holds them: a long text is not copied.
void FieldsPanel::Fill(const CQuillet& loaded, const SlotReadings& readings) {
    FieldChecks[0]->setFocus();
    filled_ = FilledTexts{};
    memoHeld_ = MemoHeld{};  // the buttons set below only choose
    recoded_ = {};
    std::array<std::string_view, kSlotCount> texts;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotReading& reading = readings[slot];
        encodings_[slot] = reading.present ? reading.encoding : encoding_;
        texts[slot] = reading.text;
    }
    ShowReadingHints(readings);
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FillField(slot, texts[slot]);
        FieldChecks[slot]->setChecked(!FieldEdits[slot]->text().isEmpty());
        filled_.fieldText[slot] = FieldEdits[slot]->text().toStdU16String();
    }
    if (!texts[kDescriptionSlot].empty()) {
        FillMemo(kDescriptionSlot, texts[kDescriptionSlot]);
        SetRadioSelected(controls_.description, true);
    } else if (!texts[kCommentSlot].empty()) {
        FillMemo(kCommentSlot, texts[kCommentSlot]);
        SetRadioSelected(controls_.comment, true);
    } else {
        SetRadioSelected(controls_.noUse, true);
        controls_.memo->setReadOnly(false);
        memoNote_.clear();
        SetMemoText(QString());
    }
    filled_.memoText = MemoText().toStdU16String();
    FillMemoKeywords(texts[kCommentSlot], texts[kDescriptionSlot]);
    ShowMemoNote();
    controls_.info->setText(QString::fromStdString(loaded.Info));
    ShowEncodingHints(readings);
    ShowOtherChunkHints(loaded.OtherTextChunks, readings);
}

void FieldsPanel::ShowReadingHints(const SlotReadings& readings) {
    readings_ = readings;
    for (int slot = 0; slot < kSlotCount; ++slot)
        readingHints_[slot] = ReadingHint(readings[slot], choice_, recoded_[slot]);
    for (int slot = 0; slot < kFieldCount; ++slot)
        ShowReadingMark(FieldEdits[slot], readings[slot], choice_, recoded_[slot],
                        readingHints_[slot]);
}

void FieldsPanel::ShowTheTenRemoved(bool removed) {
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FieldEdits[slot]->setEnabled(!removed);
        FieldChecks[slot]->setEnabled(!removed);
    }
    controls_.memoChoice->setEnabled(!removed);
    controls_.memo->setEnabled(!removed);
}

void FieldsPanel::MarkRecoded(const std::array<bool, kSlotCount>& recoded) {
    recoded_ = recoded;
    ShowReadingHints(readings_);
    for (int slot = 0; slot < kFieldCount; ++slot) ShowFieldToolTip(slot);
    ShowMemoToolTip();
}

// The memo's mark is that of the keyword it shows.
void FieldsPanel::ShowMemoMark() {
    const int slot = memoShows_;
    if (slot == kNoMemoSlot) {
        ShowReadingMark(controls_.memo, SlotReading(), choice_, false, QString());
        return;
    }
    ShowReadingMark(controls_.memo, readings_[slot], choice_, recoded_[slot], readingHints_[slot]);
}

// A tEXt or zTXt text that reads whole in another encoding than its own says so (an iTXt is
// UTF-8 by definition).
void FieldsPanel::ShowEncodingHints(const SlotReadings& readings) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotReading& reading = readings[slot];
        const std::optional<TextEncoding> other = reading.kind == TextKind::iTXt
                                                      ? std::nullopt
                                                      : LooksLike(reading.encoding, reading.text);
        encodingHints_[slot] =
            other ? FormatStr(sidLooksLike, QString::fromUtf8(SettingsName(*other))) : QString();
    }
}

// A text too long to edit here (it would keep the window from showing for a long time) is shown
// as a read-only note of its size; unchanged, a save writes its bytes back as they are.
// The control shows a note short enough to be read whole; its tool tip says it all.
void FieldsPanel::FillField(int slot, std::string_view loaded) {
    QLineEdit* edit = FieldEdits[slot];
    const bool tooLong = !FitsAField(loaded);
    edit->setReadOnly(tooLong);
    edit->setText(tooLong ? FormatStr(sidTooLongNote, StoredSizeText(loaded))
                          : ShownText(loaded, encodings_[slot]));
    edit->setCursorPosition(0);  // a long text shows its start
    fieldNotes_[slot] = tooLong ? FormatStr(sidTooLongToEdit, StoredSizeText(loaded)) : QString();
    ShowFieldToolTip(slot);
}

void FieldsPanel::FillMemo(int slot, std::string_view loaded) {
    const bool tooLong = !FitsTheMemo(loaded);
    controls_.memo->setReadOnly(tooLong);
    SetMemoText(tooLong ? FormatStr(sidTooLongNote, StoredSizeText(loaded))
                        : ShownText(loaded, encodings_[slot]));
    memoNote_ = tooLong ? FormatStr(sidTooLongToEdit, StoredSizeText(loaded)) : QString();
    filled_.memoSlot = slot;
}

void FieldsPanel::Clear() {
    memoHeld_ = MemoHeld{};
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FieldEdits[slot]->setText(QString());  // unlike clear(), leaves nothing to undo
        FieldEdits[slot]->setReadOnly(false);
        FieldChecks[slot]->setChecked(false);
        fieldNotes_[slot].clear();
    }
    SetRadioSelected(controls_.comment, false);
    SetRadioSelected(controls_.description, false);
    SetRadioSelected(controls_.noUse, true);
    SetMemoText(QString());
    controls_.memo->setReadOnly(false);
    memoNote_.clear();
    controls_.info->clear();
    encodingHints_ = {};
    recoded_ = {};
    ShowReadingHints({});
    ShowOtherChunkHints({}, {});
    filled_ = FilledTexts{};
    memoShows_ = memoChosen_ = kNoMemoSlot;
    hidden_ = HiddenKeyword{};
    ShowMemoNote();
}

// The hint offers the removal of that chunk too (the control's context menu).
// A field that shows the zTXt or iTXt text itself needs the first line no more.
void FieldsPanel::ShowOtherChunkHints(const std::array<bool, kSlotCount>& otherChunks,
                                      const SlotReadings& readings) {
    otherChunks_ = otherChunks;
    auto hint = [&](int slot) {
        if (otherChunks[slot] && readings[slot].kind != TextKind::tEXt)
            return Str(sidRemoveCopyHint);
        return otherChunks[slot] ? FormatStr(sidOtherTextChunk, KeywordTable[slot]) +
                                       QLatin1Char('\n') + Str(sidRemoveCopyHint)
                                 : QString();
    };
    for (int slot = 0; slot < kFieldCount; ++slot) {
        chunkHints_[slot] = hint(slot);
        ShowFieldToolTip(slot);
    }
    SetHint(controls_.comment, hint(kCommentSlot));
    SetHint(controls_.description, hint(kDescriptionSlot));
    ShowMemoToolTip();
}

namespace {

QString JoinedHints(std::initializer_list<QString> hints) {
    QStringList parts;
    for (const QString& part : hints)
        if (!part.isEmpty()) parts << part;
    return parts.join(QStringLiteral("\n\n"));
}

}  // namespace

void FieldsPanel::ShowFieldToolTip(int slot) {
    SetHint(FieldEdits[slot], JoinedHints({fieldNotes_[slot], readingHints_[slot],
                                           encodingHints_[slot], chunkHints_[slot]}));
}

void FieldsPanel::ShowMemoToolTip() {
    ShowMemoMark();
    const int slot = memoShows_;
    SetHint(controls_.memo,
            JoinedHints({memoNote_, slot == kNoMemoSlot ? QString() : readingHints_[slot],
                         slot == kNoMemoSlot ? QString() : encodingHints_[slot]}));
}

void FieldsPanel::ShowContextMenu(QWidget* control, int slot, const QPoint& at) {
    QMenu* menu = nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        menu = edit->createStandardContextMenu();
    else
        menu = controls_.memo->createStandardContextMenu(at);
    if (slot != kNoMemoSlot && otherChunks_[slot]) {
        menu->addSeparator();
        QAction* remove = menu->addAction(Str(sidRemoveCopies));
        remove->setObjectName("Menu_RemoveCopies");
        connect(remove, &QAction::triggered, this,
                [this, slot] { emit RemoveCopiesRequested(slot); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(control->mapToGlobal(at));
}

// What a field keeps of a paste is the field's own business (FieldEdit).
void FieldsPanel::FieldEdited(int slot) {
    if (!FieldChecks[slot]->isChecked()) FieldChecks[slot]->setChecked(true);
}

GatheredChanges FieldsPanel::Gather(const LoadedTexts& loaded, bool standardForm) const {
    return GatherTypedChanges(loaded, filled_, ReadControls(), encodings_,
                              choice_.automatic || standardForm);
}

std::array<std::u16string, kFieldCount> FieldsPanel::FieldTexts() const {
    std::array<std::u16string, kFieldCount> texts;
    for (int slot = 0; slot < kFieldCount; ++slot)
        texts[slot] = FieldEdits[slot]->text().toStdU16String();
    return texts;
}

ControlTexts FieldsPanel::ReadControls() const {
    ControlTexts controls;
    for (int slot = 0; slot < kFieldCount; ++slot)
        controls.ticked[slot] = FieldChecks[slot]->isChecked();
    controls.fieldText = FieldTexts();
    controls.memoSlot = ChosenMemoSlot();
    controls.memoText = MemoText().toStdU16String();
    if (memoHeld_.Both()) {
        controls.memoShows = memoShows_;
        controls.otherMemoText = hidden_.text.toStdU16String();
    }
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
    QTextCursor cursor = controls_.memo->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + gathered.badLength, QTextCursor::KeepAnchor);
    controls_.memo->setFocus();
    controls_.memo->setTextCursor(cursor);
}

bool FieldsPanel::ReadTemplateFields(const LoadedTexts& loaded, FieldTemplate& fields,
                                     GatheredChanges& bad) {
    for (int slot = 0; slot < kFieldCount; ++slot)
        fields.checks[slot] = FieldChecks[slot]->isChecked();
    bad = TemplateTexts(loaded, filled_, FieldTexts(), encodings_, fields.texts);
    if (!bad.ok) return false;
    fields.comment = controls_.comment->isChecked();
    fields.description = controls_.description->isChecked();
    fields.noUse = controls_.noUse->isChecked();
    return true;
}

// Modified follows from the change events of what really changes. Each field shows the start of
// its text, as after an open.
void FieldsPanel::ApplyTemplate(const FieldTemplate& fields) {
    for (int slot = 0; slot < kFieldCount; ++slot)
        FieldChecks[slot]->setChecked(fields.checks[slot]);
    if (!TemplateKeepsMemoChoice(memoHeld_)) {  // a template never moves a text the file holds
        SetRadioSelected(controls_.comment, fields.comment);
        SetRadioSelected(controls_.description, fields.description);
        SetRadioSelected(controls_.noUse, fields.noUse);
    }
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FieldEdits[slot]->setReadOnly(false);
        FieldEdits[slot]->setText(ShownText(fields.texts[slot], TextEncoding::ShiftJis));
        FieldEdits[slot]->setCursorPosition(0);
        fieldNotes_[slot].clear();  // no longer the long text the note was for
        ShowFieldToolTip(slot);
    }
}
