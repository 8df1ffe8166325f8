// The window that lists the open file's other texts: every tEXt, zTXt and iTXt chunk besides the
// ten keywords' tEXt, with its kind, keyword, an iTXt's language and translated keyword, whether
// it is compressed, and the selected one's text in the viewer (ui/text_viewer.h); then the
// metadata chunks that are not texts (eXIf, tIME, caBX, chunks of unknown type), each with what it
// tells and its size. Each can be marked for removal (the texts also all at once), but a chunk a
// decoder needs. The selected text can be edited and a text under a new keyword added; the marks
// and the set texts live in the document and are an unsaved edit until a save writes them.
#pragma once

#include <QDialog>
#include <optional>

#include "ui/text_entry_dialog.h"

class Document;
struct MetadataChunk;
class OtherTextsModel;
class QLabel;
class QPushButton;
class QTableView;
class TextViewer;

class OtherTextsWindow : public QDialog {
    Q_OBJECT

  public:
    OtherTextsWindow(Document& document, QWidget* parent);

    // Shows the document's list and marks as they are now (after a load, a close, a mark).
    void Refresh();
    // Shows the list of a file just loaded (or none): what was chosen for the last one goes.
    void ShowNewFile();
    // Selects the row of the text under `keyword` and gives the list the keyboard.
    void SelectKeyword(const QString& keyword);
    // Gives the window and its list the keyboard back (after a dialog over the main window).
    void TakeFocus();

  signals:
    // The person marked, unmarked or took back a removal.
    void MarksChanged();
    // The person asked to edit the selected text (its keyword and the text it has now), or to
    // add one.
    void EditRequested(const TextEntry& entry);
    void AddRequested();

  private:
    void MarkRow(int row, bool remove);
    void MarkEvery();
    void UndoMark();
    void ShowSelectedText();
    void ShowMetadata(const MetadataChunk& chunk);
    // The selected row's keyword and text, when it is a text this list edits.
    std::optional<TextEntry> SelectedEntry() const;
    void EditSelected();

    Document& document_;
    OtherTextsModel* rows_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* tenRemoved_ = nullptr;  // the ten texts go too (a strip)
    TextViewer* viewer_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* removeEvery_ = nullptr;
    QPushButton* undo_ = nullptr;
};
