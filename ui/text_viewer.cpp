/*
 * Shows one stored text for reading and lets the person switch its encoding and form. Show() keeps
 * the bytes and the encoding, and ShowShown() decodes and lays them out again whenever either
 * choice changes. The result goes to one of two stacked pages, and the find bar is handed the
 * panes of the page in front each time. ShowNothing() and ShowFixed() clear hasText_, which stops
 * the choice handlers and StoredText() from using a text no longer shown.
 */
#include "ui/text_viewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "reasons/reason_text.h"
#include "res/string_ids.h"
#include "texts/readable_text.h"
#include "ui/find_bar.h"
#include "ui/parameters_view.h"
#include "ui/ui_text.h"
#include "ui/viewer_font.h"
#include "ui/window_language.h"

namespace {

// The order of the combo box. Each item carries its enum value as data, so lookups do not depend
// on this order.
constexpr TextEncoding kChoices[] = {TextEncoding::Latin1, TextEncoding::ShiftJis,
                                     TextEncoding::Utf8};

// Why a chunk shows no text, when it cannot be read: in the core's words, which tell a text
// too large by itself from one past what the file's texts may inflate to in all.
QString WhyNoText(const OtherText& text) {
    // The details may be absent; a default chunk is described then.
    const TextChunk chunk = text.details ? *text.details : TextChunk();
    const QString why = QString::fromStdString(DescribeTextChunk(chunk, ShownLanguage()));
    return FormatStr(text.status == TextChunk::Status::TooLarge ? sidTextTooLarge : sidTextDamaged,
                     why);
}

QPlainTextEdit* PlainPane(QWidget* parent) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName("OtherTextView");
    pane->setReadOnly(true);
    // Must follow setReadOnly(), which resets these flags to selection by mouse alone.
    pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pane->setFont(ViewerFont());
    pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pane->setTabChangesFocus(true);
    return pane;
}

}  // namespace

TextViewer::TextViewer(QWidget* parent) : QWidget(parent) {
    setObjectName("TextViewer");
    encoding_ = new QComboBox(this);
    encoding_->setObjectName("OtherTextEncoding");
    for (TextEncoding encoding : kChoices)
        encoding_->addItem(QString::fromUtf8(SettingsName(encoding)), static_cast<int>(encoding));
    auto* encodingLabel = new QLabel(Str(sidViewEncoding), this);
    encodingLabel->setBuddy(encoding_);
    asStored_ = new QCheckBox(Str(sidViewAsStored), this);
    asStored_->setObjectName("OtherTextAsStored");
    SetHint(asStored_, Str(sidViewAsStoredHint));
    note_ = new QLabel(Str(sidMarkedNote), this);
    note_->setObjectName("OtherTextNote");
    note_->setTextFormat(Qt::PlainText);
    note_->hide();

    plain_ = PlainPane(this);
    parameters_ = new ParametersView(this);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(plain_);
    pages_->addWidget(parameters_);
    findBar_ = new FindBar(this);

    auto* choices = new QHBoxLayout;
    choices->addWidget(encodingLabel);
    choices->addWidget(encoding_);
    choices->addSpacing(12);
    choices->addWidget(asStored_);
    choices->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choices);
    layout->addWidget(note_);
    layout->addWidget(pages_, 1);
    layout->addWidget(findBar_);

    // The find keys work from anywhere in the window, the list too.
    auto* find = new QAction(this);
    find->setObjectName("OtherTextFind");
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    addAction(find);
    auto* findNext = new QAction(this);
    findNext->setShortcut(QKeySequence::FindNext);
    findNext->setShortcutContext(Qt::WindowShortcut);
    addAction(findNext);
    auto* findPrevious = new QAction(this);
    findPrevious->setShortcut(QKeySequence::FindPrevious);
    findPrevious->setShortcutContext(Qt::WindowShortcut);
    addAction(findPrevious);

    // activated comes only from the person's own choice, so the setCurrentIndex() in Show() is not
    // recorded in chosen_ as one.
    connect(encoding_, &QComboBox::activated, this, &TextViewer::ChooseEncoding);
    connect(asStored_, &QCheckBox::toggled, this, &TextViewer::ShowShown);
    connect(find, &QAction::triggered, this, &TextViewer::OpenFind);
    connect(findNext, &QAction::triggered, findBar_, &FindBar::FindNext);
    connect(findPrevious, &QAction::triggered, findBar_, &FindBar::FindPrevious);
    // Comes last because it uses the widgets made above, the find bar included.
    ShowNothing(QString());
}

void TextViewer::Show(const OtherText& text, bool marked) {
    note_->setText(Str(sidMarkedNote));
    note_->setVisible(marked);
    // An unreadable text leaves key_ and keyword_ from the text before; hasText_ being false keeps
    // them from being used.
    if (!text.Ok()) {
        hasText_ = false;
        bytes_.clear();
        encoding_->setEnabled(false);
        asStored_->setEnabled(false);
        ShowPlain(WhyNoText(text));
        return;
    }
    hasText_ = true;
    // Choices are looked up by this key, so one made for a text is found again after another text
    // was selected in between.
    key_ = TextKey(text.offset, std::string(text.Keyword()), text.Text().size());
    keyword_ = KeywordOf(text);
    // A copy, so that a later change of encoding or form needs no OtherText.
    bytes_ = std::string(text.Text());
    shownAs_ = text.shownAs;
    // An iTXt text is UTF-8 by the standard: there is nothing to choose.
    const bool choosable = text.kind != TextKind::iTXt;
    const auto choice = chosen_.find(key_);
    if (choosable && choice != chosen_.end()) shownAs_ = choice->second;
    encoding_->setEnabled(choosable);
    SetHint(encoding_, Str(choosable ? sidViewEncodingHint : sidViewITxtEncoding));
    // Found by value, not position. Show() sets the box before drawing, so it agrees with
    // shownAs_.
    encoding_->setCurrentIndex(encoding_->findData(static_cast<int>(shownAs_)));
    ShowShown();
}

void TextViewer::ShowNothing(const QString& note) {
    hasText_ = false;
    bytes_.clear();
    note_->hide();
    encoding_->setEnabled(false);
    asStored_->setEnabled(false);
    ShowPlain(note);
}

void TextViewer::ShowFixed(const QString& text, const QString& note) {
    // Goes first, since it hides the note; the text itself takes the place of the plain page's
    // contents.
    ShowNothing(text);
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

// Redraws nothing: a text on show keeps its encoding until the next Show().
void TextViewer::ForgetChoices() {
    chosen_.clear();
}

// Decodes the kept bytes again rather than reading the pane, which may hold JSON laid out for
// reading.
std::optional<std::u16string> TextViewer::StoredText() const {
    if (!hasText_) return std::nullopt;
    return DecodeText(shownAs_, bytes_);
}

void TextViewer::ChooseEncoding(int index) {
    if (!hasText_ || index < 0) return;
    shownAs_ = static_cast<TextEncoding>(encoding_->itemData(index).toInt());
    // Recorded under the text's key, replacing an earlier choice for it.
    chosen_[key_] = shownAs_;
    ShowShown();
}

// The text in the encoding and form chosen.
void TextViewer::ShowShown() {
    if (!hasText_) return;
    const std::u16string decoded = DecodeText(shownAs_, bytes_);
    const ReadableText readable = MakeReadable(keyword_, decoded);
    // With no other form to offer, the toggle is greyed but keeps its check. If it was checked,
    // the next JSON text therefore opens as stored too.
    asStored_->setEnabled(readable.form != ReadableForm::AsStored);
    if (readable.form == ReadableForm::AsStored || asStored_->isChecked()) {
        ShowPlain(QString::fromStdU16String(decoded));
    } else if (readable.form == ReadableForm::Json) {
        ShowPlain(QString::fromStdU16String(readable.json));
    } else {
        parameters_->Show(readable.parameters);
        pages_->setCurrentWidget(parameters_);
        // The find bar must follow the page in front, or it would search the hidden one.
        findBar_->SetPanes(parameters_->Panes());
    }
}

void TextViewer::ShowPlain(const QString& text) {
    // Setting the same text again would only move the view back to the top.
    if (plain_->toPlainText() != text) plain_->setPlainText(text);
    // Needed even when the text is unchanged, because the parameters page may be in front.
    pages_->setCurrentWidget(plain_);
    findBar_->SetPanes({plain_});
}

void TextViewer::OpenFind() {
    findBar_->Open();
}
