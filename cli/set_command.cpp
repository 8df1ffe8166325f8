#include "cli/set_command.h"

#include <string>
#include <utility>
#include <vector>

#include "cli/exit_status.h"
#include "cli/failure_report.h"
#include "cli/interrupt_guard.h"
#include "cli/json_input.h"
#include "cli/keyword_names.h"
#include "cli/named_files.h"
#include "cli/saved_template.h"
#include "cli/text_display.h"
#include "editing/edit_files.h"
#include "editing/edit_sources.h"
#include "platform/utf8.h"
#include "reasons/metadata_text.h"
#include "reasons/reason_text.h"
#include "texts/copied_texts.h"
#include "texts/stored_text.h"
#include "texts/text_nul.h"

namespace cli {
namespace {

// Later assignments of a slot replace earlier ones before anything is encoded, so a value
// that is overridden cannot fail the run.
TypedTexts ResolveAssignments(const std::vector<Assignment>& assignments) {
    TypedTexts texts;
    for (const Assignment& assignment : assignments)
        if (assignment.slot >= 0) texts[assignment.slot] = platform::utf8::ToUtf16(assignment.text);
    return texts;
}

// The --set of keywords outside the ten, in command-line order (the last of a keyword wins). A
// typed CR LF is stored as LF, as for the ten.
std::vector<OtherTextEdit> OtherAssignments(const std::vector<Assignment>& assignments) {
    std::vector<OtherTextEdit> edits;
    for (const Assignment& assignment : assignments)
        if (assignment.slot < 0)
            edits.push_back({platform::utf8::ToUtf16(assignment.keyword),
                             StoredText(platform::utf8::ToUtf16(assignment.text))});
    return edits;
}

// What a typed text is checked in before any file is read: the encoding named, or UTF-8 where
// each text's own encoding is known only once its file is (auto, --itxt); the save checks it
// again in the encoding the text is written in.
TextEncoding TypedIn(const Arguments& arguments) {
    return arguments.encoding.automatic || arguments.itxt ? TextEncoding::Utf8
                                                          : arguments.encoding.named;
}

// The rules a save of each file follows, as far as they are known before any file is read.
WriteRules RulesOf(const Arguments& arguments) {
    WriteRules rules;
    rules.choice = arguments.encoding;
    rules.bytesIn = TypedIn(arguments);
    rules.standard = arguments.itxt;
    rules.recode = arguments.recode;
    return rules;
}

// The typed values as changes; false, with the offending keyword and character reported, when
// one cannot be stored.
bool SetValues(const Arguments& arguments, SlotChanges& changes) {
    const TextEncoding encoding = TypedIn(arguments);
    const EncodedEdit bad =
        SetTypedTexts(ResolveAssignments(arguments.assignments), encoding, changes);
    if (bad.ok) return true;
    ReportError("quillet-cli: " + std::string(KeywordTable[bad.slot]) + ": \"" +
                CharacterUtf8(bad.badChar) + "\" cannot be stored in a PNG text (" +
                EncodingLabel(encoding) + ")");
    return false;
}

bool CopyFrom(const Arguments& arguments, const std::string& source, SlotChanges& changes) {
    const Outcome copied = CopyTexts(source, arguments.encoding, changes);
    if (copied.Ok()) return true;
    ReportFailure(source, copied);
    ReportError("quillet-cli: --from " + source +
                ": the texts to copy could not be read; no file was changed");
    return false;
}

// A SOURCE text that holds a NUL (left by an older writer) is refused, unless a --set gives
// that keyword another text.
bool CheckCopiedTexts(const std::string& source, const SlotChanges& changes) {
    const int slot = SlotSetWithNul(changes);
    if (slot < 0) return true;
    ReportError("quillet-cli: --from " + source + ": " + KeywordTable[slot] +
                ": the text holds the character U+0000, which a PNG text cannot hold; set " +
                KeywordTable[slot] + " with --set; no file was changed");
    return false;
}

// A --set keyword outside the ten that looks like a slip for one of them is written as typed,
// and said so once.
void NoteNearKeywords(const std::vector<Assignment>& assignments) {
    for (const Assignment& assignment : assignments) {
        if (assignment.slot >= 0) continue;
        const std::string near = NearKeyword(assignment.keyword);
        if (!near.empty())
            ReportError("quillet-cli: note: --set " + assignment.keyword +
                        ": not one of the ten keywords (" + near +
                        "?); written as a text of its own");
    }
}

bool CopyAllFrom(const std::string& source, CopiedTexts& copied) {
    const Outcome read = CopyAllTexts(source, copied);
    if (read.Ok()) return true;
    ReportFailure(source, read);
    ReportError("quillet-cli: --from-all " + source +
                ": the texts to copy could not be read; no file was changed");
    return false;
}

// The same changes for every FILE: SOURCE's texts or the saved template's, then the --set
// values over them. `copied` holds what --from-all copies.
bool EditFromArguments(const Arguments& arguments, EditOptions& options, CopiedTexts& copied) {
    if (!arguments.fromAll.empty()) {
        if (!CopyAllFrom(arguments.fromAll, copied)) return false;
        options.copiedTexts = &copied;
        options.source = EditOptions::Source::CopiedTexts;
    }
    NoteNearKeywords(arguments.assignments);
    SlotChanges changes;
    if (!arguments.from.empty() && !CopyFrom(arguments, arguments.from, changes)) return false;
    if (arguments.useTemplate && !UseSavedTemplate(arguments.encoding.named, changes)) return false;
    if (!SetValues(arguments, changes)) return false;
    if (!arguments.from.empty() && !CheckCopiedTexts(arguments.from, changes)) return false;
    options.files = arguments.files;
    options.changes.push_back(std::move(changes));
    options.otherTexts.push_back(OtherAssignments(arguments.assignments));
    if (arguments.useTemplate) options.source = EditOptions::Source::Template;
    if (!arguments.from.empty()) options.source = EditOptions::Source::CopiedTexts;
    return true;
}

// The files and the changes of each, as the JSON names them; refused whole, with the place
// of the fault, before any file is written.
bool EditFromJson(const Arguments& arguments, EditOptions& options) {
    JsonEdits parsed;
    if (!ReadJsonEdits(arguments.jsonInput, parsed, TypedIn(arguments))) return false;
    if (parsed.error.empty() && !arguments.files.empty()) {
        std::vector<std::string> notInJson;
        KeepNamedFiles(arguments.files, parsed.edits, notInJson);
        for (const std::string& file : notInJson)
            ReportError(file + ": warning: not named in " + InputName(arguments.jsonInput) +
                        "; left as it is");
    }
    if (parsed.error.empty()) parsed.error = FindFileNamedTwice(parsed.edits);
    if (parsed.error.empty()) parsed.error = FindTextNotStorable(parsed.edits, RulesOf(arguments));
    if (!parsed.error.empty()) {
        ReportError("quillet-cli: " + InputName(arguments.jsonInput) + ": " + parsed.error);
        return false;
    }
    for (JsonEdit& edit : parsed.edits) {
        options.files.push_back(std::move(edit.file));
        options.changes.push_back(std::move(edit.changes));
        options.otherTexts.push_back(std::move(edit.others));
    }
    options.source = EditOptions::Source::Listed;
    return true;
}

// "--remove Parameters: no text chunk has this keyword (the file has parameters)".
// Stored keywords (Latin-1) as a person reads them, one after the other.
std::string CaseVariantList(const std::vector<std::string>& stored) {
    std::string variants;
    for (const std::string& variant : stored)
        variants += (variants.empty() ? "" : ", ") +
                    platform::utf8::ToDisplayUtf8(DecodeText(TextEncoding::Latin1, variant));
    return variants;
}

std::string Unmatched(const char* option, const UnmatchedKeyword& keyword) {
    std::string text =
        std::string(option) + " " + keyword.typed + ": no text chunk has this keyword";
    if (keyword.caseVariants.empty()) return text;
    return text + " (it has " + CaseVariantList(keyword.caseVariants) + ", in another case)";
}

// Words what the edit reports on standard error as it goes.
class SetReport : public EditProgress {
  public:
    explicit SetReport(const InterruptGuard& interrupts) : interrupts_(interrupts) {}

    bool StopRequested() const override { return interrupts_.Requested(); }

    void Waiting(const std::string& file) override {
        ReportError(file + ": waiting for another program to finish saving it");
    }

    void Checked(const FileResult& result) override {
        if (result.nulSlot >= 0) {
            ReportError(result.file + ": " + KeywordTable[result.nulSlot] + ": " + kNulRefusal);
            return;
        }
        if (result.unstorableSlot >= 0) {
            ReportError(result.file + ": " + KeywordTable[result.unstorableSlot] + ": \"" +
                        CharacterUtf8(result.unstorableChar) +
                        "\" cannot be stored in the encoding its text is written in (" +
                        EncodingLabel(result.unstorableIn) + "); the file was not changed");
            return;
        }
        if (result.credentialsRefused) {
            ReportError(result.file + ": " + DescribeCredentialsRefusal(Language::English) +
                        " (--remove-credentials removes them; --break-credentials keeps them, "
                        "knowing they will no longer verify)");
            return;
        }
        if (result.credentialsBroken && result.outcome.Ok()) {
            ReportError(result.file +
                        ": warning: its content credentials are kept, and no longer verify");
        }
        if (ReportOtherTexts(result)) return;
        if (result.outcome.Ok()) ReportRepeatedSlots(result);
        for (const UnmatchedKeyword& keyword : result.unmatchedRemovals)
            ReportError(result.file + ": note: " + Unmatched("--remove", keyword));
        for (const UnmatchedKeyword& keyword : result.unmatchedKeeps)
            ReportError(result.file + ": note: " + Unmatched("--keep", keyword));
        if (!result.unknownKept.empty()) {
            std::string types;
            for (const std::string& type : result.unknownKept)
                types += (types.empty() ? "" : ", ") + type;
            const bool one = result.unknownKept.size() == 1;
            ReportError(result.file + ": note: --strip kept " + types +
                        (one ? ", a chunk of a type it does not know; --remove-chunk " + types +
                                   " removes it"
                             : ", chunks of types it does not know; --remove-chunk TYPE "
                               "removes each"));
        }
        if (!result.outcome.Ok()) ReportFailure(result.file, result.outcome);
    }

    void Committed(const std::string& file, const Outcome& outcome) override {
        if (!outcome.Ok()) ReportFailure(file, outcome);
    }

    void CopyKept(const std::string& file, const std::string& copy) override {
        ReportError("quillet-cli: " + DescribeKeptCopy(file, copy));
    }

  private:
    // What became of the texts set under other keywords; true when one was refused, and the
    // file with it (reported).
    static bool ReportOtherTexts(const FileResult& result) {
        using Action = OtherTextResult::Action;
        for (const OtherTextResult& text : result.otherTexts) {
            const std::string where = result.file + ": " + KeywordName(text.keyword);
            if (text.action == Action::Refused) {
                ReportError(where + ": " + RefusalWords(text.refusal) +
                            "; the file was not changed");
                return true;
            }
            // What the save does is said only of a file that is being written.
            if (!result.outcome.Ok()) continue;
            if (text.kindChanged && text.kind == TextKind::iTXt)
                ReportError(where + ": warning: Latin-1 cannot hold the new text, so the " +
                            KindName(text.wasKind) + " chunk is rewritten in its place as " +
                            "a UTF-8 iTXt");
            else if (text.kindChanged)
                ReportError(where + ": warning: the new text holds bytes that are no UTF-8, " +
                            "which an iTXt cannot hold, so the iTXt chunk is rewritten in its " +
                            "place as a " + KindName(text.kind));
            if (text.action == Action::Added && !text.caseVariants.empty())
                ReportError(where + ": note: added as a new keyword; the file holds " +
                            CaseVariantList(text.caseVariants) + ", in another case");
            if (text.copiesDropped > 0 && text.action == Action::Rewritten)
                ReportError(where + ": note: it stood in " +
                            std::to_string(text.copiesDropped + 1) +
                            " chunks; the first is rewritten, the others removed");
        }
        return false;
    }

    // Of the ten, each written that stood in more than one tEXt chunk, worded as a text under
    // another keyword is.
    static void ReportRepeatedSlots(const FileResult& result) {
        for (const RepeatedSlot& repeated : result.repeatedSlots)
            ReportError(result.file + ": " + KeywordTable[repeated.slot] + ": note: it stood in " +
                        std::to_string(repeated.chunks) +
                        (repeated.rewritten
                             ? " chunks; the first is rewritten, the others removed"
                             : " tEXt chunks; the first is kept, the others removed"));
    }

    static std::string KeywordName(const std::u16string& keyword) {
        return platform::utf8::ToDisplayUtf8(keyword);
    }

    static std::string RefusalWords(OtherTextResult::Refusal refusal) {
        using Refusal = OtherTextResult::Refusal;
        switch (refusal) {
            case Refusal::None:
                return std::string();
            case Refusal::BadKeyword:
                return "not a keyword a PNG text may have";
            case Refusal::TenKeyword:
                return "one of the ten keywords";
            case Refusal::HoldsNul:
                return "a PNG text cannot hold the character U+0000";
            case Refusal::TooLarge:
                return "the text is too long for a PNG chunk";
            case Refusal::NoMemory:
                return "there was not enough memory to write the text";
            case Refusal::Unstorable:
                return "the text holds half a UTF-16 surrogate pair, which no PNG text can hold";
            case Refusal::BytesBesideCharacters:
                return "the text holds bytes given as \\xNN beside characters Latin-1 does not "
                       "hold as they are: an iTXt holds UTF-8 only, and a tEXt would read as "
                       "another text";
        }
        return std::string();
    }

    const InterruptGuard& interrupts_;
};

// What an interrupted run leaves: the files before it are saved, the rest are not.
void ReportInterrupted(const EditSummary& summary) {
    std::string text = "quillet-cli: interrupted: " + std::to_string(summary.saved) +
                       (summary.saved == 1 ? " file saved" : " files saved");
    if (!summary.firstNotSaved.empty())
        text += "; not saved: " + summary.firstNotSaved + " and the files after it";
    ReportError(text);
}

}  // namespace

int RunSet(const Arguments& arguments) {
    EditOptions options;
    options.removal = arguments.removal;
    options.encoding = arguments.encoding.named;
    options.automaticEncoding = arguments.encoding.automatic;
    options.standardForm = arguments.itxt;
    options.recode = arguments.recode;
    options.backup = arguments.backup;
    options.keepTimes = arguments.keepTime;
    options.breakCredentials = arguments.breakCredentials;
    CopiedTexts copied;
    const bool ready = arguments.jsonInput.empty() ? EditFromArguments(arguments, options, copied)
                                                   : EditFromJson(arguments, options);
    if (!ready) return kExitUsage;
    const InterruptGuard interrupts;  // outlives the edit: its staged files go before a signal acts
    SetReport report(interrupts);
    const EditSummary summary = EditFiles(options, report);
    if (summary.stopped) ReportInterrupted(summary);
    for (const std::string& typed : summary.removalsMatchedNowhere)
        ReportError("quillet-cli: --remove " + typed +
                    ": no file has a text chunk with this keyword");
    const bool missed = !summary.removalsMatchedNowhere.empty();
    return summary.failed || missed ? kExitFailure : kExitSuccess;
}

}  // namespace cli
