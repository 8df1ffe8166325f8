// The options and the field template as the settings file holds them, shared by the window and
// the command line so that both read and write them alike.
//
// Every call is its own access to the file (platform::IniFile): a read gives the defaults for
// whatever is missing, and a write that the system refuses comes back as a failed IniWrite that
// names the file.
#pragma once

#include <array>
#include <string>

#include "data/text_edit.h"
#include "platform/ini_file.h"

// The single-line slots 0..7 (Title to Source), each with its check box.
constexpr int kTemplateFields = 8;

struct Options {
    bool backup = true;     // keep the replaced file as its backup
    bool wordWrap = false;  // wrap long lines in the memo
};

Options ReadOptions(const platform::IniFile& ini);
// Writes Backup, then WordWrap; stops at the first write that fails and returns it.
platform::IniWrite WriteOptions(const platform::IniFile& ini, const Options& options);

// The eight single-line fields with their check boxes, and which of the memo's three radio
// buttons is selected (the memo's text is not part of it). The three are stored apart, so a
// hand-edited file may select none or several: the window applies them in this order.
struct FieldTemplate {
    std::array<bool, kTemplateFields> checks{};
    bool comment = false;
    bool description = false;
    bool noUse = true;
    // Code page 932 bytes. Stored as the settings file holds values: a text keeps its first line
    // only, and reads back without blanks at either end.
    std::array<std::string, kTemplateFields> texts;
};

// Whether a template was ever saved; false when the file is missing.
bool HasTemplate(const platform::IniFile& ini);
// The stored template, the defaults of FieldTemplate for whatever is missing.
FieldTemplate ReadTemplate(const platform::IniFile& ini);
// Marks the template saved first, then writes the checks (the eight fields, then Comment,
// Description and NoUse), then the eight texts; stops at the first write that fails and
// returns it, leaving what was written before it.
platform::IniWrite SaveTemplate(const platform::IniFile& ini, const FieldTemplate& fields);

// The template as changes to a loaded file, for the command line: a single-line slot whose check
// is set and whose text is not empty gets that text, every other one is removed; Comment and
// Description stay as the file has them, whatever the template's radio choice.
SlotChanges TemplateChanges(const FieldTemplate& fields);
