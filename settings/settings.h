// The options and the field template as the settings file holds them, shared by the window and
// the command line so that both read and write them alike.
//
// Every call is its own access to the file (platform::IniFile): a read gives the defaults for
// whatever is missing, and a write that the system refuses comes back as a failed IniWrite that
// names the file.
//
// The template's texts are code page 932 bytes here, as a PNG stores them. The file holds them as
// it was written: code page 932 (as the window writes a new file), or UTF-8 when a person's
// editor made it so (ini::EncodingOf). A UTF-8 file is read as UTF-8 and written as UTF-8, so a
// text never reaches an image as mojibake; a text that cannot be carried over is refused.
#pragma once

#include <array>
#include <string>

#include "platform/ini_file.h"
#include "png/keyword_table.h"
#include "png/language.h"
#include "texts/encoding_choice.h"
#include "texts/text_edit.h"

struct Options {
    bool backup = true;     // keep the replaced file as its backup
    bool wordWrap = false;  // wrap long lines in the memo
    // Of the ten keywords' texts; stored by its settings name, anything else reading as the
    // default.
    TextEncoding encoding = kDefaultEncoding;
    // How the core reads the texts: Encoding=Auto reads each in its own encoding (`encoding` is
    // then code page 932, that of new texts); ReadOptions gives kDefaultChoice for a missing
    // key. An explicit encoding name stays that encoding. Options made without it name their
    // `encoding`.
    EncodingChoice choice = {false, kDefaultEncoding};
    // ITXt=1: an edited text is written as a Latin-1 tEXt when Latin-1 holds it, else as a UTF-8
    // iTXt.
    bool itxt = false;
};

Options ReadOptions(const platform::IniFile& ini);
// Writes Backup, then WordWrap, then Encoding ("Auto" while `choice` is automatic and `encoding`
// is still its code page 932), then ITXt; stops at the first write that fails and returns it.
platform::IniWrite WriteOptions(const platform::IniFile& ini, const Options& options);

// The eight single-line fields with their check boxes, and which of the memo's three radio
// buttons is selected (the memo's text is not part of it). The three are stored apart, so a
// hand-edited file may select none or several: the window applies them in this order.
struct FieldTemplate {
    std::array<bool, kFieldCount> checks{};
    bool comment = false;
    bool description = false;
    bool noUse = true;
    // Code page 932 bytes. Stored as the settings file holds values: a text keeps its first line
    // only, and reads back without blanks at either end.
    std::array<std::string, kFieldCount> texts;
};

// Why a template text cannot be inserted or saved: nothing is inserted or written then.
struct TemplateProblem {
    enum class Kind {
        None,
        NotUtf8,       // the file reads as UTF-8 (its byte-order mark) but the text is not UTF-8
        Nul,           // the text holds U+0000, which a PNG text cannot hold
        CannotEncode,  // a character of the text has no form in the other encoding
        TooLong,       // longer than the file gives back (IniFile::kMaxRead bytes)
    };
    Kind kind = Kind::None;
    int field = -1;          // the slot 0..7 of the text
    char32_t character = 0;  // for CannotEncode: the character (or the byte, when saving)
    std::size_t size = 0;    // for TooLong: the text's size in the file's encoding
    bool Ok() const { return kind == Kind::None; }
};

// Whether a template was ever saved; false when the file is missing.
bool HasTemplate(const platform::IniFile& ini);

struct TemplateRead {
    FieldTemplate fields;     // the defaults of FieldTemplate for whatever is missing
    TemplateProblem problem;  // the first text that cannot be used; then `fields` is not to be
};
// The stored template, its texts as code page 932 bytes.
TemplateRead ReadTemplate(const platform::IniFile& ini);

struct TemplateSave {
    TemplateProblem problem;  // a text refused before anything was written
    platform::IniWrite write;

    bool Ok() const { return problem.Ok() && write.Ok(); }
};
// Checks every text first (none may be longer than a read gives back, once in the file's
// encoding), then marks the template saved, then writes the checks (the eight fields, then
// Comment, Description and NoUse), then the eight texts; stops at the first write that fails and
// returns it, leaving what was written before it.
TemplateSave SaveTemplate(const platform::IniFile& ini, const FieldTemplate& fields);

// The template as changes to a loaded file, for the command line: a single-line slot whose check
// is set and whose text is not empty gets that text, every other one is removed; Comment and
// Description stay as the file has them, whatever the template's radio choice.
SlotChanges TemplateChanges(const FieldTemplate& fields);
// The same with the texts in `encoding` (the template holds them as code page 932): a character
// the encoding cannot hold is a CannotEncode problem, and `changes` is left as it was.
TemplateProblem TemplateChanges(const FieldTemplate& fields, TextEncoding encoding,
                                SlotChanges& changes);
