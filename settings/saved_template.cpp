/*
 * Turns the stored template into slot changes through a chain of checks, each returning early with
 * its own status. `changes` goes only to TemplateChanges, the last step, so no earlier return can
 * have touched it.
 */
#include "settings/saved_template.h"

#include "platform/file.h"
#include "platform/ini_file.h"
#include "platform/settings_location.h"

SavedTemplate ReadSavedTemplate(TextEncoding encoding, SlotChanges& changes) {
    SavedTemplate saved;
    saved.path = platform::SettingsFile();
    if (saved.path.empty()) {
        saved.status = SavedTemplate::Status::NoSettingsPath;
        return saved;
    }
    if (!platform::FileExists(saved.path)) {
        saved.status = SavedTemplate::Status::NoSettingsFile;
        return saved;
    }
    const platform::IniFile ini(saved.path);
    if (!HasTemplate(ini)) {
        saved.status = SavedTemplate::Status::NoTemplate;
        return saved;
    }
    const TemplateRead read = ReadTemplate(ini);
    saved.problem = read.problem;
    // A failed read skips this, so problemEncoding then keeps its ShiftJis default.
    if (saved.problem.Ok()) {
        saved.problem = TemplateChanges(read.fields, encoding, changes);
        saved.problemEncoding = encoding;
    }
    if (!saved.problem.Ok()) saved.status = SavedTemplate::Status::Unusable;
    return saved;
}
