/*
 * Chooses where the settings file lies. A file beside the executable wins if it exists; otherwise
 * the path is built under the APPDATA folder, whether or not anything is there yet.
 * ChooseSettingsFile takes both folders as arguments, so the choice itself does not depend on the
 * environment.
 */
#include "platform/settings_location.h"

#include <windows.h>

#include <cstdlib>

#include "platform/file.h"
#include "platform/folder.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

constexpr const char* kFileName = "quillet.ini";

std::string Join(const std::string& folder, const std::string& name) {
    return !folder.empty() && (folder.back() == '\\' || folder.back() == '/')
               ? folder + name
               : folder + "\\" + name;
}

// A result as long as the buffer means the name was cut, so the buffer doubles, from 260 to 520
// and on, until there is room to spare.
std::string ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return FolderOf(win32::Narrow(path));
}

std::string AppData() {
    const wchar_t* value = ::_wgetenv(L"APPDATA");
    return value != nullptr ? win32::Narrow(value) : std::string();
}

}  // namespace

std::string ChooseSettingsFile(const std::string& executableFolder, const std::string& appData) {
    if (!executableFolder.empty()) {
        const std::string portable = Join(executableFolder, kFileName);
        if (FileExists(portable)) return portable;
    }
    // An unset APPDATA arrives as an empty string, which is not absolute either; the result is
    // then empty, meaning no settings file.
    if (IsAbsolutePath(appData)) return Join(Join(appData, "Quillet"), kFileName);
    return {};
}

std::string SettingsFile() {
    return ChooseSettingsFile(ExecutableFolder(), AppData());
}

}  // namespace platform
