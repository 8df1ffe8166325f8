#include "ui/field_edit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>
#include <QValidator>

namespace {

class FirstLineValidator : public QValidator {
  public:
    explicit FirstLineValidator(FieldEdit* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int&) const override {
        return field_->Accepts(input) ? Acceptable : Invalid;
    }

  private:
    FieldEdit* field_;
};

// The events by which a person puts text in. Undo and redo only give back earlier texts.
bool MayInsert(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            return !key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo);
        }
        case QEvent::InputMethod:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// The first line that holds anything: a paste that starts with a line break would otherwise
// only empty the selection.
QString FirstLineOf(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
    const QStringList lines = text.split(lineBreak, Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.first();
}

}  // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new FirstLineValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { Remember(true); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { Remember(false); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { Remember(false); });
}

void FieldEdit::Remember(bool textReported) {
    // An input method moves the cursor past its text before the edit is validated: until the
    // text is reported, the state before the edit stays.
    if (!textReported && text() != state_.text) return;
    state_.text = text();
    state_.start = hasSelectedText() ? selectionStart() : cursorPosition();
    state_.removed = static_cast<int>(selectedText().size());
}

bool FieldEdit::Accepts(const QString& edited) {
    if (personsEdits_ == 0) return true;  // the program's own text, an undo or a redo
    const State& before = state_;
    const qsizetype inserted = edited.size() - (before.text.size() - before.removed);
    if (inserted <= 0 || before.start + before.removed > before.text.size()) return true;
    // Anything but an insertion at the selection (a deletion) adds no line.
    if (edited.left(before.start) != before.text.left(before.start) ||
        edited.mid(before.start + inserted) != before.text.mid(before.start + before.removed))
        return true;
    const QString part = edited.mid(before.start, inserted);
    if (!part.contains(QLatin1Char('\n')) && !part.contains(QLatin1Char('\r'))) return true;
    pending_ = FirstLine{before, FirstLineOf(part)};
    return false;
}

bool FieldEdit::event(QEvent* event) {
    if (!MayInsert(event)) return QLineEdit::event(event);
    ++personsEdits_;
    const bool handled = QLineEdit::event(event);
    --personsEdits_;
    InsertFirstLine();
    return handled;
}

void FieldEdit::PasteByPerson() {
    ++personsEdits_;
    paste();
    --personsEdits_;
    InsertFirstLine();
}

void FieldEdit::InsertFirstLine() {
    if (!pending_) return;
    const FirstLine first = *pending_;
    pending_.reset();
    // Qt takes a refused edit back only when it can; otherwise the text stands as it came.
    if (text() != first.before.text) return;
    // Moving the cursor ends Qt's undo step, so that Undo takes back this insertion alone and
    // not the typing before it too.
    if (!text().isEmpty()) setCursorPosition(cursorPosition() == 0 ? text().size() : 0);
    if (first.before.removed > 0)
        setSelection(first.before.start, first.before.removed);
    else
        setCursorPosition(first.before.start);
    insert(first.line);
}
