#include "ui/summary_line.h"

#include <QEvent>
#include <QPalette>

SummaryLine::SummaryLine(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    TakeButtonFace();
}

void SummaryLine::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) TakeButtonFace();
}

// The background is the only colour set here; the text's colour stays the palette's, and both
// come from the same palette. Setting it raises another change only when it differs.
void SummaryLine::TakeButtonFace() {
    QPalette face = palette();
    bool differs = false;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor button = face.color(group, QPalette::Button);
        differs = differs || face.color(group, QPalette::Base) != button;
        face.setColor(group, QPalette::Base, button);
    }
    if (differs) setPalette(face);
}
