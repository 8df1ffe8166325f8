/*
 * Maps the options and the field template to keys in three sections of the settings file and back,
 * converting texts between the file's encoding and code page 932. CheckKeys gives reading and
 * saving one shared table of check keys, while FromFile and ForFile are the two directions of the
 * text conversion. Saving converts all eight texts before its first write; reading stops at the
 * first text it cannot use. TemplateChanges then turns a template into slot actions, re-encoding
 * the texts first when the edit uses another encoding.
 */
#include "settings/settings.h"

#include "platform/carried_byte.h"
#include "platform/cp932.h"
#include "platform/utf8.h"

namespace {

using platform::IniFile;
using platform::IniWrite;
using FileEncoding = platform::ini::TextEncoding;

constexpr const char* kOption = "Option";
constexpr const char* kCheck = "Check";
constexpr const char* kEdit = "Edit";

// The settings file's names of slots 0..7 ("CTime" for Creation Time).
constexpr const char* kFieldKeys[kFieldCount] = {
    "Title", "Author", "Copyright", "CTime", "Software", "Disclaimer", "Warning", "Source",
};

// The template's check keys in the order they are written.
struct CheckKey {
    const char* key;
    bool FieldTemplate::*radio;  // null for the field checks
    // Index into FieldTemplate::checks. The radios have -1 here, which CheckOf does not use as an
    // index because it tests `radio` first.
    int field;
};

// The field checks sit at their slot numbers, 0 to 7, and the radios follow at 8 to 10. Another
// radio needs both a larger array and a line here.
std::array<CheckKey, kFieldCount + 3> CheckKeys() {
    std::array<CheckKey, kFieldCount + 3> keys{};
    for (int field = 0; field < kFieldCount; ++field)
        keys[field] = {kFieldKeys[field], nullptr, field};
    keys[kFieldCount] = {"Comment", &FieldTemplate::comment, -1};
    keys[kFieldCount + 1] = {"Description", &FieldTemplate::description, -1};
    keys[kFieldCount + 2] = {"NoUse", &FieldTemplate::noUse, -1};
    return keys;
}

// Gives the member itself, so that ReadTemplate can assign through the reference; it is valid only
// as long as `fields` is.
bool& CheckOf(FieldTemplate& fields, const CheckKey& key) {
    return key.radio != nullptr ? fields.*key.radio : fields.checks[key.field];
}

bool CheckOf(const FieldTemplate& fields, const CheckKey& key) {
    return key.radio != nullptr ? fields.*key.radio : fields.checks[key.field];
}

// The size stays 0, as only TooLong carries one; ForFile builds that problem itself.
TemplateProblem Problem(TemplateProblem::Kind kind, int field, char32_t character = 0) {
    return {kind, field, character, 0};
}

// A stored text as code page 932 bytes: from a UTF-8 file decoded and encoded again.
TemplateProblem FromFile(int field, const std::string& stored, FileEncoding encoding,
                         std::string& bytes) {
    // Tested before the encoding is looked at, so a NUL is refused in both kinds of file. `bytes`
    // is assigned only on success.
    if (stored.find('\0') != std::string::npos) return Problem(TemplateProblem::Kind::Nul, field);
    if (encoding == FileEncoding::Cp932) {
        bytes = stored;
        return {};
    }
    // Malformed bytes are reported as NotUtf8 here and do not reach the conversion below.
    if (!platform::utf8::IsValid(stored)) return Problem(TemplateProblem::Kind::NotUtf8, field);
    platform::EncodedText encoded = platform::cp932::Encode(platform::utf8::ToUtf16(stored));
    if (!encoded.ok) return Problem(TemplateProblem::Kind::CannotEncode, field, encoded.badChar);
    bytes = std::move(encoded.bytes);
    return {};
}

// Code page 932 bytes as the file stores them: for a UTF-8 file as UTF-8. A byte that does not
// decode as code page 932 has no UTF-8 form.
TemplateProblem ForFile(int field, const std::string& bytes, FileEncoding encoding,
                        std::string& stored) {
    if (bytes.find('\0') != std::string::npos) return Problem(TemplateProblem::Kind::Nul, field);
    if (encoding == FileEncoding::Cp932) {
        stored = bytes;
    } else {
        const std::u16string text = platform::cp932::Decode(bytes);
        // Decode does not fail on such a byte but leaves it in the text as a carried one, so it
        // has to be searched for. The problem then names the byte's value.
        const std::size_t carried = platform::FindCarriedByte(text);
        if (carried != std::u16string::npos)
            return Problem(TemplateProblem::Kind::CannotEncode, field,
                           platform::CarriedByteValue(text[carried]));
        // The size check below counts these converted bytes: a full-width kana takes 2 bytes in
        // code page 932 but 3 in UTF-8, so 100 of them grow from 200 to 300.
        stored = platform::utf8::ToDisplayUtf8(text);
    }
    // A longer text would come back cut, to a text nobody saw (also one shown only as the note of
    // its size, too long to edit).
    if (stored.size() > IniFile::kMaxRead)
        return {TemplateProblem::Kind::TooLong, field, 0, stored.size()};
    return {};
}

}  // namespace

Options ReadOptions(const IniFile& ini) {
    Options options;
    // The boolean reads pass the member's initial value as the default, so those defaults are set
    // in one place, the Options struct.
    options.backup = ini.ReadBool(kOption, "Backup", options.backup);
    options.wordWrap = ini.ReadBool(kOption, "WordWrap", options.wordWrap);
    const std::string encoding = ini.ReadString(kOption, "Encoding", "");
    options.choice = ChoiceFromSettings(encoding, kDefaultChoice);
    // Both start out equal; WriteOptions takes a later difference as an encoding named by the
    // person.
    options.encoding = options.choice.named;
    options.itxt = ini.ReadBool(kOption, "ITXt", options.itxt);
    return options;
}

IniWrite WriteOptions(const IniFile& ini, const Options& options) {
    IniWrite write = ini.WriteBool(kOption, "Backup", options.backup);
    if (write.Ok()) write = ini.WriteBool(kOption, "WordWrap", options.wordWrap);
    // An `encoding` changed since the read outweighs the automatic choice: if `named` is ShiftJis
    // and `encoding` has become another one, that one's name is stored instead of Auto.
    const bool automatic = options.choice.automatic && options.encoding == options.choice.named;
    if (write.Ok())
        write = ini.WriteString(
            kOption, "Encoding",
            automatic ? SettingsName(options.choice) : SettingsName(options.encoding));
    if (write.Ok()) write = ini.WriteBool(kOption, "ITXt", options.itxt);
    return write;
}

// Looks only at the mark that SaveTemplate writes, not at the checks or texts.
bool HasTemplate(const IniFile& ini) {
    return ini.ReadBool(kOption, "Template", false);
}

TemplateRead ReadTemplate(const IniFile& ini) {
    TemplateRead read;
    FieldTemplate& fields = read.fields;
    for (const CheckKey& key : CheckKeys()) {
        bool& check = CheckOf(fields, key);
        // The member's own value is the default, so a missing NoUse key reads as true and other
        // missing checks as false.
        check = ini.ReadBool(kCheck, key.key, check);
    }
    // Asked once, so all texts are read alike. After a problem the loop ends and the later texts
    // stay empty.
    const FileEncoding encoding = ini.Encoding();
    for (int field = 0; field < kFieldCount && read.problem.Ok(); ++field)
        read.problem = FromFile(field, ini.ReadString(kEdit, kFieldKeys[field], ""), encoding,
                                fields.texts[field]);
    return read;
}

TemplateSave SaveTemplate(const IniFile& ini, const FieldTemplate& fields) {
    TemplateSave save;
    const FileEncoding encoding = ini.Encoding();
    std::array<std::string, kFieldCount> stored;
    for (int field = 0; field < kFieldCount; ++field) {
        save.problem = ForFile(field, fields.texts[field], encoding, stored[field]);
        if (!save.problem.Ok()) return save;
    }
    // A reference, so that each early return below hands back the failed write inside `save`.
    IniWrite& write = save.write;
    write = ini.WriteBool(kOption, "Template", true);
    for (const CheckKey& key : CheckKeys()) {
        if (!write.Ok()) return save;
        write = ini.WriteBool(kCheck, key.key, CheckOf(fields, key));
    }
    for (int field = 0; field < kFieldCount; ++field) {
        if (!write.Ok()) return save;
        write = ini.WriteString(kEdit, kFieldKeys[field], stored[field]);
    }
    return save;
}

TemplateProblem TemplateChanges(const FieldTemplate& fields, TextEncoding encoding,
                                SlotChanges& changes) {
    // A working copy: `changes` is assigned only after the last text has been converted.
    FieldTemplate encoded = fields;
    for (int field = 0; field < kFieldCount; ++field) {
        // For ShiftJis the copied bytes already have the right form, and an empty text has nothing
        // to convert.
        if (encoding == TextEncoding::ShiftJis || fields.texts[field].empty()) continue;
        const EncodedText text =
            EncodeText(encoding, DecodeText(TextEncoding::ShiftJis, fields.texts[field]));
        if (!text.ok) {
            TemplateProblem problem;
            problem.kind = TemplateProblem::Kind::CannotEncode;
            problem.field = field;
            problem.character = text.badChar;
            return problem;
        }
        encoded.texts[field] = text.bytes;
    }
    changes = TemplateChanges(encoded);
    return {};
}

SlotChanges TemplateChanges(const FieldTemplate& fields) {
    SlotChanges changes;  // Keep everywhere, Comment and Description among them
    for (int field = 0; field < kFieldCount; ++field) {
        // A checked Title with the text "A" gives Set "A"; checked but empty, or unchecked with
        // "A", it gives Remove.
        const bool set = fields.checks[field] && !fields.texts[field].empty();
        changes[field] = set ? SlotChange{SlotAction::Set, fields.texts[field]}
                             : SlotChange{SlotAction::Remove, ""};
    }
    return changes;
}
