// `set --template`: the field template the window saves in the settings file, as the changes
// every FILE takes.
#pragma once

#include "texts/text_edit.h"
#include "texts/text_encoding.h"

namespace cli {

// The saved template's changes (settings/saved_template.h reads them). False, with the reason
// reported, when no template was saved, when there is no settings file, when no settings file
// can be named at all (no home folder), or when a text holds a character `encoding` cannot store.
bool UseSavedTemplate(TextEncoding encoding, SlotChanges& changes);

}  // namespace cli
