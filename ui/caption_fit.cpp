/*
 * Shrinks a button's font until its caption fits the width the style leaves beside the box. Both
 * widths are measured on the live button, so FitCaption can be called again after a font change.
 */
#include "ui/caption_fit.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int kSmallestPixelSize = 8;  // still readable; smaller would be worse than a cut

int CaptionWidth(const QAbstractButton* button, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(button->text());
}

}  // namespace

int CaptionRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    const QStyle::SubElement contents =
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    return button->style()->subElementRect(contents, &option, button).width();
}

void FitCaption(QAbstractButton* button) {
    button->setFont(QFont());  // no font of its own: the parent's, which may have changed
    QFont font = button->font();
    const int room = CaptionRoom(button);
    if (CaptionWidth(button, font) <= room) return;
    // pixelSize() is -1 for a font set in points, so its height serves as the start.
    int size = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    // From 12, with a caption that fits at 10, this tries 11 and then 10.
    while (size > kSmallestPixelSize && CaptionWidth(button, font) > room)
        font.setPixelSize(--size);
    button->setFont(font);
}
