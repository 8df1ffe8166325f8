#include "platform/file_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_faults.h"

namespace platform {
namespace {

// Asks for a list or a value whose size may change between the size query and the read.
template <typename Query>
bool ReadSized(std::vector<char>& out, Query query) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = query(nullptr, 0);
        if (size < 0) return false;
        out.resize(static_cast<std::size_t>(size));
        if (size == 0) return true;  // nothing to read: most files have no attributes
        const ssize_t got = query(out.data(), out.size());
        if (got >= 0) {
            out.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

bool Unsupported(int error) {
    return error == ENOTSUP;
}

// The NUL-separated names of a list, one string each.
std::vector<std::string> Names(const std::vector<char>& list) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list.size();) {
        names.emplace_back(list.data() + start);
        start += names.back().size() + 1;
        if (names.back().empty()) names.pop_back();
    }
    return names;
}

// Removes what `to` has and the original lacks: a new file can inherit a folder's default
// access list, which the file it stands in for never had.
bool RemoveOthers(const std::vector<std::string>& kept, File& to, std::string& failed) {
    std::vector<char> list;
    if (!ReadSized(list, [&](char* buffer, std::size_t size) {
            return ::flistxattr(to.Descriptor(), buffer, size);
        }))
        return Unsupported(errno);
    for (const std::string& name : Names(list)) {
        if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
        if (::fremovexattr(to.Descriptor(), name.c_str()) != 0) {
            failed = name;
            return false;
        }
    }
    return true;
}

}  // namespace

bool CopyAttributes(const std::string& from, File& to, std::string& failed) {
    const int injected = InjectedFault(FileOp::Attributes, to.Path());
    if (injected != 0) {
        errno = injected;
        failed = "(all)";
        return false;
    }
    std::vector<char> list;
    if (!ReadSized(list, [&](char* buffer, std::size_t size) {
            return ::listxattr(from.c_str(), buffer, size);
        }))
        return Unsupported(errno);  // nothing to copy where the file system has none
    const std::vector<std::string> names = Names(list);
    if (!RemoveOthers(names, to, failed)) return false;
    std::vector<char> value;
    for (const std::string& name : names) {
        const bool copied =
            ReadSized(value,
                      [&](char* buffer, std::size_t size) {
                          return ::getxattr(from.c_str(), name.c_str(), buffer, size);
                      }) &&
            ::fsetxattr(to.Descriptor(), name.c_str(), value.data(), value.size(), 0) == 0;
        if (!copied) {
            failed = name;
            return false;
        }
    }
    return true;
}

}  // namespace platform
