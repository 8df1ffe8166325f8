// The settings file on any bytes, with any section, key and value. Reading never faults and
// finds what the file holds. A write of a name the file can hold must read back as the value up
// to its first line break (less the blanks at its ends, which reading drops) and must leave every
// other line of the file byte for byte: the file's lines as written are its old lines with the
// key's own line changed, or with the key's line (after its section's header, after an empty
// line, where the section is new) put in. A name the file cannot hold is refused, and the file
// stays as it was.
//
// The input, read from its end: one byte each for the lengths of the section and the key, two
// (high byte first) for the value's; then the section, the key and the value; what is left
// before them is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"
#include "platform/ini_text.h"
#include "scratch_dir.h"

namespace {

using platform::IniFile;
namespace ini = platform::ini;

[[noreturn]] void Fail(const char* what, long detail = -1) {
    std::fprintf(stderr, "fuzz_settings: %s (%ld)\n", what, detail);
    __builtin_trap();
}

struct SettingsInput {
    std::string_view file;
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

SettingsInput Split(std::string_view rest) {
    const auto takeByte = [&rest]() -> std::size_t {
        if (rest.empty()) return 0;
        const auto byte = static_cast<unsigned char>(rest.back());
        rest.remove_suffix(1);
        return byte;
    };
    const auto takeBytes = [&rest](std::size_t n) {
        n = std::min(n, rest.size());
        const std::string_view taken = rest.substr(rest.size() - n);
        rest.remove_suffix(n);
        return taken;
    };
    const std::size_t sectionLength = takeByte();
    const std::size_t keyLength = takeByte();
    const std::size_t valueLow = takeByte();
    const std::size_t valueLength = takeByte() << 8 | valueLow;
    SettingsInput input;
    input.value = takeBytes(valueLength);
    input.key = takeBytes(keyLength);
    input.section = takeBytes(sectionLength);
    input.file = rest;
    return input;
}

bool IsBlank(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0D) || byte == 0x1A;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view FirstLine(std::string_view value) {
    return value.substr(0, value.find_first_of("\r\n"));
}

struct Line {
    std::string_view content;
    std::string_view end;  // LF, CR LF, a CR alone, or nothing for a last line without one

    bool operator==(const Line& other) const {
        return content == other.content && end == other.end;
    }
};

// A file's lines, after the UTF-8 byte-order mark when it has one.
std::vector<Line> Lines(std::string_view text) {
    if (ini::HasUtf8Mark(text)) text.remove_prefix(ini::kUtf8Mark.size());
    std::vector<Line> lines;
    while (!text.empty()) {
        std::size_t at = 0;
        while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
        std::size_t end = at;
        if (end < text.size()) end += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({text.substr(0, at), text.substr(at, end - at)});
        text.remove_prefix(end);
    }
    return lines;
}

// The key a line names, when it is no section header: what stands before its first "=".
std::string_view KeyName(std::string_view content) {
    const std::string_view trimmed = Trimmed(content);
    if (!trimmed.empty() && trimmed.front() == '[') return {};  // a header, or a key never found
    return Trimmed(content.substr(0, content.find('=')));
}

// The key's line as the write leaves it: everything before its first "=" (before its trailing
// blanks when it has none), "=" and the value.
std::string WrittenKeyLine(std::string_view content, std::string_view value) {
    std::size_t before = content.find('=');
    if (before == std::string_view::npos) {
        before = content.size();
        while (before > 0 && IsBlank(content[before - 1])) --before;
    }
    return std::string(content.substr(0, before)) + "=" + std::string(value);
}

// Compares the lines of the file before and after the write: they may differ only where the
// key's line was changed or lines were put in (see the top of the file).
void CheckOtherLines(std::string_view before, std::string_view after, const SettingsInput& input) {
    if (ini::HasUtf8Mark(before) != ini::HasUtf8Mark(after)) Fail("byte-order mark changed");
    const std::vector<Line> old = Lines(before);
    const std::vector<Line> now = Lines(after);
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && old[head] == now[head]) ++head;
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const std::size_t oldChanged = old.size() - head - tail;
    std::vector<Line> added(now.begin() + static_cast<long>(head),
                            now.end() - static_cast<long>(tail));
    if (oldChanged > 1) Fail("lines of the file changed", static_cast<long>(head));
    if (oldChanged == 0 && added.empty()) return;  // the key's line held the value already
    const std::string value(FirstLine(input.value));
    const std::string keyLine = std::string(input.key) + "=" + value;
    std::size_t firstAdded = head;  // the index in the new file of added.front()
    if (oldChanged == 1) {
        const Line& line = old[head];
        if (added.empty()) Fail("a line of the file was removed", static_cast<long>(head));
        if (line.end.empty() && tail == 0 && added.front().content == line.content &&
            !added.front().end.empty()) {
            added.erase(added.begin());  // the last line got its line end, then lines follow
            ++firstAdded;
        } else {
            if (!SameName(KeyName(line.content), input.key))
                Fail("a line other than the key's changed", static_cast<long>(head));
            if (added.size() != 1 || added.front().end != line.end ||
                added.front().content != WrittenKeyLine(line.content, value))
                Fail("the key's line is not written as it should be", static_cast<long>(head));
            return;
        }
    }
    for (const Line& line : added)
        if (line.end.empty()) Fail("a line was put in without a line end");
    const std::string header = "[" + std::string(input.section) + "]";
    std::size_t at = 0;
    if (added.size() == 3 && added[0].content.empty()) at = 1;
    if (added.size() - at == 2) {
        if (added[at].content != header) Fail("a line put in is not the section's header");
        if (tail != 0) Fail("a new section is not at the end of the file");
        const std::size_t headerLine = firstAdded + at;
        if (headerLine > 0 && !Trimmed(now[headerLine - 1].content).empty())
            Fail("a new section does not follow an empty line");
        ++at;
    }
    if (added.size() - at != 1 || added[at].content != keyLine)
        Fail("lines put in are not the key's", static_cast<long>(added.size()));
}

// What reading gives back: a value longer than the limit is cut before a character that would
// cross it, so it loses at most the three first bytes of a four-byte character.
void CheckReadBack(const std::string& got, std::string_view expected, const char* what) {
    if (expected.size() <= IniFile::kMaxRead) {
        if (got != expected) Fail(what, static_cast<long>(got.size()));
        return;
    }
    if (got.size() > IniFile::kMaxRead || got.size() + 3 < IniFile::kMaxRead ||
        expected.compare(0, got.size(), got) != 0)
        Fail(what, static_cast<long>(got.size()));
}

constexpr std::string_view kFallback = "\x01 not in the file";

void CheckReads(const IniFile& settings, std::string_view text, const SettingsInput& input) {
    const std::string read = settings.ReadString(input.section, input.key, kFallback);
    const std::optional<std::string_view> found = ini::FindValue(text, input.section, input.key);
    CheckReadBack(read, found.value_or(kFallback), "a read disagrees with the file");
    if (found && Trimmed(*found) != *found) Fail("a value read keeps a blank at an end");
    settings.ReadInteger(input.section, input.key, 0);
    settings.ReadBool(input.section, input.key, false);
    settings.Encoding();
    ini::ParseInteger(input.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDir dir;
    const SettingsInput input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string path = dir.File("settings.ini");
    if (!WriteFile(path, input.file)) Fail("cannot write the settings file");
    const IniFile settings(path);
    CheckReads(settings, input.file, input);

    const platform::IniWrite written = settings.WriteString(input.section, input.key, input.value);
    const std::string after = ReadFile(path);
    if (!ini::ValidName(input.section) || !ini::ValidName(input.key)) {
        if (written.step != platform::Step::Name) Fail("a name the file cannot hold was taken");
        if (after != input.file) Fail("a refused write changed the file");
        return 0;
    }
    if (!written.Ok()) Fail("the write failed", written.error);
    CheckReadBack(settings.ReadString(input.section, input.key, kFallback),
                  Trimmed(FirstLine(input.value)), "the value does not read back");
    CheckOtherLines(input.file, after, input);
    return 0;
}
