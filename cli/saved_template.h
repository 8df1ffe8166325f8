// `set --template`: the field template the window saves in the settings file, as the changes
// every FILE takes.
#pragma once

#include "texts/text_edit.h"

namespace cli {

// The saved template's changes (settings/settings.h decides them) from the settings file the window
// of this user uses. False, with the reason reported, when no template was saved there, when
// there is no settings file, when no settings file can be named at all (no home folder), or
// when a text holds a character `encoding` cannot store.
bool ReadSavedTemplate(TextEncoding encoding, SlotChanges& changes);

}  // namespace cli
