/*
 * Copies the extended attributes of a file named by path onto an open one. The names are listed
 * first, then each value is read and set on the target in turn; both reads go through one helper
 * that copes with a changing size. Work stops at the first attribute that fails, and those set
 * before it stay on the target.
 */
#include <sys/xattr.h>

#include <cerrno>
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
        const ssize_t got = query(out.data(), out.size());
        if (got >= 0) {
            // The data may have shrunk since the size query: 20 bytes announced and 12 read leave
            // 12.
            out.resize(static_cast<std::size_t>(got));
            return true;
        }
        // ERANGE means the data outgrew the buffer, so the size is asked again; after eight such
        // rounds the call fails with errno still ERANGE.
        if (errno != ERANGE) return false;
    }
    return false;
}

bool Unsupported(int error) {
    return error == ENOTSUP;
}

}  // namespace

bool CopyAttributes(const std::string& from, File& to, std::string& failed) {
    const int injected = InjectedFault(FileOp::Attributes, to.Path());
    if (injected != 0) {
        errno = injected;
        failed = "(all)";
        return false;
    }
    std::vector<char> names;
    if (!ReadSized(names, [&](char* buffer, std::size_t size) {
            return ::listxattr(from.c_str(), buffer, size);
        }))
        return Unsupported(errno);  // nothing to copy where the file system has none
    std::vector<char> value;
    // The list holds zero-terminated names end to end: after "user.a" (6 bytes) the next one
    // starts at 7.
    for (std::size_t start = 0; start < names.size();) {
        const std::string name(names.data() + start);
        start += name.size() + 1;
        if (name.empty()) continue;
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
