#include "ui/other_contents_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "res/string_ids.h"
#include "ui/ui_text.h"

namespace {

constexpr int kPadding = 8;        // the button's own room around its text
constexpr int kSummaryRoom = 8;    // between the summary's text and the button
constexpr int kSummaryShare = 50;  // percent of the line the summary may always keep

constexpr int kMostNamesShown = 2000;  // characters: far more than a line or a tip shows
constexpr int kLeastNamesShown = 4;    // characters the link keeps before the summary is cut

// The names up to the last whole one within kMostNamesShown, then an ellipsis: a file of a
// million keywords would make a line no one reads and that takes seconds to measure.
QString Capped(const QString& names) {
    if (names.size() <= kMostNamesShown) return names;
    const qsizetype cut = names.lastIndexOf(QLatin1String(", "), kMostNamesShown);
    return names.left(cut > 0 ? cut : kMostNamesShown) + QLatin1String(", ") + QChar(0x2026);
}

// A button reads '&' as the mark of a mnemonic: a name's own '&' is shown as written.
QString WithoutMnemonics(QString text) {
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

OtherContentsButton::OtherContentsButton(QLineEdit* summary)
    : QToolButton(summary), summary_(summary) {
    setObjectName("OtherContents");
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);  // reachable from the keyboard; a click leaves the field's
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setStyleSheet(QStringLiteral(
        "QToolButton { border: none; padding: 0px 3px; color: palette(link); "
        "text-decoration: underline; }"
        // The keyboard's place shows without changing the button's size.
        "QToolButton:focus { border: 1px dotted palette(text); padding: 0px 2px; }"));
    setFont(summary->font());
    setProperty("Tag", 0);
    summary->installEventFilter(this);
    hide();
}

void OtherContentsButton::ShowContents(const QString& allNames, bool marked) {
    const QString names = Capped(allNames);
    const int caption = marked ? sidOtherContentsMarked : sidOtherContents;
    line_ = names.isEmpty() ? QString() : FormatStr(caption, names);
    captionSize_ = static_cast<int>(FormatStr(caption, QString()).size());
    setAccessibleName(Str(sidOtherContentsName));
    SetHint(this, names.isEmpty() ? QString() : FormatStr(sidOtherContentsHint, names));
    setVisible(!names.isEmpty());
    Place();
}

bool OtherContentsButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == summary_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        Place();
    return false;
}

void OtherContentsButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void OtherContentsButton::Place() {
    if (line_.isEmpty()) {
        summary_->setTextMargins(0, 0, 0, 0);
        return;
    }
    const QFontMetrics metrics(font());
    // The summary keeps its whole text where the link still shows its caption and the start of
    // a name; else it keeps its share, and the link the rest.
    const int summaryWidth =
        QFontMetrics(summary_->font()).horizontalAdvance(summary_->text()) + kSummaryRoom;
    const int summaryShare = summary_->width() * kSummaryShare / 100;
    const int least =
        metrics.horizontalAdvance(line_.left(captionSize_ + kLeastNamesShown) + QChar(0x2026));
    int room = summary_->width() - summaryWidth - kPadding;
    if (room < least) room = summary_->width() - std::min(summaryWidth, summaryShare) - kPadding;
    const int wanted = metrics.horizontalAdvance(line_) + kPadding;
    const int width = std::min(wanted, room);
    const QString shown = metrics.elidedText(line_, Qt::ElideRight, width - kPadding);
    setText(WithoutMnemonics(shown));
    const int height = summary_->height() - 4;
    setGeometry(summary_->width() - width - 2, 2, width, height);
    summary_->setTextMargins(0, 0, width + 2, 0);
    summary_->setCursorPosition(0);  // a shortened summary shows its start: the image's size
    raise();
}
