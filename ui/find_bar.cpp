#include "ui/find_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <utility>

#include "res/string_ids.h"
#include "ui/ui_text.h"

namespace {

QAction* Key(QWidget* owner, const QKeySequence& key) {
    auto* action = new QAction(owner);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
    setObjectName("FindBar");
    needle_ = new QLineEdit(this);
    needle_->setObjectName("FindText");
    needle_->setClearButtonEnabled(true);
    auto* label = new QLabel(Str(sidFindLabel), this);
    label->setBuddy(needle_);
    auto* previous = new QPushButton(Str(sidFindPrevious), this);
    previous->setObjectName("FindPrevious");
    auto* next = new QPushButton(Str(sidFindNext), this);
    next->setObjectName("FindNext");
    auto* close = new QToolButton(this);
    close->setObjectName("FindClose");
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    close->setAccessibleName(Str(sidFindClose));
    close->setToolTip(Str(sidFindClose));
    // Never the dialog's default button: Enter belongs to the find text.
    for (QPushButton* button : {previous, next}) button->setAutoDefault(false);
    result_ = new QLabel(this);
    result_->setObjectName("FindResult");
    result_->setTextFormat(Qt::PlainText);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(needle_, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(result_);
    layout->addStretch();
    layout->addWidget(close);

    // Enter finds the next match and Shift+Enter the previous, as shortcuts, so that the key
    // never reaches the dialog's default button; Escape closes the bar, not the window.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        connect(Key(this, QKeySequence(key)), &QAction::triggered, this, &FindBar::FindNext);
        connect(Key(this, QKeySequence(Qt::SHIFT | key)), &QAction::triggered, this,
                &FindBar::FindPrevious);
    }
    connect(Key(this, QKeySequence(Qt::Key_Escape)), &QAction::triggered, this, &QWidget::hide);
    connect(needle_, &QLineEdit::textEdited, this, &FindBar::FindFromSelectionStart);
    connect(next, &QPushButton::clicked, this, &FindBar::FindNext);
    connect(previous, &QPushButton::clicked, this, &FindBar::FindPrevious);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void FindBar::SetPanes(std::vector<QPlainTextEdit*> panes) {
    panes_ = std::move(panes);
    lastPane_ = 0;
    result_->clear();
}

void FindBar::Open() {
    const int pane = CurrentPane();
    if (pane >= 0) {
        const QString marked = panes_[static_cast<std::size_t>(pane)]->textCursor().selectedText();
        // A marked text of one line is what the person wants to find; a longer one is not.
        if (!marked.isEmpty() && !marked.contains(QChar::ParagraphSeparator))
            needle_->setText(marked);
    }
    show();
    needle_->setFocus();
    needle_->selectAll();
}

bool FindBar::FindNext() {
    return Find(false);
}

bool FindBar::FindPrevious() {
    return Find(true);
}

// The pane that has the focus, else the one of the last match.
int FindBar::CurrentPane() const {
    for (std::size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i]->hasFocus()) return static_cast<int>(i);
    return panes_.empty() ? -1 : lastPane_;
}

// While the text is typed, the match grows from where the last one started.
void FindBar::FindFromSelectionStart() {
    const int pane = CurrentPane();
    if (pane < 0) return;
    QPlainTextEdit* edit = panes_[static_cast<std::size_t>(pane)];
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(cursor.selectionStart());
    edit->setTextCursor(cursor);
    Find(false);
}

void FindBar::ClearSelectionsBut(QPlainTextEdit* kept) {
    for (QPlainTextEdit* pane : panes_) {
        if (pane == kept || !pane->textCursor().hasSelection()) continue;
        QTextCursor cursor = pane->textCursor();
        cursor.clearSelection();
        pane->setTextCursor(cursor);
    }
}

// From the current pane's cursor on, then through the other panes from their start (or end),
// and round to the current pane's start: the first match is selected and shown.
bool FindBar::Find(bool backward) {
    const QString needle = needle_->text();
    const int start = CurrentPane();
    result_->clear();
    if (needle.isEmpty() || start < 0) return false;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    const int count = static_cast<int>(panes_.size());
    for (int step = 0; step <= count; ++step) {
        const int pane = ((backward ? start - step : start + step) % count + count) % count;
        QPlainTextEdit* edit = panes_[static_cast<std::size_t>(pane)];
        QTextCursor from = edit->textCursor();
        if (step > 0) from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        const QTextCursor found = edit->document()->find(needle, from, flags);
        if (found.isNull()) continue;
        edit->setTextCursor(found);
        edit->centerCursor();  // the match with the lines around it, not at the pane's edge
        lastPane_ = pane;
        ClearSelectionsBut(edit);  // one match marked: the one found
        return true;
    }
    result_->setText(Str(sidFindNoMatch));
    return false;
}
