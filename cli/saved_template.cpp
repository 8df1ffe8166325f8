#include "cli/saved_template.h"

#include <string>

#include "cli/failure_report.h"
#include "data/settings.h"
#include "platform/file.h"
#include "platform/ini_file.h"
#include "platform/settings_location.h"

namespace cli {
namespace {

// Where the window saves the template.
constexpr const char* kSaveAs = "File > Save as Template";

bool Refuse(const std::string& why) {
    ReportError("quillet-cli: --template: " + why + "; no file was changed");
    return false;
}

}  // namespace

bool ReadSavedTemplate(SlotChanges& changes) {
    const std::string path = platform::SettingsFile();
    if (path.empty())
        return Refuse("no settings file: neither XDG_CONFIG_HOME nor a home folder is known");
    if (!platform::FileExists(path))
        return Refuse("there is no settings file " + path + " (save a template in quillet with " +
                      kSaveAs + ")");
    const platform::IniFile ini(path);
    if (!HasTemplate(ini))
        return Refuse("no field template is saved in " + path + " (save one in quillet with " +
                      kSaveAs + ")");
    changes = TemplateChanges(ReadTemplate(ini));
    return true;
}

}  // namespace cli
