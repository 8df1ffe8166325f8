// The headline of a failed load or save: the string table's message for what went wrong, with
// its place in the file filled in. The window shows it as its message box's text and the command
// line prints it before the reason, so both name a failure with the same words.
#pragma once

#include <string>

#include "png/language.h"
#include "reasons/outcome.h"

// UTF-8, in `language` (the window's own words are Japanese). A damaged file is named by its
// damage: cut short at a byte, bytes after the end of the image, a chunk whose check sum is wrong;
// then where its texts can still be listed, or, where `textsListed` (the command lists them
// itself), that they are listed and that no save writes to the file while it is damaged.
std::string LoadHeadline(const Outcome& outcome, Language language, bool textsListed = false);

// A save refused because another program changed, replaced or removed the file says so, and how
// the edits can still be kept.
std::string SaveHeadline(const Outcome& outcome, Language language);
