#include "saving/staged_names.h"

#include <cctype>
#include <set>

#include "platform/file.h"
#include "platform/folder.h"
#include "platform/process.h"

namespace {

constexpr std::size_t kRandomPartLength = 6;
constexpr std::size_t kMaxDigits = 20;
const std::string kCopyMark = "copy";

// Reads the decimal number at `at`, of at most `maxDigits` digits; false when none stands there.
bool ReadNumber(const std::string& name, std::size_t& at, std::size_t maxDigits,
                std::uint64_t& number) {
    const std::size_t start = at;
    number = 0;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) &&
           at - start < maxDigits)
        number = number * 10 + static_cast<unsigned>(name[at++] - '0');
    return at > start;
}

// What a leftover's name tells: its process, and for a safety copy the inode of its file.
struct Leftover {
    long owner = 0;  // 0: not one of our names
    std::uint64_t inode = 0;
};

// ".QLT<pid>-XXXXXX" or ".QLT<pid>-copy<inode>-XXXXXX".
Leftover ParseName(const std::string& name) {
    if (name.rfind(".QLT", 0) != 0) return {};
    std::size_t at = 4;
    std::uint64_t pid = 0;
    if (!ReadNumber(name, at, 10, pid) || at >= name.size() || name[at] != '-') return {};
    ++at;
    std::uint64_t inode = 0;
    if (name.compare(at, kCopyMark.size(), kCopyMark) == 0) {
        at += kCopyMark.size();
        if (!ReadNumber(name, at, kMaxDigits, inode) || inode == 0 || at >= name.size() ||
            name[at] != '-')
            return {};
        ++at;
    }
    if (name.size() - at != kRandomPartLength) return {};
    return Leftover{static_cast<long>(pid), inode};
}

}  // namespace

std::string StagedPrefix() {
    return ".QLT" + std::to_string(platform::CurrentProcessId()) + "-";
}

std::uint64_t SafetyCopyInode(const std::string& name) {
    return ParseName(name).inode;
}

std::vector<KeptCopy> RemoveStaleFiles(const std::string& folder) {
    static std::set<std::string> cleaned;
    std::vector<KeptCopy> kept;
    if (!cleaned.insert(folder).second) return kept;
    const long self = platform::CurrentProcessId();
    for (const std::string& name : platform::ListFolder(folder)) {
        const Leftover leftover = ParseName(name);
        if (leftover.owner == 0 || leftover.owner == self ||
            platform::ProcessMayExist(leftover.owner))
            continue;
        if (leftover.inode != 0)
            SettleSafetyCopy(folder, name, leftover.inode, kept);
        else
            platform::RemoveFile(folder + "/" + name);  // best effort: it is only a leftover
    }
    return kept;
}
