// The window's client area: the toolbar's panel, the summary line, the eight field rows with
// their check boxes, the three radio buttons and the memo, built from the layout table
// (fields_layout.h). It fills the controls from a load, reads them for a save or a template,
// selects a character a save cannot store, and shows the notes and hints of the tool tips. It
// knows no file: what was loaded comes in from the document.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "png/keyword_table.h"
#include "texts/memo_keywords.h"
#include "texts/slot_reading.h"
#include "texts/text_edit.h"
#include "ui/fields_layout.h"
#include "ui/text_fields.h"

class CQuillet;
struct FieldTemplate;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class FieldsPanel : public QWidget {
    Q_OBJECT

  public:
    explicit FieldsPanel(QWidget* parent);

    // The single-line edit and the check box of a slot of 0..7.
    QLineEdit* FieldEdit(int slot) const { return FieldEdits.at(slot); }
    QCheckBox* FieldCheck(int slot) const { return FieldChecks.at(slot); }

    QFrame* ToolBarPanel() const { return controls_.toolBarPanel; }
    QLineEdit* InfoEdit() const { return controls_.info; }
    QPlainTextEdit* Memo() const { return controls_.memo; }

    // Each field gets its slot's reading (the text of the chunk it is read from, in its
    // encoding) and is ticked when it shows any; the memo shows the Description, else the
    // Comment; the summary line, the hints and the marks follow. What each control shows now is
    // what a save compares with.
    void Fill(const CQuillet& loaded, const SlotReadings& readings);
    // Every control as at start, with nothing to undo.
    void Clear();

    // The changes a save makes from the controls, given the texts they were filled from, each
    // set text typed; or the first character that its field's encoding cannot hold.
    GatheredChanges Gather(const LoadedTexts& loaded, bool standardForm) const;
    // The ten texts marked for removal (by a strip) or not: their controls take no edits while
    // they are, so what they show is no text a save writes.
    void ShowTheTenRemoved(bool removed);
    // Marks the fields that a save rewrites in another form although nobody edited them.
    void MarkRecoded(const std::array<bool, kSlotCount>& recoded);
    // Gives the bad character of a refused save or template the focus, selected.
    void SelectBadCharacter(const GatheredChanges& gathered);

    // The controls as a template: a field nobody edited gives the bytes it was loaded with, an
    // edited one its text in code page 932. False, with the character named in `bad`, when one
    // cannot be.
    bool ReadTemplateFields(const LoadedTexts& loaded, FieldTemplate& fields, GatheredChanges& bad);
    // Every field takes the template's text, also one whose check is off; the memo's text stays.
    void ApplyTemplate(const FieldTemplate& fields);

    // Asked before Not Use drops both a Comment and a Description; true goes on.
    void SetRemoveBothQuestion(std::function<bool()> ask) { askRemoveBoth_ = std::move(ask); }
    // What the next save does with the memo's two keywords, as the memo's note says it.
    MemoOutcome MemoSaveOutcome() const { return OutcomeOfChoice(memoHeld_, ChosenMemoSlot()); }

    void SetWordWrap(bool wrap);
    // How the next Fill's readings were chosen: the encoding named is that of new texts.
    void SetChoice(const EncodingChoice& choice) {
        choice_ = choice;
        encoding_ = choice.named;
    }

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  signals:
    // The twenty change events: a field's or the memo's text, a check box ticked or unticked, a
    // radio button becoming selected. The program's own changes raise them too.
    void Changed();
    // The person asked to remove the zTXt and iTXt chunks of the slot's keyword too.
    void RemoveCopiesRequested(int slot);

  private:
    void connectChanges();
    // Every caption in its control's room, in the font of the moment.
    void FitCaptions();
    void setTabOrder();

    void FillField(int slot, std::string_view loaded);
    void FillMemo(int slot, std::string_view loaded);
    // Other programs may show a zTXt or iTXt text of the same keyword instead of ours.
    void ShowOtherChunkHints(const std::array<bool, kSlotCount>& otherChunks,
                             const SlotReadings& readings);
    // A text that reads whole in another encoding than the one it was read in says so.
    void ShowEncodingHints(const SlotReadings& readings);
    void ShowMemoMark();
    // The field's tool tip: the whole long-text note, the encoding hint and the other-chunk
    // hint, as there are.
    void ShowFieldToolTip(int slot);
    void ShowMemoToolTip();
    // The control's own context menu, with the removal of the slot's other chunks where the
    // file holds any.
    void ShowContextMenu(QWidget* control, int slot, const QPoint& at);
    std::array<std::u16string, kFieldCount> FieldTexts() const;
    ControlTexts ReadControls() const;
    // A person's edit of a field (not the program's): ticks its box, so typed text is saved.
    void FieldEdited(int slot);

    // The memo and its three radio buttons.
    QString MemoText() const;
    void SetMemoText(const QString& text);
    int ChosenMemoSlot() const;
    // As the program's choice; SetRadioChecked as either's.
    void SetRadioSelected(QRadioButton* radio, bool selected);
    void SetRadioChecked(QRadioButton* radio, bool selected);
    void NameMemo();
    // The memo's choice (fields_memo.cpp): where the file holds both keywords a radio button
    // only shows that keyword's text; else it changes what the save writes, and the note says so.
    void MemoChosen(int slot);
    QRadioButton* MemoRadio(int slot) const;
    void KeepMemoPaging();
    void ShowMemoKeyword(int slot);
    void ShowMemoNote();
    void FillMemoKeywords(std::string_view comment, std::string_view description);
    // The hint and the field's mark of how each text was read (ui/field_mark.h).
    void ShowReadingHints(const SlotReadings& readings);

    // Where the file holds both a Comment and a Description: the one the memo does not show.
    struct HiddenKeyword {
        QString text;  // as the person left it
        QString note;  // its long-text note
        bool readOnly = false;
    };

    // The single-line edit and the check box of slots 0..7, in slot order.
    std::array<QLineEdit*, kFieldCount> FieldEdits{};
    std::array<QCheckBox*, kFieldCount> FieldChecks{};

    FilledTexts filled_;
    std::array<QString, kFieldCount> fieldNotes_;    // the whole note of a text too long to edit
    std::array<QString, kFieldCount> chunkHints_;    // the hint of a zTXt or iTXt of the keyword
    std::array<QString, kSlotCount> encodingHints_;  // the encoding a text seems written in
    std::array<bool, kSlotCount> otherChunks_{};     // the keyword stands in a zTXt or iTXt too
    QString memoNote_;                               // the memo's long-text note
    TextEncoding encoding_ = kDefaultEncoding;
    EncodingChoice choice_ = kDefaultChoice;
    SlotEncodings encodings_{};  // each slot's text as read, else encoding_
    SlotReadings readings_{};
    std::array<QString, kSlotCount> readingHints_;  // how the text was read, where it matters
    std::array<bool, kSlotCount> recoded_{};        // rewritten by the next save (recoding)

    MemoHeld memoHeld_;               // what the open file holds of the two keywords
    int memoShows_ = kNoMemoSlot;     // the keyword whose text the memo holds
    int memoChosen_ = kNoMemoSlot;    // the choice before the latest one
    bool choosingByProgram_ = false;  // a radio is being set by the program, not the person
    HiddenKeyword hidden_;
    std::function<bool()> askRemoveBoth_;

    FieldsLayout controls_{};
    QButtonGroup* memoChoice_ = nullptr;
};
