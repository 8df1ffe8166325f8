/*
 * Rebuilds an absolute path component by component, asking the disk for each spelling and stopping
 * at the first component that is not there.
 */
#include "ui/long_path.h"

#include <algorithm>
#include <vector>

#include "platform/file_status.h"
#include "platform/folder.h"

namespace {

struct Component {
    std::string name;
    std::string::size_type start;  // where it begins in the path
};

// Empty components, from doubled or trailing slashes, are skipped: "/a//b" gives a at 1 and b at
// 4.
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

}  // namespace

std::string GetLongPath(const std::string& path) {
    if (path.empty()) return path;
    const std::string absolute = platform::AbsolutePath(path);
    std::string result;
    for (const Component& part : Components(absolute)) {
        if (part.name == ".") continue;  // names the folder it stands in: nothing to keep
        // start - 1 takes in the slash before the component: in "/a/New/x" with New missing,
        // "/New/x" is appended.
        if (!platform::LinkStatusOf(result + "/" + part.name).exists)
            return result + absolute.substr(part.start - 1);  // the rest as given
        result += "/" + platform::OnDiskName(result.empty() ? "/" : result, part.name);
    }
    // Components drops a trailing slash, so it is put back here.
    if (absolute.back() == '/') result += '/';
    // "/." leaves nothing in result and comes back as the root.
    return result.empty() ? "/" : result;
}
