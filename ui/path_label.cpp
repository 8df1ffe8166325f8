#include "ui/path_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include "ui/ui_text.h"

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void PathLabel::SetPath(const QString& path) {
    path_ = path;
    setToolTip(AsShownText(path));
    ShowFitting();
}

void PathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowFitting();
}

void PathLabel::ShowFitting() {
    const int room = contentsRect().width() - 2 * margin();
    setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, room > 0 ? room : width()));
}
