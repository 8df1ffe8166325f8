/*
 * Lists a folder's PNG names in natural order and finds the one beside a given path. Sorting and
 * both binary searches share one comparison, which they must, or the searches would miss their
 * place. The folder is read anew on each call, so files added or removed since the last step are
 * taken into account.
 */
#include "editing/folder_neighbours.h"

#include <algorithm>
#include <cctype>

#include "platform/folder.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digit run at `at`, its leading zeros left out.
std::string_view DigitRun(const std::string& text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    // Stops one short of the run's end, so "007" gives "7" and "000" still gives "0".
    std::size_t first = start;
    while (first + 1 < at && text[first] == '0') ++first;
    return std::string_view(text).substr(first, at - first);
}

// Negative, zero or positive as `a` comes before, with or after `b`.
int CompareNames(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::string_view x = DigitRun(a, i), y = DigitRun(b, j);
            // Without leading zeros the longer run is the larger number: "2" comes before "10" by
            // length alone. Nothing is converted, so a run of any length cannot overflow.
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0) return c;
            continue;
        }
        // std::tolower needs a value in unsigned char range; a plain char may be negative for
        // bytes above 0x7F.
        const unsigned char x =
            static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(a[i])));
        const unsigned char y =
            static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(b[j])));
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool IsPngName(const std::string& name) {
    // Keeps the subtraction below from wrapping around on shorter names.
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool ComesBeforeByName(const std::string& a, const std::string& b) {
    const int order = CompareNames(a, b);
    // "img01.png" and "img1.png" compare as equal above, as do names differing only in case; the
    // bytes then give them a fixed order, so stepping can tell them apart.
    return order != 0 ? order < 0 : a < b;
}

std::vector<std::string> PngNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (std::string& name : platform::ListFolder(folder.empty() ? "." : folder))
        if (IsPngName(name) && platform::IsRegularFile(Joined(folder, name)))
            names.push_back(std::move(name));
    std::sort(names.begin(), names.end(), ComesBeforeByName);
    return names;
}

std::optional<std::string> NeighbourPng(const std::string& path, int step) {
    // A bare name keeps an empty folder, so the neighbour comes back bare too.
    const std::string slashFolder =
        path.find('/') == std::string::npos ? std::string() : platform::FolderOf(path);
    const std::vector<std::string> names = PngNamesIn(slashFolder);
    const std::string name = NameOf(path);
    if (step > 0) {
        // The name need not be in the list: with img1, img2 and img10, a step on from a deleted
        // img3 gives img10, and a step back gives img2. Only the sign of `step` counts.
        const auto next = std::upper_bound(names.begin(), names.end(), name, ComesBeforeByName);
        if (next == names.end()) return {};
        return Joined(slashFolder, *next);
    }
    const auto at = std::lower_bound(names.begin(), names.end(), name, ComesBeforeByName);
    if (at == names.begin()) return {};
    return Joined(slashFolder, *std::prev(at));
}
