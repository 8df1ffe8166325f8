/*
 * Builds a 12-pixel font from families in order of preference, with a typewriter style hint for
 * other matches.
 */
#include "ui/viewer_font.h"

#include <QStringList>

QFont ViewerFont() {
    QFont font;
    font.setFamilies({"DejaVu Sans Mono", "Consolas", "IPAGothic", "IPA Gothic",
                      QString::fromUtf8("IPAゴシック"), "VL Gothic", "Noto Sans Mono CJK JP"});
    font.setPixelSize(12);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}
