// The rows of the list of other texts, made when the view asks for them: a file may hold a
// million text chunks, and a widget item for each of their cells would cost far more than the
// chunks. The texts' rows come first, then the metadata chunks', then the texts set under
// keywords the file's texts do not stand under. A mark asked for through a row's check box goes
// to the window, which marks it in the document.
#pragma once

#include <QAbstractTableModel>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class Document;
struct MetadataChunk;
struct OtherText;
struct OtherTextEdit;

class OtherTextsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Remove, Kind, Keyword, Language, Translated, Compressed, Tells, ColumnCount };

    OtherTextsModel(const Document& document, QObject* parent);

    // Shows the document's rows and marks as they are now.
    void Reload();

    // What a row shows; null when it shows another kind of row.
    const OtherText* TextRow(int row) const;
    const MetadataChunk* MetadataRow(int row) const;
    const OtherTextEdit* AddedRow(int row) const;
    // Where the chunk of a row starts, when it stands for one.
    std::optional<std::uint64_t> RowOffset(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    // The person ticked (or cleared) the check box of a row that can be marked.
    void MarkAsked(int row, bool remove);

  private:
    // Whether the row's chunk may be marked for removal (not a chunk a decoder needs).
    bool Removable(int row) const;
    QString CellText(int row, int column) const;

    // The rows as of the last Reload, so that a document changed since (a load, an undo) is
    // never read past its end before the window reloads: counts and places, no pointers.
    struct Rows {
        std::size_t texts = 0;
        std::size_t metadata = 0;
        std::vector<std::size_t> added;  // places in the document's TextEdits
        bool operator==(const Rows& other) const {
            return texts == other.texts && metadata == other.metadata && added == other.added;
        }
    };

    const Document& document_;
    Rows rows_;
};
