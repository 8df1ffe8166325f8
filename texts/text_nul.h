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
// the slot's stored bytes as they are (ChangesNothing in `encoding`, the one the save writes in).
bool MayStoreChange(const std::string& loaded, const SlotChange& change, TextEncoding encoding);

// The slot of the first change that would bring a NUL into a file holding `loaded`, or -1.
int SlotGivenANul(const LoadedTexts& loaded, const SlotChanges& changes, TextEncoding encoding);

// The first slot whose change sets a text that holds a NUL, or -1. Only then need the file be read
// to judge the changes; a text with a NUL copied from another file would bring it into every file.
int SlotSetWithNul(const SlotChanges& changes);
