// The field template the window saves in this user's settings file, as the changes every file
// of a batch edit takes (TemplateChanges decides them).
#pragma once

#include <string>

#include "settings/settings.h"
#include "texts/text_edit.h"
#include "texts/text_encoding.h"

struct SavedTemplate {
    enum class Status {
        Ok,
        NoSettingsPath,  // no settings file can be named at all (no home folder)
        NoSettingsFile,  // there is no settings file
        NoTemplate,      // no template was ever saved in it
        Unusable,        // a text of it cannot be used: `problem` says why
    };
    Status status = Status::Ok;
    std::string path;         // the settings file, when it can be named
    TemplateProblem problem;  // for Unusable
    // The encoding `problem` is about: code page 932 for a text the file holds in a form that
    // cannot be read, the edit's encoding for one that it cannot hold.
    TextEncoding problemEncoding = TextEncoding::ShiftJis;
};

// Reads the saved template into `changes`, its texts in `encoding`; `changes` is left as it
// was unless the status is Ok.
SavedTemplate ReadSavedTemplate(TextEncoding encoding, SlotChanges& changes);
