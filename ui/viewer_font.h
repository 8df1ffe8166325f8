// The font the viewer of other texts shows them in: fixed pitch, and one in which the byte 0x5C
// is drawn as a backslash. The Japanese fonts of the form draw it as a yen sign, which makes the
// escapes of JSON and the paths in workflows unreadable; their glyphs stay the fallback for
// kana and kanji, which the Latin families do not have.
#pragma once

#include <QFont>

QFont ViewerFont();
