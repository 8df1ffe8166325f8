// A check box's or radio button's caption in the room its fixed place leaves beside the box.
// The layout was drawn for one font; with another (a wider one, a larger size) a caption would
// be cut off, so it is drawn in a slightly smaller size of the same font instead.
#pragma once

class QAbstractButton;

// The width the button has for its caption, in pixels.
int CaptionRoom(const QAbstractButton* button);

// Takes the font of the button's parent again, then a smaller size of it while the caption does
// not fit its room.
void FitCaption(QAbstractButton* button);
