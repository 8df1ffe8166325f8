/*
 * Narrows a list of edits to the files named, matching them by what each path leads to and not by
 * its spelling. One set holds the identities wanted and another those an edit matched; the
 * difference gives the names to report back.
 */
#include "cli/named_files.h"

#include <cstdint>
#include <set>
#include <utility>

#include "platform/file_status.h"
#include "platform/folder.h"

namespace cli {
namespace {

// How a file is told apart from another: its device and inode where it exists, else the path
// it leads to.
struct Identity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string path;

    // Files that exist never equal missing ones, and each kind is compared only by the fields that
    // identify it.
    bool operator<(const Identity& other) const {
        if (exists != other.exists) return exists < other.exists;
        if (exists)
            return std::make_pair(device, inode) < std::make_pair(other.device, other.inode);
        return path < other.path;
    }
};

Identity IdentityOf(const std::string& file) {
    Identity identity;
    const platform::FileStatus status = platform::StatusOf(file);
    identity.exists = status.exists;
    identity.device = status.device;
    identity.inode = status.inode;
    if (!status.exists) {
        // Without a canonical path the name as typed stands in, so only the same spelling matches.
        const std::string canonical = platform::CanonicalPath(file);
        identity.path = canonical.empty() ? file : canonical;
    }
    return identity;
}

}  // namespace

void KeepNamedFiles(const std::vector<std::string>& named, std::vector<JsonEdit>& edits,
                    std::vector<std::string>& notInJson) {
    std::set<Identity> wanted;
    for (const std::string& file : named) wanted.insert(IdentityOf(file));
    std::set<Identity> met;
    std::vector<JsonEdit> kept;
    for (JsonEdit& edit : edits) {
        const Identity identity = IdentityOf(edit.file);
        if (wanted.count(identity) == 0) continue;
        met.insert(identity);
        // Two entries for one file are both kept, in their order, so the caller's later check for
        // a file named twice still sees them.
        kept.push_back(std::move(edit));
    }
    edits = std::move(kept);
    for (const std::string& file : named)
        if (met.count(IdentityOf(file)) == 0) notInJson.push_back(file);
}

}  // namespace cli
