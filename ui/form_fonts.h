// The window's two fonts, 12 pixels high: a proportional one for the form and a fixed-pitch
// one for the texts. Each names the Windows family first, then Debian's metric twins (the IPA
// fonts, which the package recommends and the layout is drawn for), then other Japanese fonts
// in order of how well they fit it; a caption that does not fit is drawn smaller (caption_fit.h).
#pragma once

#include <QFont>

QFont FormFont();
QFont FixedPitchFont();
