/*
 * Moves the options and the field template between their structs and the keys of a settings file,
 * and turns a template into changes for a loaded file. One table of check keys drives both reading
 * and saving, so the two agree on names and order. Nothing is cached here: each value goes through
 * the IniFile passed in.
 */
#include "data/settings.h"

namespace {

using platform::IniFile;
using platform::IniWrite;

// This section also holds the Template flag, beside the two options.
constexpr const char* kOption = "Option";
constexpr const char* kCheck = "Check";
constexpr const char* kEdit = "Edit";

// The settings file's names of slots 0..7 ("CTime" for Creation Time).
constexpr const char* kFieldKeys[kTemplateFields] = {
    "Title", "Author", "Copyright", "CTime", "Software", "Disclaimer", "Warning", "Source",
};

// The template's check keys in the order they are written.
struct CheckKey {
    const char* key;
    bool FieldTemplate::*radio;  // null for the field checks
    // It is -1 for the radio entries and must not be used as an index there; CheckOf tests `radio`
    // first.
    int field;
};

std::array<CheckKey, kTemplateFields + 3> CheckKeys() {
    std::array<CheckKey, kTemplateFields + 3> keys{};
    for (int field = 0; field < kTemplateFields; ++field)
        keys[field] = {kFieldKeys[field], nullptr, field};
    keys[kTemplateFields] = {"Comment", &FieldTemplate::comment, -1};
    keys[kTemplateFields + 1] = {"Description", &FieldTemplate::description, -1};
    keys[kTemplateFields + 2] = {"NoUse", &FieldTemplate::noUse, -1};
    return keys;
}

// Returns a reference into `fields`, so ReadTemplate can assign through it. Warning has a null
// `radio` and field 6, giving checks[6]; NoUse gives fields.noUse.
bool& CheckOf(FieldTemplate& fields, const CheckKey& key) {
    return key.radio != nullptr ? fields.*key.radio : fields.checks[key.field];
}

bool CheckOf(const FieldTemplate& fields, const CheckKey& key) {
    return key.radio != nullptr ? fields.*key.radio : fields.checks[key.field];
}

}  // namespace

Options ReadOptions(const IniFile& ini) {
    Options options;
    options.backup = ini.ReadBool(kOption, "Backup", options.backup);
    options.wordWrap = ini.ReadBool(kOption, "WordWrap", options.wordWrap);
    return options;
}

IniWrite WriteOptions(const IniFile& ini, const Options& options) {
    IniWrite write = ini.WriteBool(kOption, "Backup", options.backup);
    if (write.Ok()) write = ini.WriteBool(kOption, "WordWrap", options.wordWrap);
    return write;
}

bool HasTemplate(const IniFile& ini) {
    return ini.ReadBool(kOption, "Template", false);
}

FieldTemplate ReadTemplate(const IniFile& ini) {
    FieldTemplate fields;
    for (const CheckKey& key : CheckKeys()) {
        bool& check = CheckOf(fields, key);
        // The check still holds its struct default here, so a missing NoUse key leaves true and
        // other missing keys leave false.
        check = ini.ReadBool(kCheck, key.key, check);
    }
    for (int field = 0; field < kTemplateFields; ++field)
        fields.texts[field] = ini.ReadString(kEdit, kFieldKeys[field], "");
    return fields;
}

IniWrite SaveTemplate(const IniFile& ini, const FieldTemplate& fields) {
    IniWrite write = ini.WriteBool(kOption, "Template", true);
    for (const CheckKey& key : CheckKeys()) {
        if (!write.Ok()) return write;
        write = ini.WriteBool(kCheck, key.key, CheckOf(fields, key));
    }
    for (int field = 0; field < kTemplateFields; ++field) {
        // On the first pass this tests the last check write; the last text write is reported by
        // the final return.
        if (!write.Ok()) return write;
        write = ini.WriteString(kEdit, kFieldKeys[field], fields.texts[field]);
    }
    return write;
}

SlotChanges TemplateChanges(const FieldTemplate& fields) {
    SlotChanges changes;  // Keep everywhere, Comment and Description among them
    // The same index serves template and changes, so field order must match slot numbers.
    for (int field = 0; field < kTemplateFields; ++field) {
        const bool set = fields.checks[field] && !fields.texts[field].empty();
        changes[field] = set ? SlotChange{SlotAction::Set, fields.texts[field]}
                             : SlotChange{SlotAction::Remove, ""};
    }
    return changes;
}
