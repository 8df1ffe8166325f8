// The pane of the list of other texts that shows the selected text for reading: a JSON text
// laid out, a generator's parameters in their parts (or either as stored, with a toggle), in
// the encoding the person chooses for a tEXt or zTXt text, in a font that draws a backslash,
// with a find bar (Ctrl+F). What is stored is never changed by how it is shown; a mark for
// removal is said beside the text, never in it, so a copy gives the text alone.
#pragma once

#include <QWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "texts/other_texts.h"

class FindBar;
class ParametersView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;

class TextViewer : public QWidget {
    Q_OBJECT

  public:
    explicit TextViewer(QWidget* parent);

    // Shows a text of the list, in the encoding chosen for it before, if any.
    void Show(const OtherText& text, bool marked);
    // Shows no text, with `note` in its place ("no other texts", or nothing).
    void ShowNothing(const QString& note);
    // Shows `text` as it is, not taken from a chunk's bytes (an edited text, what a metadata
    // chunk tells), with `note` beside it when not empty.
    void ShowFixed(const QString& text, const QString& note);
    // Forgets the encodings chosen: they belong to the file that was open.
    void ForgetChoices();
    // The text shown, as stored (not laid out), in the encoding it is shown in; none when no
    // chunk's text is shown.
    std::optional<std::u16string> StoredText() const;

  private:
    // Which text a choice of encoding belongs to: where it starts, its keyword and size.
    using TextKey = std::tuple<std::uint64_t, std::string, std::size_t>;

    void ChooseEncoding(int index);
    void ShowShown();
    void ShowPlain(const QString& text);
    void OpenFind();

    QComboBox* encoding_ = nullptr;
    QCheckBox* asStored_ = nullptr;
    QLabel* note_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    ParametersView* parameters_ = nullptr;
    FindBar* findBar_ = nullptr;

    // The text shown: what showing it again in another encoding or form needs.
    bool hasText_ = false;
    TextKey key_;
    std::u16string keyword_;
    std::string bytes_;
    TextEncoding shownAs_ = TextEncoding::Latin1;
    std::map<TextKey, TextEncoding> chosen_;  // the person's choices, per text
};
