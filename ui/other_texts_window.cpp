#include "ui/other_texts_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "png/inflate.h"
#include "reasons/reason_text.h"
#include "res/string_ids.h"
#include "ui/document.h"
#include "ui/form_fonts.h"
#include "ui/ui_text.h"
#include "ui/window_language.h"

namespace {

enum Column { Remove, Kind, Keyword, Language, Translated, Compressed, ColumnCount };

QString FromU16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// A cell shows file text as plain text: table items never read markup.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// What the text pane shows for a chunk: its text, or why there is none to show.
QString ShownText(const OtherText& text) {
    switch (text.chunk.status) {
        case TextChunk::Status::TooLarge:
            return FormatStr(
                sidTextTooLarge,
                QLocale(QLocale::C).toString(static_cast<qulonglong>(kMaxInflatedSize)));
        case TextChunk::Status::Damaged:
        case TextChunk::Status::NoMemory:  // the chunk cannot be read for want of memory
            return FormatStr(sidTextDamaged, QString::fromStdString(DescribeTextChunk(
                                                 text.chunk, ShownLanguage())));
        case TextChunk::Status::Ok:
            break;
    }
    return FromU16(text.text);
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
    list_->setHorizontalHeaderLabels({Str(sidColumnRemove), Str(sidColumnKind),
                                      Str(sidColumnKeyword), Str(sidColumnLanguage),
                                      Str(sidColumnTranslated), Str(sidColumnCompressed)});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    // Columns as wide as what they hold, the last one taking the rest: also after a refresh.
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setAccessibleName(Str(sidOtherTextsTitle));

    shownAs_ = new QLabel(this);
    shownAs_->setObjectName("OtherTextShownAs");
    shownAs_->setTextFormat(Qt::PlainText);

    // Read-only, yet selectable and copyable with the keyboard and the mouse; long texts scroll.
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("OtherTextView");
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFont(FixedPitchFont());
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    removeEvery_ = new QPushButton(Str(sidRemoveEvery), this);
    removeEvery_->setObjectName("OtherTexts_RemoveEvery");
    undo_ = new QPushButton(Str(sidUndoRemoval), this);
    undo_->setObjectName("OtherTexts_Undo");
    auto* close = new QPushButton(Str(sidCloseWindow), this);
    close->setObjectName("OtherTexts_Close");
    auto* undoKey = new QAction(this);
    undoKey->setShortcut(QKeySequence::Undo);
    addAction(undoKey);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(removeEvery_);
    buttons->addWidget(undo_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 2);
    layout->addWidget(shownAs_);
    layout->addWidget(text_, 3);
    layout->addLayout(buttons);

    connect(list_, &QTableWidget::itemChanged, this, &OtherTextsWindow::MarkRow);
    connect(list_, &QTableWidget::itemSelectionChanged, this, &OtherTextsWindow::ShowSelectedText);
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
    list_->setRowCount(static_cast<int>(texts.size()));
    for (int row = 0; row < list_->rowCount(); ++row) {
        const OtherText& text = texts[static_cast<std::size_t>(row)];
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        mark->setCheckState(document_.IsMarked(text.chunk.offset) ? Qt::Checked : Qt::Unchecked);
        mark->setData(Qt::AccessibleTextRole, Str(sidColumnRemove));
        list_->setItem(row, Remove, mark);
        list_->setItem(row, Kind, Cell(QString::fromLatin1(KindName(text.chunk.kind))));
        list_->setItem(row, Keyword, Cell(FromU16(text.keyword)));
        list_->setItem(row, Column::Language, Cell(FromU16(text.language)));
        list_->setItem(row, Translated, Cell(FromU16(text.translatedKeyword)));
        list_->setItem(row, Compressed,
                       Cell(text.chunk.compressed ? Str(sidCompressedYes) : QString()));
    }
    removeEvery_->setEnabled(!texts.empty());
    undo_->setEnabled(document_.CanUndoRemoval());
    filling_ = false;
    if (list_->rowCount() > 0)
        list_->selectRow(current >= 0 && current < list_->rowCount() ? current : 0);
    ShowSelectedText();
}

void OtherTextsWindow::ShowSelectedText() {
    const std::vector<OtherText>& texts = document_.OtherTexts();
    const int row = list_->currentRow();
    if (texts.empty() || row < 0 || row >= static_cast<int>(texts.size())) {
        shownAs_->setText(document_.IsOpen() ? Str(sidNoOtherTexts) : QString());
        text_->setPlainText(QString());
        return;
    }
    const OtherText& text = texts[static_cast<std::size_t>(row)];
    shownAs_->setText(FormatStr(sidShownAs, QString::fromUtf8(SettingsName(text.shownAs))));
    const QString shown = ShownText(text);
    text_->setPlainText(document_.IsMarked(text.chunk.offset)
                            ? Str(sidMarkedNote) + QStringLiteral("\n\n") + shown
                            : shown);
}

void OtherTextsWindow::MarkRow(QTableWidgetItem* item) {
    if (filling_ || item->column() != Remove) return;
    const std::vector<OtherText>& texts = document_.OtherTexts();
    const auto row = static_cast<std::size_t>(item->row());
    if (row >= texts.size()) return;
    if (document_.Mark({texts[row].chunk.offset}, item->checkState() == Qt::Checked))
        emit MarksChanged();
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
