#include "ui/long_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/file_status.h"

namespace {

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

struct Component {
    std::string name;
    std::string::size_type start;  // where it begins in the path
};

std::vector<Component> Components(const std::string& path) {
    std::vector<Component> parts;
    std::string::size_type start = 0;
    while (start <= path.size()) {
        const std::string::size_type end = std::min(path.find('/', start), path.size());
        if (end > start) parts.push_back({path.substr(start, end - start), start});
        start = end + 1;
    }
    return parts;
}

struct DirCloser {
    void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};

// The name under which `folder` stores the entry `name` refers to: `name` itself when an
// entry is spelled so, else the entry that differs only in case and is the same file.
std::string OnDiskName(const std::string& folder, const std::string& name,
                       const struct stat& found) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return name;
    std::string sameFile;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (name == entry->d_name) return name;
        struct stat status {};
        if (sameFile.empty() && ::strcasecmp(name.c_str(), entry->d_name) == 0 &&
            ::lstat((folder + "/" + entry->d_name).c_str(), &status) == 0 &&
            platform::SameFile(platform::FromStat(status), platform::FromStat(found)))
            sameFile = entry->d_name;
    }
    return sameFile.empty() ? name : sameFile;
}

}  // namespace

std::string GetLongPath(const std::string& path) {
    if (path.empty()) return path;
    const std::string absolute = path[0] == '/' ? path : CurrentDirectory() + "/" + path;
    std::string result;
    for (const Component& part : Components(absolute)) {
        if (part.name == ".") continue;  // names the folder it stands in: nothing to keep
        struct stat found {};
        if (::lstat((result + "/" + part.name).c_str(), &found) != 0)
            return result + absolute.substr(part.start - 1);  // the rest as given
        result += "/" + OnDiskName(result.empty() ? "/" : result, part.name, found);
    }
    if (absolute.back() == '/') result += '/';
    return result.empty() ? "/" : result;
}
