// A NUL in a text. PNG ends a tEXt keyword with a NUL and allows none in the text, yet older
// writers left one there (a Software text ending in NUL is common). Loading keeps such a text
// as its bytes are, so that a file nobody edited is written back byte for byte, and an unedited
// round trip through another tool gives it back as it was. A new text may not bring a NUL in:
// a text that holds one is taken only where it leaves the slot as the file holds it.
#pragma once

#include <string>
#include <string_view>

#include "texts/text_edit.h"

bool HoldsNul(std::string_view bytes);

// True when `change` may be saved over the slot's loaded text: it writes no NUL, or it leaves
// the slot's stored bytes as they are (ChangesNothing).
bool MayStoreChange(const std::string& loaded, const SlotChange& change);
