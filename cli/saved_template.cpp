/*
 * Fetches the saved template's changes for a run and turns each way that can fail into one error
 * line and a false result. The reading is done by ReadSavedTemplate; the code here only picks the
 * words for its status and, for an unusable text, for the problem it describes.
 */
#include "cli/saved_template.h"

#include <cstdio>
#include <string>

#include "cli/failure_report.h"
#include "png/keyword_table.h"
#include "settings/saved_template.h"

namespace cli {
namespace {

// Where the window saves the template.
constexpr const char* kSaveAs = "File > Save as Template";

// The result is always false, so a caller can report and fail in one return statement.
bool Refuse(const std::string& why) {
    ReportError("quillet-cli: --template: " + why + "; no file was changed");
    return false;
}

// Pads to at least four digits: 0x41 gives U+0041, 0x1F600 gives U+1F600. Even eight digits fit
// the buffer, with the prefix and the ending NUL.
std::string CodePoint(char32_t character) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

// Why the template's text cannot be used, in words.
std::string DescribeProblem(const TemplateProblem& problem, const std::string& path,
                            TextEncoding encoding) {
    const std::string text =
        std::string("the template's ") + KeywordTable[problem.field] + " in " + path;
    switch (problem.kind) {
        case TemplateProblem::Kind::NotUtf8:
            return text + " is not UTF-8, though the file starts with a UTF-8 byte-order mark";
        case TemplateProblem::Kind::Nul:
            return text + " holds U+0000, which a PNG text cannot hold";
        case TemplateProblem::Kind::CannotEncode:
            return text + " holds " + CodePoint(problem.character) + ", which " +
                   EncodingLabel(encoding) + " cannot hold";
        // These kinds have no wording of their own and fall to the general sentence after the
        // switch.
        case TemplateProblem::Kind::TooLong:
        case TemplateProblem::Kind::None:
            break;
    }
    return text + " cannot be used";
}

}  // namespace

bool UseSavedTemplate(TextEncoding encoding, SlotChanges& changes) {
    const SavedTemplate saved = ReadSavedTemplate(encoding, changes);
    switch (saved.status) {
        case SavedTemplate::Status::Ok:
            return true;
        case SavedTemplate::Status::NoSettingsPath:
            return Refuse("no settings file: neither XDG_CONFIG_HOME nor a home folder is known");
        case SavedTemplate::Status::NoSettingsFile:
            return Refuse("there is no settings file " + saved.path +
                          " (save a template in quillet with " + kSaveAs + ")");
        case SavedTemplate::Status::NoTemplate:
            return Refuse("no field template is saved in " + saved.path +
                          " (save one in quillet with " + kSaveAs + ")");
        // Only this status carries a problem to describe, which is done after the switch.
        case SavedTemplate::Status::Unusable:
            break;
    }
    // The encoding named in the message is the one reported with the problem, not the `encoding`
    // argument.
    return Refuse(DescribeProblem(saved.problem, saved.path, saved.problemEncoding));
}

}  // namespace cli
