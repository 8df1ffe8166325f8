#include "ui/other_texts_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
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
#include "ui/text_viewer.h"
#include "ui/ui_text.h"
#include "ui/window_language.h"

namespace {

enum Column { Remove, Kind, Keyword, Language, Translated, Compressed, Tells, ColumnCount };

QString FromU16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// A cell shows file text as plain text: table items never read markup.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Where the chunk of a row starts: the texts' rows first, then the metadata chunks'.
std::optional<std::uint64_t> RowOffset(const Document& document, int row) {
    const std::vector<OtherText>& texts = document.OtherTexts();
    const std::vector<MetadataChunk>& metadata = document.Metadata();
    if (row < 0) return std::nullopt;
    const auto at = static_cast<std::size_t>(row);
    if (at < texts.size()) return texts[at].offset;
    if (at - texts.size() < metadata.size()) return metadata[at - texts.size()].offset;
    return std::nullopt;
}

const MetadataChunk* MetadataRow(const Document& document, int row) {
    const std::size_t texts = document.OtherTexts().size();
    if (row < 0 || static_cast<std::size_t>(row) < texts) return nullptr;
    const std::size_t at = static_cast<std::size_t>(row) - texts;
    return at < document.Metadata().size() ? &document.Metadata()[at] : nullptr;
}

// The texts set under keywords the file's texts do not stand under: rows after the metadata's.
std::vector<const OtherTextEdit*> AddedTexts(const Document& document) {
    std::vector<const OtherTextEdit*> added;
    for (const OtherTextEdit& edit : document.TextEdits()) {
        const auto listed = [&](const OtherText& text) { return KeywordOf(text) == edit.keyword; };
        const std::vector<OtherText>& texts = document.OtherTexts();
        if (std::none_of(texts.begin(), texts.end(), listed)) added.push_back(&edit);
    }
    return added;
}

const OtherTextEdit* AddedRow(const Document& document, int row) {
    const std::size_t before = document.OtherTexts().size() + document.Metadata().size();
    if (row < 0 || static_cast<std::size_t>(row) < before) return nullptr;
    const std::vector<const OtherTextEdit*> added = AddedTexts(document);
    const std::size_t at = static_cast<std::size_t>(row) - before;
    return at < added.size() ? added[at] : nullptr;
}

// Whether the row's text may be edited here: one that reads, under a keyword outside the ten.
bool Editable(const OtherText& text) {
    return text.Ok() && text.copyOfSlot < 0;
}

QTableWidgetItem* MarkCell(bool removable, bool marked) {
    auto* mark = new QTableWidgetItem;
    mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                   (removable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    if (removable) mark->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
    mark->setData(Qt::AccessibleTextRole, Str(sidColumnRemove));
    return mark;
}

// A metadata chunk's row: its type and what it tells; a chunk a decoder needs cannot be marked.
void FillMetadataRow(QTableWidget* list, int row, const MetadataChunk& chunk, bool marked) {
    const bool removable = RemovableType(chunk.type) == TypeRemoval::Removable;
    list->setItem(row, Remove, MarkCell(removable, marked));
    list->setItem(row, Kind, Cell(QString::fromLatin1(chunk.type.data(), 4)));
    for (const int column : {int(Keyword), int(Column::Language), int(Translated), int(Compressed)})
        list->setItem(row, column, Cell(QString()));
    list->setItem(row, Tells,
                  Cell(QString::fromStdString(DescribeMetadataChunk(chunk, ShownLanguage()))));
}

}  // namespace

OtherTextsWindow::OtherTextsWindow(Document& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setObjectName("OtherTextsWindow");
    setWindowTitle(Str(sidOtherTextsTitle));
    setFont(FormFont());
    resize(640, 480);

    list_ = new QTableWidget(0, ColumnCount, this);
    list_->setObjectName("OtherTextsList");
    list_->setHorizontalHeaderLabels(
        {Str(sidColumnRemove), Str(sidColumnKind), Str(sidColumnKeyword), Str(sidColumnLanguage),
         Str(sidColumnTranslated), Str(sidColumnCompressed), Str(sidColumnTells)});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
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
    layout->addWidget(list_, 2);
    layout->addWidget(viewer_, 3);
    layout->addLayout(buttons);

    connect(list_, &QTableWidget::itemChanged, this, &OtherTextsWindow::MarkRow);
    connect(list_, &QTableWidget::itemSelectionChanged, this, &OtherTextsWindow::ShowSelectedText);
    connect(edit_, &QPushButton::clicked, this, &OtherTextsWindow::EditSelected);
    connect(list_, &QTableWidget::cellDoubleClicked, this, &OtherTextsWindow::EditSelected);
    connect(add, &QPushButton::clicked, this, &OtherTextsWindow::AddRequested);
    connect(removeEvery_, &QPushButton::clicked, this, &OtherTextsWindow::MarkEvery);
    connect(undo_, &QPushButton::clicked, this, &OtherTextsWindow::UndoMark);
    connect(undoKey, &QAction::triggered, this, &OtherTextsWindow::UndoMark);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    Refresh();
}

void OtherTextsWindow::Refresh() {
    filling_ = true;
    const int current = list_->currentRow();
    const std::vector<OtherText>& texts = document_.OtherTexts();
    const std::vector<MetadataChunk>& metadata = document_.Metadata();
    const std::vector<const OtherTextEdit*> added = AddedTexts(document_);
    const int firstAdded = static_cast<int>(texts.size() + metadata.size());
    list_->setRowCount(firstAdded + static_cast<int>(added.size()));
    for (int row = firstAdded; row < list_->rowCount(); ++row) {
        list_->setItem(row, Remove, MarkCell(false, false));
        list_->setItem(row, Kind, Cell(QString()));
        list_->setItem(row, Keyword,
                       Cell(FromU16(added[static_cast<std::size_t>(row - firstAdded)]->keyword)));
    }
    for (int row = static_cast<int>(texts.size()); row < firstAdded; ++row) {
        const MetadataChunk& chunk = *MetadataRow(document_, row);
        FillMetadataRow(list_, row, chunk, document_.IsMarked(chunk.offset));
    }
    for (int row = 0; row < static_cast<int>(texts.size()); ++row) {
        const OtherText& text = texts[static_cast<std::size_t>(row)];
        list_->setItem(row, Remove, MarkCell(true, document_.IsMarked(text.offset)));
        list_->setItem(row, Kind, Cell(QString::fromLatin1(KindName(text.kind))));
        list_->setItem(row, Keyword, Cell(FromU16(KeywordOf(text))));
        list_->setItem(row, Column::Language, Cell(FromU16(LanguageOf(text))));
        list_->setItem(row, Translated, Cell(FromU16(TranslatedKeywordOf(text))));
        list_->setItem(row, Compressed, Cell(text.compressed ? Str(sidCompressedYes) : QString()));
    }
    removeEvery_->setEnabled(!texts.empty());
    tenRemoved_->setVisible(document_.RemovesTheTen());
    undo_->setEnabled(document_.CanUndoRemoval());
    filling_ = false;
    if (list_->rowCount() > 0)
        list_->selectRow(current >= 0 && current < list_->rowCount() ? current : 0);
    ShowSelectedText();
}

void OtherTextsWindow::ShowSelectedText() {
    const std::vector<OtherText>& texts = document_.OtherTexts();
    const int row = list_->currentRow();
    edit_->setEnabled(SelectedEntry().has_value());
    if (const MetadataChunk* chunk = MetadataRow(document_, row)) {
        ShowMetadata(*chunk);
        return;
    }
    if (const OtherTextEdit* added = AddedRow(document_, row)) {
        viewer_->ShowFixed(FromU16(added->text), Str(sidEditedNote));
        return;
    }
    if (texts.empty() || row < 0 || row >= static_cast<int>(texts.size())) {
        viewer_->ShowNothing(document_.IsOpen() ? Str(sidNoOtherTexts) : QString());
        return;
    }
    const OtherText& text = texts[static_cast<std::size_t>(row)];
    if (const std::u16string* edited = document_.EditedText(KeywordOf(text))) {
        viewer_->ShowFixed(FromU16(*edited), Str(sidEditedNote));
        return;
    }
    viewer_->Show(text, document_.IsMarked(text.offset));
}

// A metadata chunk shows what it tells and its size; the list's rows show it too.
void OtherTextsWindow::ShowMetadata(const MetadataChunk& chunk) {
    QString shown = FormatStr(sidMetadataSize, QLocale(QLocale::C).toString(chunk.length)) +
                    QStringLiteral("\n") +
                    QString::fromStdString(DescribeMetadataChunk(chunk, ShownLanguage()));
    if (RemovableType(chunk.type) != TypeRemoval::Removable)
        shown += QStringLiteral("\n") + Str(sidNotRemovable);
    viewer_->ShowFixed(shown, document_.IsMarked(chunk.offset) ? Str(sidMarkedNote) : QString());
}

std::optional<TextEntry> OtherTextsWindow::SelectedEntry() const {
    const int row = list_->currentRow();
    if (const OtherTextEdit* added = AddedRow(document_, row))
        return TextEntry{FromU16(added->keyword), FromU16(added->text)};
    const std::vector<OtherText>& texts = document_.OtherTexts();
    if (row < 0 || row >= static_cast<int>(texts.size())) return std::nullopt;
    const OtherText& text = texts[static_cast<std::size_t>(row)];
    if (!Editable(text)) return std::nullopt;
    const std::u16string keyword = KeywordOf(text);
    const std::u16string* edited = document_.EditedText(keyword);
    return TextEntry{FromU16(keyword), FromU16(edited ? *edited : TextOf(text))};
}

void OtherTextsWindow::EditSelected() {
    if (const std::optional<TextEntry> entry = SelectedEntry()) emit EditRequested(*entry);
}

void OtherTextsWindow::MarkRow(QTableWidgetItem* item) {
    if (filling_ || item->column() != Remove) return;
    const std::optional<std::uint64_t> offset = RowOffset(document_, item->row());
    if (!offset) return;
    if (document_.Mark({*offset}, item->checkState() == Qt::Checked)) emit MarksChanged();
    Refresh();
}

void OtherTextsWindow::MarkEvery() {
    if (document_.Mark(EveryOtherText(document_.OtherTexts()), true)) emit MarksChanged();
    Refresh();
}

void OtherTextsWindow::UndoMark() {
    if (!document_.CanUndoRemoval()) return;
    document_.UndoRemoval();
    emit MarksChanged();
    Refresh();
}
