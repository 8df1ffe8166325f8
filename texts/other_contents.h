// What a file holds besides the ten texts (in whichever kind of chunk), named in one line: the
// keyword of every other text (a generator's parameters, prompt, workflow, XMP) and every
// metadata chunk (eXIf, noting a GPS position; tIME; caBX, noting content credentials; a chunk
// of unknown type by its type), so a person sees that a file is not clean before sharing it. `show`
// prints it; the window shows it beside the summary line.
#pragma once

#include <string>
#include <vector>

#include "png/chunk.h"

// The names in file order, each once: keywords as Latin-1, chunk types as their four bytes in
// Latin-1; a text chunk whose keyword does not end inside it by its kind. Nothing is inflated.
// Names come from the file: a front end makes them safe to show.
std::vector<std::u16string> OtherContentNames(ChunkWalk walk);

// The names joined by ", "; empty when there are none.
std::u16string OtherContentsLine(const std::vector<std::u16string>& names);
