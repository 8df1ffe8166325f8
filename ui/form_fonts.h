// The window's two fonts, 12 pixels high: a proportional one for the form and a fixed-pitch
// one for the texts. Each names the Windows family first, then Debian's metric twins.
#pragma once

#include <QFont>

QFont FormFont();
QFont FixedPitchFont();
