// How a field's text was read, where it is worth saying: the chunk kind and encoding when they
// are not the plain tEXt in the encoding named, a text that does not read whole, another copy
// of the keyword that differs. Said in the hint and, where the eye is, as a mark at the field's
// end: a tool tip alone goes unseen.
#pragma once

#include <QString>

#include "texts/encoding_choice.h"
#include "texts/slot_reading.h"

class QWidget;

// What the hint says of the reading, or empty when there is nothing to say. `recoded`: the next
// save writes the text anew in another form.
QString ReadingHint(const SlotReading& reading, const EncodingChoice& choice, bool recoded);

// The mark's word (the kind of a zTXt or iTXt, else the encoding a tEXt was read in, after "!"
// where it does not read whole), or empty where the hint says nothing.
QString ReadingMarkWord(const SlotReading& reading, const EncodingChoice& choice, bool recoded);

// Puts the mark inside the end of the field, or the top right of the memo (or takes it away), with
// the hint as its tool tip: on red where the text does not read whole, amber where another copy
// differs, blue where a save recodes it, grey otherwise.
void ShowReadingMark(QWidget* control, const SlotReading& reading, const EncodingChoice& choice,
                     bool recoded, const QString& hint);
