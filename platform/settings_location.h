// Where the settings file lives. One place decides, so that the window and the command line
// always read the same file.
#pragma once

#include <string>

namespace platform {

#ifdef _WIN32
// quillet.ini in `executableFolder` when one is there (a portable copy keeps its settings with
// it); otherwise Quillet\quillet.ini in `appData` (the roaming application data folder) when
// that is an absolute path. Empty when neither is known.
std::string ChooseSettingsFile(const std::string& executableFolder, const std::string& appData);

// ChooseSettingsFile for this process: the folder of the running program and %APPDATA%.
std::string SettingsFile();
#else
// quillet.ini in `executableFolder` when one is there (a portable copy keeps its settings with
// it); otherwise quillet.ini in `xdgConfigHome`/quillet when that is an absolute path, else in
// `home`/.config/quillet. Empty values count as unset; a relative XDG_CONFIG_HOME is ignored, as
// the XDG base directory rules say. Empty when no absolute home is known either.
std::string ChooseSettingsFile(const std::string& executableFolder,
                               const std::string& xdgConfigHome, const std::string& home);

// ChooseSettingsFile for this process: the folder of /proc/self/exe, $XDG_CONFIG_HOME, and $HOME
// (or, when it is unset or empty, the home folder of the user's account).
std::string SettingsFile();
#endif

}  // namespace platform
