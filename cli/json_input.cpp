#include "cli/json_input.h"

#include <map>
#include <new>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/byte_escapes.h"
#include "cli/failure_report.h"
#include "cli/json_reader.h"
#include "cli/json_stream.h"
#include "cli/json_writer.h"
#include "cli/keyword_names.h"
#include "cli/text_display.h"
#include "editing/edit_sources.h"
#include "platform/cp932.h"
#include "platform/file_status.h"
#include "platform/folder.h"
#include "platform/utf8.h"
#include "png/cpngtext.h"
#include "png/keyword_table.h"
#include "texts/text_nul.h"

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

// A text as the JSON gives it, made into the bytes to store; empty `error` when it can be. A
// text with a NUL is taken here and checked against the file later (FindTextNotStorable).
SlotChange TextChange(int slot, const std::string& value, TextEncoding encoding,
                      std::string& error) {
    const std::u16string units = UnescapedUtf16(platform::utf8::ToUtf16(value));
    EncodedEdit encoded = EncodeCarryingNul(slot, units, encoding);
    // The file decides what its text is written in (an iTXt is UTF-8): FindTextNotStorable
    // judges it against each file before anything is written.
    if (!encoded.ok) encoded = EncodeCarryingNul(slot, units, TextEncoding::Utf8);
    if (!encoded.ok) {
        error = "\"" + CharacterUtf8(encoded.badChar) + "\" cannot be stored in a PNG text (" +
                EncodingLabel(encoding) + ")";
        return {};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(encoded.bytes.data());
    // As loading gives a text: each stored LF with a CR before it.
    std::u16string loaded;
    loaded.reserve(units.size());
    for (const char16_t unit : units) {
        if (unit == u'\n') loaded += u'\r';
        loaded += unit;
    }
    return SlotChange::Typed(std::move(loaded),
                             ConvertStoredText(bytes, encoded.bytes.size(), true));
}

// A text under a keyword outside the ten: no NUL, which no PNG text may hold.
bool ReadOtherText(const std::string& place, const std::string& keyword, const Json& value,
                   JsonEdit& edit, std::string& error) {
    const std::string fault = KeywordFaultOf(keyword);
    if (!fault.empty()) {
        error = place + ": " + fault;
        return false;
    }
    OtherTextEdit other{platform::utf8::ToUtf16(keyword), std::u16string()};
    if (!value.is_null() && !value.is_string()) {
        error = place + ": a text must be a string, or null to remove the keyword";
        return false;
    }
    if (value.is_string())
        other.text = UnescapedUtf16(platform::utf8::ToUtf16(value.get_ref<const std::string&>()));
    if (other.text.find(u'\0') != std::u16string::npos) {
        error = place + ": a PNG text cannot hold the character U+0000";
        return false;
    }
    edit.others.push_back(std::move(other));
    return true;
}

// The change of one keyword of entry `index`; false with `error` set when it is none.
bool ReadText(std::size_t index, const std::string& keyword, const Json& value,
              TextEncoding encoding, JsonEdit& edit, std::string& error) {
    const std::string place = TextPlace(index, keyword);
    const int slot = SlotOfTypedKeyword(keyword);
    if (slot < 0) return ReadOtherText(place, keyword, value, edit, error);
    if (!edit.keys[slot].empty()) {
        error = place + ": names the same keyword as " + TextPlace(index, edit.keys[slot]);
        return false;
    }
    edit.keys[slot] = keyword;
    if (value.is_null()) {
        edit.changes[slot] = {SlotAction::Remove, std::string()};
        return true;
    }
    if (!value.is_string()) {
        error = place + ": a text must be a string, or null to remove the keyword";
        return false;
    }
    std::string why;
    edit.changes[slot] = TextChange(slot, value.get_ref<const std::string&>(), encoding, why);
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

// `.[2].chunks`, or `.[2]["a b"]` for a name jq would not take after a dot.
std::string MemberPlace(std::size_t index, const std::string& member) {
    bool plain = !member.empty() && !(member[0] >= '0' && member[0] <= '9');
    for (const char c : member)
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '_');
    return EntryPlace(index) + (plain ? "." + member : "[" + JsonString(member) + "]");
}

// What show --json prints beside the file and its texts: what it found, not read back.
bool IsShownFinding(const std::string& member) {
    for (const char* shown : {"result", "info", "otherTextChunks", "repeatedTextChunks", "readFrom",
                              "encodings", "copiesDiffer", "looksLike", "other"})
        if (member == shown) return true;
    return false;
}

// Every member is one set --json reads or one show --json prints as a finding; false with
// `error` set at the first that is neither.
bool CheckMembers(std::size_t index, const Json& entry, std::string& error) {
    for (const auto& [member, value] : entry.items()) {
        if (member == "file" || member == "texts" || IsShownFinding(member)) continue;
        error = MemberPlace(index, member) + ": ";
        if (member == "chunks" || member == "metadata" || member == "afterIEND" ||
            member == "framing")
            error +=
                "set --json does not read what show --json --all lists; give each text in "
                "\"texts\" under its keyword";
        else
            error += "not a member set --json reads (\"file\" and \"texts\")";
        return false;
    }
    return true;
}

bool ReadEntry(std::size_t index, const Json& entry, TextEncoding encoding, JsonEdit& edit,
               std::string& error) {
    if (!entry.is_object()) {
        error = EntryPlace(index) + ": not an object with \"file\" and \"texts\"";
        return false;
    }
    if (!CheckMembers(index, entry, error)) return false;
    if (!ReadFileName(index, entry, edit.file, error)) return false;
    const auto texts = entry.find("texts");
    if (texts == entry.end() || !texts->is_object()) {
        error = EntryPlace(index) + ".texts: missing, or not an object";
        return false;
    }
    for (const auto& [keyword, value] : texts->items())
        if (!ReadText(index, keyword, value, encoding, edit, error)) return false;
    return true;
}

// The whole JSON of the stream in `root`, as json_reader.h reads it; false with `error` set
// when it is not JSON, holds a key twice in one object or nests too deep. The parse stops at the
// first fault and reads nothing after it.
bool ParseStream(JsonStream& stream, Json& root, std::string& error) {
    try {
        return ReadEditsJson(stream, root, error);
    } catch (const std::bad_alloc&) {
        error = "too large to hold in memory";
    }
    return false;
}

JsonEdits CheckEdits(const Json& root, TextEncoding encoding) {
    JsonEdits result;
    if (!root.is_array()) {
        result.error = "not a list of objects with \"file\" and \"texts\", as show --json prints";
        return result;
    }
    result.edits.resize(root.size());
    for (std::size_t index = 0; index < root.size(); ++index) {
        if (!ReadEntry(index, root[index], encoding, result.edits[index], result.error)) {
            result.edits.clear();
            return result;
        }
    }
    return result;
}

}  // namespace

bool ReadJsonEdits(const std::string& input, JsonEdits& edits, TextEncoding encoding) {
    JsonStream stream(input);
    if (stream.OpenError() != 0) {
        ReportFailure(input, Failure(rcIOError, Step::OpenFile, input, stream.OpenError()));
        return false;
    }
    Json root;
    std::string error;
    const bool parsed = ParseStream(stream, root, error);
    // A failed read ends the stream early: that, not the JSON cut short, is the fault.
    if (stream.ReadError() != 0) {
        const std::string name = InputName(input);
        ReportFailure(name, Failure(rcIOError, Step::ReadFile, name, stream.ReadError()));
        return false;
    }
    if (!parsed) {
        edits.error = error;
        return true;
    }
    edits = CheckEdits(root, encoding);
    return true;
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

std::string FindTextNotStorable(const std::vector<JsonEdit>& edits, const WriteRules& rules) {
    for (std::size_t index = 0; index < edits.size(); ++index) {
        const JsonEdit& edit = edits[index];
        const SlotWrites refused = TextsRefused(edit.file, edit.changes, rules);
        if (refused.nulSlot >= 0)
            return TextPlace(index, edit.keys[refused.nulSlot]) + ": " + kNulRefusal;
        if (refused.badSlot >= 0)
            return TextPlace(index, edit.keys[refused.badSlot]) + ": \"" +
                   CharacterUtf8(refused.badChar) + "\" cannot be stored in a PNG text (" +
                   EncodingLabel(refused.badEncoding) + ")";
    }
    return {};
}

std::string InputName(const std::string& input) {
    return input == "-" ? std::string("standard input") : input;
}

}  // namespace cli
