#include "saving/staged_names.h"

#include <cctype>
#include <set>

#include "platform/file.h"
#include "platform/folder.h"
#include "platform/process.h"

namespace {

constexpr std::size_t kRandomPartLength = 6;

std::string Prefix(const char* start) {
    return start + std::to_string(platform::CurrentProcessId()) + "-";
}

// The process id in a name ".QLT<pid>-XXXXXX", or 0 for another name.
long OwnerOf(const std::string& name) {
    if (name.rfind(".QLT", 0) != 0) return 0;
    std::size_t at = 4;
    const std::size_t digits = at;
    long pid = 0;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) &&
           at - digits < 10)
        pid = pid * 10 + (name[at++] - '0');
    const bool wellFormed = at > digits && at < name.size() && name[at] == '-' &&
                            name.size() - at - 1 == kRandomPartLength;
    return wellFormed ? pid : 0;
}

}  // namespace

std::string StagedPrefix() {
    return Prefix(".QLT");
}

void RemoveStaleFiles(const std::string& folder) {
    static std::set<std::string> cleaned;
    if (!cleaned.insert(folder).second) return;
    const long self = platform::CurrentProcessId();
    for (const std::string& name : platform::ListFolder(folder)) {
        const long owner = OwnerOf(name);
        if (owner == 0 || owner == self || platform::ProcessMayExist(owner)) continue;
        platform::RemoveFile(folder + "/" + name);  // best effort: it is only a leftover
    }
}
