/*
 * Builds both fonts through one helper, so they share their pixel height and differ in families,
 * pitch and style hint.
 */
#include "ui/form_fonts.h"

#include <QStringList>

namespace {

QFont Font(const QStringList& families, bool fixedPitch) {
    QFont font;
    font.setFamilies(families);
    // Pixels, unlike points, do not scale with the screen's DPI.
    font.setPixelSize(12);
    font.setFixedPitch(fixedPitch);
    // Guides Qt's substitute when none of the families is installed.
    font.setStyleHint(fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    return font;
}

}  // namespace

QFont FormFont() {
    return Font({QString::fromUtf8("ＭＳ Ｐゴシック"), "IPAPGothic", "IPA P Gothic",
                 QString::fromUtf8("IPA Pゴシック"), "VL PGothic", "Noto Sans CJK JP"},
                false);
}

QFont FixedPitchFont() {
    return Font({QString::fromUtf8("ＭＳ ゴシック"), "IPAGothic", "IPA Gothic",
                 QString::fromUtf8("IPAゴシック"), "VL Gothic", "Noto Sans Mono CJK JP"},
                true);
}
