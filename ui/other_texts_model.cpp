/*
 * Lays three lists of the document end to end as the rows of one flat table. Reload records their
 * sizes in rows_; TextRow, MetadataRow and AddedRow then translate a row number, and at most one
 * of them answers for a given row. Cells, check boxes and offsets are built on these three and
 * read the document when asked. The model never changes the document: a ticked box goes out as
 * MarkAsked, and the new state shows once the receiver has marked the chunk and called Reload.
 */
#include "ui/other_texts_model.h"

#include <algorithm>

#include "reasons/metadata_text.h"
#include "res/string_ids.h"
#include "texts/text_removal.h"
#include "ui/document.h"
#include "ui/ui_text.h"
#include "ui/window_language.h"

namespace {

QString FromU16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

}  // namespace

OtherTextsModel::OtherTextsModel(const Document& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {}

// Builds the new rows aside and compares before telling the view, because a model reset makes it
// drop its selection and current row. Ticking a box leaves the rows equal and so keeps the
// person's place.
void OtherTextsModel::Reload() {
    Rows rows;
    const std::vector<OtherText>& texts = document_.OtherTexts();
    rows.texts = texts.size();
    rows.metadata = document_.Metadata().size();
    const std::vector<OtherTextEdit>& edits = document_.TextEdits();
    // An edit of a keyword the file already has gets no row of its own; it is shown through that
    // text's row.
    for (std::size_t at = 0; at < edits.size(); ++at) {
        const std::u16string& keyword = edits[at].keyword;
        // A Latin-1 keyword has as many characters as bytes: most are told apart unread.
        const auto listed = [&](const OtherText& text) {
            return text.Keyword().size() == keyword.size() && KeywordOf(text) == keyword;
        };
        if (std::none_of(texts.begin(), texts.end(), listed)) rows.added.push_back(at);
    }
    // The same rows with other marks or texts only change; other rows are a new list.
    if (rows == rows_) {
        // Without rows there is no last cell to name, hence the test.
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    // rows_ may change only between these two calls: the view takes its row count from it, and its
    // old indexes end here.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const OtherText* OtherTextsModel::TextRow(int row) const {
    const std::vector<OtherText>& texts = document_.OtherTexts();
    if (row < 0) return nullptr;
    const auto at = static_cast<std::size_t>(row);
    // The recorded count decides whether the row is a text at all, the live size whether that text
    // still exists. The pointer leads into the document's own list, so use it at once and do not
    // keep it across a change of the document.
    return at < rows_.texts && at < texts.size() ? &texts[at] : nullptr;
}

const MetadataChunk* OtherTextsModel::MetadataRow(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) < rows_.texts) return nullptr;
    // With 3 texts recorded, row 4 is the metadata chunk at place 1.
    const std::size_t at = static_cast<std::size_t>(row) - rows_.texts;
    const std::vector<MetadataChunk>& metadata = document_.Metadata();
    return at < rows_.metadata && at < metadata.size() ? &metadata[at] : nullptr;
}

// Goes through two lookups. With 3 texts, 2 metadata chunks and added holding {1}, row 5 is place
// 0 in added, which leads to the document's edit 1.
const OtherTextEdit* OtherTextsModel::AddedRow(int row) const {
    const std::size_t before = rows_.texts + rows_.metadata;
    if (row < 0 || static_cast<std::size_t>(row) < before) return nullptr;
    const std::size_t at = static_cast<std::size_t>(row) - before;
    if (at >= rows_.added.size()) return nullptr;
    const std::vector<OtherTextEdit>& edits = document_.TextEdits();
    return rows_.added[at] < edits.size() ? &edits[rows_.added[at]] : nullptr;
}

// An added text has no chunk in the file and so no offset, which is why it cannot be marked.
std::optional<std::uint64_t> OtherTextsModel::RowOffset(int row) const {
    if (const OtherText* text = TextRow(row)) return text->offset;
    if (const MetadataChunk* chunk = MetadataRow(row)) return chunk->offset;
    return std::nullopt;
}

int OtherTextsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    if (parent.isValid()) return 0;
    return static_cast<int>(rows_.texts + rows_.metadata + rows_.added.size());
}

int OtherTextsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

bool OtherTextsModel::Removable(int row) const {
    if (TextRow(row)) return true;
    const MetadataChunk* chunk = MetadataRow(row);
    return chunk && RemovableType(chunk->type) == TypeRemoval::Removable;
}

// A cell shows file text as plain text: a view's items never read markup.
QString OtherTextsModel::CellText(int row, int column) const {
    if (const OtherText* text = TextRow(row)) {
        switch (column) {
            case Kind:
                return QString::fromLatin1(KindName(text->kind));
            case Keyword:
                return FromU16(KeywordOf(*text));
            case Language:
                return FromU16(LanguageOf(*text));
            case Translated:
                return FromU16(TranslatedKeywordOf(*text));
            case Compressed:
                return text->compressed ? Str(sidCompressedYes) : QString();
            default:
                return QString();
        }
    }
    if (const MetadataChunk* chunk = MetadataRow(row)) {
        // The length is given, so the type needs no terminating null.
        if (column == Kind) return QString::fromLatin1(chunk->type.data(), 4);
        if (column == Tells)
            return QString::fromStdString(DescribeMetadataChunk(*chunk, ShownLanguage()));
        return QString();
    }
    // The other cells of an added text stay blank: only its keyword is known before a save.
    if (const OtherTextEdit* added = AddedRow(row))
        if (column == Keyword) return FromU16(added->keyword);
    return QString();
}

QVariant OtherTextsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    if (index.column() == Remove) {
        if (role == Qt::AccessibleTextRole) return Str(sidColumnRemove);
        // The view draws a check box wherever this role returns a value, so a row that cannot be
        // marked must get the empty one below, not Unchecked.
        if (role == Qt::CheckStateRole && Removable(row)) {
            const std::optional<std::uint64_t> offset = RowOffset(row);
            return offset && document_.IsMarked(*offset) ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    }
    if (role == Qt::DisplayRole) return CellText(row, index.column());
    return {};
}

QVariant OtherTextsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case Remove:
            return Str(sidColumnRemove);
        case Kind:
            return Str(sidColumnKind);
        case Keyword:
            return Str(sidColumnKeyword);
        case Language:
            return Str(sidColumnLanguage);
        case Translated:
            return Str(sidColumnTranslated);
        case Compressed:
            return Str(sidColumnCompressed);
        case Tells:
            return Str(sidColumnTells);
        default:
            return {};
    }
}

Qt::ItemFlags OtherTextsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The same test as in data(), so that a box that is drawn can also be ticked.
    if (index.column() == Remove && Removable(index.row())) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// Stores nothing and sends no dataChanged itself; that comes from the Reload the receiver causes.
// True means the request was passed on, not that the document took the mark.
bool OtherTextsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Remove || role != Qt::CheckStateRole ||
        !Removable(index.row()))
        return false;
    emit MarkAsked(index.row(), value.toInt() == Qt::Checked);
    return true;
}
