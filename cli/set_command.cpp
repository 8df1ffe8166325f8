#include "cli/set_command.h"

#include <array>
#include <optional>
#include <string>

#include "cli/failure_report.h"
#include "data/save_path.h"
#include "platform/cp932.h"
#include "platform/utf8.h"

namespace cli {
namespace {

// Per slot, the bytes to store (empty removes the keyword); no value keeps the loaded text.
using SlotValues = std::array<std::optional<std::string>, kSlotCount>;

// The records carry CR LF, as the window holds texts; the writer stores them as LF.
std::string WithCrLf(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string CharacterText(char32_t character) {
    std::u16string units;
    if (character >= 0x10000) {
        units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
    } else {
        units += static_cast<char16_t>(character);
    }
    return platform::utf8::ToDisplayUtf8(units);
}

// Later assignments of a slot replace earlier ones before anything is encoded, so a value
// that is overridden cannot fail the run.
SlotValues ResolveAssignments(const std::vector<Assignment>& assignments) {
    SlotValues values;
    for (const Assignment& assignment : assignments) values[assignment.slot] = assignment.text;
    return values;
}

// Turns each UTF-8 value into code page 932 bytes with CR LF line ends; false, with the
// offending keyword and character reported, when one cannot be stored.
bool EncodeValues(SlotValues& values) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!values[slot]) continue;
        const platform::cp932::EncodeResult encoded =
            platform::cp932::Encode(platform::utf8::ToUtf16(*values[slot]));
        if (!encoded.ok) {
            ReportError(std::string(KeywordTable[slot]) + ": \"" + CharacterText(encoded.badChar) +
                        "\" cannot be stored in a PNG text (code page 932)");
            return false;
        }
        values[slot] = WithCrLf(encoded.bytes);
    }
    return true;
}

TextRecords MakeRecords(const CQuillet& document, const SlotValues& values) {
    TextRecords records;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string& text = values[slot] ? *values[slot] : document.Texts[slot];
        records[slot] = {!text.empty(), text};
    }
    return records;
}

bool SetFile(const std::string& file, const SlotValues& values, bool backup) {
    CQuillet document;
    int result = document.LoadPNG(file);
    if (result == rcOK) result = SaveTextsToFile(file, file, MakeRecords(document, values), backup);
    if (result == rcOK) return true;
    ReportFailure(file, result);
    return false;
}

}  // namespace

int RunSet(const Arguments& arguments) {
    SlotValues values = ResolveAssignments(arguments.assignments);
    if (!EncodeValues(values)) return 1;
    int status = 0;
    for (const std::string& file : arguments.files)
        if (!SetFile(file, values, arguments.backup)) status = 1;
    return status;
}

}  // namespace cli
