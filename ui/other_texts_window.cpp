/*
 * Joins the table of other texts, the viewer below it and the buttons to the document. Marks and
 * their undo are carried out here, on the document, and followed by Refresh, which reloads the
 * rows, sets the buttons and shows the selected row again. Editing and adding are only requested
 * by signal: the receiver changes the document and must then call Refresh. The selected row
 * decides both what the viewer shows and what an edit starts from.
 */
#include "ui/other_texts_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "png/inflate.h"
#include "reasons/metadata_text.h"
#include "reasons/reason_text.h"
#include "res/string_ids.h"
#include "texts/text_removal.h"
#include "ui/document.h"
#include "ui/form_fonts.h"
#include "ui/other_texts_model.h"
#include "ui/text_viewer.h"
#include "ui/ui_text.h"
#include "ui/window_language.h"

namespace {

QString FromU16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Whether the row's text may be edited here: one that reads, under a keyword outside the ten.
bool Editable(const OtherText& text) {
    return text.Ok() && text.copyOfSlot < 0;
}

// The notes beside an edited text: it is marked for removal too when the person marked it.
QString EditedNote(bool marked) {
    return marked ? Str(sidEditedNote) + QStringLiteral("\n") + Str(sidMarkedNote)
                  : Str(sidEditedNote);
}

}  // namespace

OtherTextsWindow::OtherTextsWindow(Document& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setObjectName("OtherTextsWindow");
    setWindowTitle(Str(sidOtherTextsTitle));
    setFont(FormFont());
    resize(640, 480);

    rows_ = new OtherTextsModel(document_, this);
    list_ = new QTableView(this);
    list_->setObjectName("OtherTextsList");
    list_->setModel(rows_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps a double click from opening an editor in the cell, as it edits through the dialog
    // instead. Check boxes do not depend on these triggers.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    // Columns as wide as what they hold, the last one taking the rest: also after a refresh.
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setAccessibleName(Str(sidOtherTextsTitle));

    viewer_ = new TextViewer(this);

    tenRemoved_ = new QLabel(Str(sidTheTenRemoved), this);
    tenRemoved_->setObjectName("OtherTexts_TenRemoved");
    tenRemoved_->setTextFormat(Qt::PlainText);
    tenRemoved_->setWordWrap(true);
    tenRemoved_->hide();

    edit_ = new QPushButton(Str(sidEditText), this);
    edit_->setObjectName("OtherTexts_Edit");
    auto* add = new QPushButton(Str(sidAddText), this);
    add->setObjectName("OtherTexts_Add");
    removeEvery_ = new QPushButton(Str(sidRemoveEvery), this);
    removeEvery_->setObjectName("OtherTexts_RemoveEvery");
    undo_ = new QPushButton(Str(sidUndoRemoval), this);
    undo_->setObjectName("OtherTexts_Undo");
    auto* close = new QPushButton(Str(sidCloseWindow), this);
    close->setObjectName("OtherTexts_Close");
    // This action sits in no menu; adding it to the window is what makes its shortcut work here.
    auto* undoKey = new QAction(this);
    undoKey->setShortcut(QKeySequence::Undo);
    addAction(undoKey);

    // No button takes Enter: pressed in the list or the viewer, it would edit, mark every text
    // for removal or close the window unasked.
    for (QPushButton* button : {edit_, add, removeEvery_, undo_, close})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(edit_);
    buttons->addWidget(add);
    buttons->addWidget(removeEvery_);
    buttons->addWidget(undo_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tenRemoved_);
    // The stretches share the height 2 to 3: of 500 free pixels the list gets 200 and the viewer
    // 300.
    layout->addWidget(list_, 2);
    layout->addWidget(viewer_, 3);
    layout->addLayout(buttons);

    connect(rows_, &OtherTextsModel::MarkAsked, this, &OtherTextsWindow::MarkRow);
    // setModel creates this selection model, so the connection has to come after it. Another
    // setModel would bring a new selection model without this connection.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OtherTextsWindow::ShowSelectedText);
    connect(edit_, &QPushButton::clicked, this, &OtherTextsWindow::EditSelected);
    connect(list_, &QTableView::doubleClicked, this, &OtherTextsWindow::EditSelected);
    connect(add, &QPushButton::clicked, this, &OtherTextsWindow::AddRequested);
    connect(removeEvery_, &QPushButton::clicked, this, &OtherTextsWindow::MarkEvery);
    connect(undo_, &QPushButton::clicked, this, &OtherTextsWindow::UndoMark);
    connect(undoKey, &QAction::triggered, this, &OtherTextsWindow::UndoMark);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Comes last, since it uses the widgets made above and gives the buttons their first state.
    Refresh();
}

void OtherTextsWindow::Refresh() {
    // Read before Reload, whose reset would clear it. The place is kept by row number, not by
    // chunk.
    const int current = list_->currentIndex().row();
    rows_->Reload();
    removeEvery_->setEnabled(!document_.OtherTexts().empty());
    tenRemoved_->setVisible(document_.RemovesTheTen());
    undo_->setEnabled(document_.CanUndoRemoval());
    const int count = rows_->rowCount();
    // A row beyond the new end falls back to the first: with row 4 selected before and 3 rows now,
    // row 0 is selected.
    if (count > 0) list_->selectRow(current >= 0 && current < count ? current : 0);
    // Selecting the row already selected sends no signal, so the viewer is updated here as well;
    // otherwise a new mark would not show in it, nor would an emptied list clear it.
    ShowSelectedText();
}

void OtherTextsWindow::ShowSelectedText() {
    const int row = list_->currentIndex().row();
    // Only whether there is an entry counts here: the viewer may still hold the previous row's
    // text at this point.
    edit_->setEnabled(SelectedEntry().has_value());
    if (const MetadataChunk* chunk = rows_->MetadataRow(row)) {
        ShowMetadata(*chunk);
        return;
    }
    if (const OtherTextEdit* added = rows_->AddedRow(row)) {
        viewer_->ShowFixed(FromU16(added->text), Str(sidEditedNote));
        return;
    }
    const OtherText* shown = rows_->TextRow(row);
    // Also reached with no row selected: row -1 gives null from all three lookups.
    if (shown == nullptr) {
        viewer_->ShowNothing(document_.IsOpen() ? Str(sidNoOtherTexts) : QString());
        return;
    }
    const OtherText& text = *shown;
    // Edits are found by keyword but marks by offset. Two chunks with the same keyword both show
    // the edited text, while each keeps its own mark.
    if (const std::u16string* edited = document_.EditedText(KeywordOf(text))) {
        viewer_->ShowFixed(FromU16(*edited), EditedNote(document_.IsMarked(text.offset)));
        return;
    }
    viewer_->Show(text, document_.IsMarked(text.offset));
}

// A metadata chunk shows what it tells and its size; the list's rows show it too.
void OtherTextsWindow::ShowMetadata(const MetadataChunk& chunk) {
    // The C locale writes the number the same way whatever the system's locale is.
    QString shown = FormatStr(sidMetadataSize, QLocale(QLocale::C).toString(chunk.length)) +
                    QStringLiteral("\n") +
                    QString::fromStdString(DescribeMetadataChunk(chunk, ShownLanguage()));
    if (RemovableType(chunk.type) != TypeRemoval::Removable)
        shown += QStringLiteral("\n") + Str(sidNotRemovable);
    viewer_->ShowFixed(shown, document_.IsMarked(chunk.offset) ? Str(sidMarkedNote) : QString());
}

// Takes the newest text there is: an added one, then an edit over the file's text, then what the
// viewer reads, then the core's own reading. A metadata row, a text that cannot be edited or no
// selection gives nothing, and this also disables the Edit button.
std::optional<TextEntry> OtherTextsWindow::SelectedEntry() const {
    const int row = list_->currentIndex().row();
    if (const OtherTextEdit* added = rows_->AddedRow(row))
        return TextEntry{FromU16(added->keyword), FromU16(added->text)};
    const OtherText* selected = rows_->TextRow(row);
    if (selected == nullptr || !Editable(*selected)) return std::nullopt;
    const OtherText& text = *selected;
    const std::u16string keyword = KeywordOf(text);
    if (const std::u16string* edited = document_.EditedText(keyword))
        return TextEntry{FromU16(keyword), FromU16(*edited)};
    // The text as the pane reads it: in the encoding chosen there, not laid out.
    const std::optional<std::u16string> shown = viewer_->StoredText();
    return TextEntry{FromU16(keyword), FromU16(shown ? *shown : TextOf(text))};
}

void OtherTextsWindow::ShowNewFile() {
    // Before the refresh, which shows a text of the new file at once and must not do so under the
    // old choices.
    viewer_->ForgetChoices();
    Refresh();
}

// Compares exactly, case included, and takes the first match when several chunks share the
// keyword. Without a match the selection stays, and the list still gets the focus.
void OtherTextsWindow::SelectKeyword(const QString& keyword) {
    const std::u16string wanted = keyword.toStdU16String();
    for (int row = 0; row < rows_->rowCount(); ++row) {
        const OtherText* text = rows_->TextRow(row);
        const OtherTextEdit* added = rows_->AddedRow(row);
        if ((text && KeywordOf(*text) == wanted) || (added && added->keyword == wanted)) {
            list_->selectRow(row);
            break;
        }
    }
    TakeFocus();
}

void OtherTextsWindow::TakeFocus() {
    // A window the person has closed stays closed.
    if (!isVisible()) return;
    raise();
    activateWindow();
    list_->setFocus();
}

void OtherTextsWindow::EditSelected() {
    if (const std::optional<TextEntry> entry = SelectedEntry()) emit EditRequested(*entry);
}

void OtherTextsWindow::MarkRow(int row, bool remove) {
    const std::optional<std::uint64_t> offset = rows_->RowOffset(row);
    if (!offset) return;
    if (document_.Mark({*offset}, remove)) emit MarksChanged();
    // Runs even when the document changed nothing, so the check box shows the mark the document
    // really holds.
    Refresh();
}

void OtherTextsWindow::MarkEvery() {
    // One call for all the texts, so MarksChanged is sent at most once however many there are.
    if (document_.Mark(EveryOtherText(document_.OtherTexts()), true)) emit MarksChanged();
    Refresh();
}

void OtherTextsWindow::UndoMark() {
    // The shortcut works without regard to the Undo button's state, so the test is needed here
    // too.
    if (!document_.CanUndoRemoval()) return;
    document_.UndoRemoval();
    emit MarksChanged();
    Refresh();
}
