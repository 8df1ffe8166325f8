/*
 * Keeps the full path apart from the displayed text, so a resize shortens it afresh and a wider
 * label regains what was left out.
 */
#include "ui/path_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include "ui/ui_text.h"

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void PathLabel::SetPath(const QString& path) {
    path_ = path;
    SetHint(this, path);
    setAccessibleName(path);  // the whole path, however short the line shows it
    ShowFitting();
}

void PathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowFitting();
}

void PathLabel::ShowFitting() {
    // A margin of 2 on 100 pixels of contents leaves 96.
    const int room = contentsRect().width() - 2 * margin();
    setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, room > 0 ? room : width()));
}
