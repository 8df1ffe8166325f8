/*
 * Picks the path of the settings file from the program's folder, the environment and the user's
 * account. SettingsFile gathers these inputs and ChooseSettingsFile decides between them, so the
 * choice depends only on its arguments and on whether the portable file exists.
 */
#include "platform/settings_location.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/file.h"
#include "platform/folder.h"

namespace platform {
namespace {

constexpr const char* kFileName = "quillet.ini";

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// "folder/name" without a doubled "/" when the folder ends in one.
std::string Join(std::string folder, const std::string& name) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // `folder` must not be empty, which the callers check first; "/" keeps its only slash.
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

std::string ExecutableFolder() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // A full buffer may hold a cut path, so it counts as unknown.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path.find('/') == std::string::npos ? std::string() : FolderOf(path);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty become the same, as a null pointer cannot make a string.
    return value != nullptr ? value : "";
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

}  // namespace

std::string ChooseSettingsFile(const std::string& executableFolder,
                               const std::string& xdgConfigHome, const std::string& home) {
    if (!executableFolder.empty()) {
        const std::string portable = Join(executableFolder, kFileName);
        if (FileExists(portable)) return portable;
    }
    // Unlike the portable file, these paths are returned without checking that they exist: "/x"
    // gives "/x/quillet/quillet.ini".
    if (IsAbsolute(xdgConfigHome)) return Join(Join(xdgConfigHome, "quillet"), kFileName);
    if (IsAbsolute(home)) return Join(Join(home, ".config/quillet"), kFileName);
    return {};
}

std::string SettingsFile() {
    return ChooseSettingsFile(ExecutableFolder(), Environment("XDG_CONFIG_HOME"), HomeFolder());
}

}  // namespace platform
