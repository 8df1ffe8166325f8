#include "cli/json_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/byte_escapes.h"
#include "cli/failure_report.h"
#include "cli/json_writer.h"
#include "cli/text_display.h"
#include "data/cquillet.h"
#include "data/png_read.h"
#include "platform/file_status.h"
#include "platform/folder.h"
#include "platform/utf8.h"
#include "png/cpngtext.h"
#include "png/keyword_table.h"

namespace cli {
namespace {

// Objects keep their keys in the order of the input, so the first fault found is the first
// in the text.
using Json = nlohmann::ordered_json;

std::string EntryPlace(std::size_t index) {
    return ".[" + std::to_string(index) + "]";
}

std::string TextPlace(std::size_t index, const std::string& keyword) {
    return EntryPlace(index) + ".texts[" + JsonString(keyword) + "]";
}

// The slot of a keyword as the JSON spells it; a NUL inside it matches none.
int SlotOf(const std::string& keyword) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (keyword == KeywordTable[slot]) return slot;
    return -1;
}

std::string KnownKeywords() {
    std::string list;
    for (int slot = 0; slot < kSlotCount; ++slot)
        list += (slot > 0 ? ", " : "") + std::string(KeywordTable[slot]);
    return list;
}

// A text as the JSON gives it, made into the bytes to store; empty `error` when it can be.
SlotChange TextChange(int slot, const std::string& value, std::string& error) {
    const std::u16string units = UnescapedUtf16(platform::utf8::ToUtf16(value));
    if (units.find(u'\0') != std::u16string::npos) {
        error = "a PNG text cannot hold the character U+0000";
        return {};
    }
    const EncodedEdit encoded = EncodeEdit(slot, units);
    if (!encoded.ok) {
        error = "\"" + CharacterUtf8(encoded.badChar) +
                "\" cannot be stored in a PNG text (code page 932)";
        return {};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(encoded.bytes.data());
    return {SlotAction::Set, ConvertStoredText(bytes, encoded.bytes.size(), 1)};
}

// The change of one keyword of entry `index`; empty `error` when it is one.
bool ReadText(std::size_t index, const std::string& keyword, const Json& value,
              SlotChanges& changes, std::string& error) {
    const std::string place = TextPlace(index, keyword);
    const int slot = SlotOf(keyword);
    if (slot < 0) {
        error = place + ": unknown keyword (known: " + KnownKeywords() + ")";
        return false;
    }
    if (value.is_null()) {
        changes[slot] = {SlotAction::Remove, std::string()};
        return true;
    }
    if (!value.is_string()) {
        error = place + ": a text must be a string, or null to remove the keyword";
        return false;
    }
    std::string why;
    changes[slot] = TextChange(slot, value.get_ref<const std::string&>(), why);
    if (why.empty()) return true;
    error = place + ": " + why;
    return false;
}

bool ReadFileName(std::size_t index, const Json& entry, std::string& file, std::string& error) {
    const std::string place = EntryPlace(index) + ".file";
    const auto found = entry.find("file");
    if (found == entry.end() || !found->is_string()) {
        error = place + ": missing, or not a string";
        return false;
    }
    file = UnescapedBytes(found->get_ref<const std::string&>());
    if (file.empty()) error = place + ": empty";
    if (file.find('\0') != std::string::npos) error = place + ": a file name cannot hold NUL";
    return error.empty();
}

bool ReadEntry(std::size_t index, const Json& entry, JsonEdit& edit, std::string& error) {
    if (!entry.is_object()) {
        error = EntryPlace(index) + ": not an object with \"file\" and \"texts\"";
        return false;
    }
    if (!ReadFileName(index, entry, edit.file, error)) return false;
    const auto texts = entry.find("texts");
    if (texts == entry.end() || !texts->is_object()) {
        error = EntryPlace(index) + ".texts: missing, or not an object";
        return false;
    }
    for (const auto& [keyword, value] : texts->items())
        if (!ReadText(index, keyword, value, edit.changes, error)) return false;
    return true;
}

// nlohmann's message without its "[json.exception.parse_error.101] " prefix.
std::string ParseErrorText(const std::exception& failure) {
    const std::string what = failure.what();
    const std::size_t end = what.find("] ");
    return what.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? what.substr(end + 2)
                                                                              : what;
}

}  // namespace

JsonEdits ParseJsonEdits(std::string_view json) {
    JsonEdits result;
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& failure) {
        result.error = "not valid JSON: " + ParseErrorText(failure);
        return result;
    }
    if (!root.is_array()) {
        result.error = "not a list of objects with \"file\" and \"texts\", as show --json prints";
        return result;
    }
    result.edits.resize(root.size());
    for (std::size_t index = 0; index < root.size(); ++index) {
        if (!ReadEntry(index, root[index], result.edits[index], result.error)) {
            result.edits.clear();
            return result;
        }
    }
    return result;
}

std::string FindFileNamedTwice(const std::vector<JsonEdit>& edits) {
    std::map<std::string, std::size_t> paths;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> files;
    for (std::size_t index = 0; index < edits.size(); ++index) {
        const std::string& file = edits[index].file;
        const std::string canonical = platform::CanonicalPath(file);
        const std::string path = canonical.empty() ? file : canonical;
        const platform::FileStatus status = platform::StatusOf(file);
        std::size_t earlier = index;
        if (const auto found = paths.find(path); found != paths.end()) earlier = found->second;
        if (status.exists) {
            const auto found = files.find({status.device, status.inode});
            if (found != files.end()) earlier = std::min(earlier, found->second);
            files.emplace(std::make_pair(status.device, status.inode), index);
        }
        if (earlier != index)
            return EntryPlace(index) + ".file: names the same file as " + EntryPlace(earlier) +
                   ".file";
        paths.emplace(path, index);
    }
    return {};
}

std::string InputName(const std::string& input) {
    return input == "-" ? std::string("standard input") : input;
}

bool ReadJsonInput(const std::string& input, std::string& text) {
    if (input != "-") {
        FileBytes bytes;
        const Outcome read = ReadWholeFile(input, bytes);
        if (!read.Ok()) {
            ReportFailure(input, read);
            return false;
        }
        text.assign(reinterpret_cast<const char*>(bytes.data.get()), bytes.size);
        return true;
    }
    char block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, stdin)) > 0) text.append(block, got);
    if (!std::ferror(stdin)) return true;
    ReportError(std::string("quillet-cli: reading standard input: ") + std::strerror(errno));
    return false;
}

}  // namespace cli
