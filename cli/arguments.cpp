/*
 * Reads the words after the program name from left to right into an Arguments, then checks the
 * options against each other once all of them are known. The first word picks the command; each
 * later word is a file name or an option whose value may follow an "=" or be the next word. The
 * position is passed by reference, so that taking a value moves the reading on as well. The
 * parsing steps return a bool and chain with &&: false means that error_ holds the message and the
 * parse stops, so one error is reported. Help or version ends the reading early and skips the
 * checks.
 */
#include "cli/arguments.h"

#include <utility>

#include "cli/keyword_names.h"

namespace cli {
namespace {

// Shared by both spellings of an option: no next word at the end of the line and, except for
// --encoding, an empty value as in "--from=".
constexpr const char* kJsonMissing = "--json needs TEXTS.json (- for standard input)";
constexpr const char* kFromMissing = "--from needs SOURCE.png";
constexpr const char* kFromAllMissing = "--from-all needs SOURCE.png";
constexpr const char* kKeepMissing = "--keep needs KEYWORD";
constexpr const char* kRemoveMissing = "--remove needs KEYWORD";
constexpr const char* kRemoveChunkMissing = "--remove-chunk needs TYPE";
constexpr const char* kEncodingMissing = "--encoding needs NAME";

// Only Allowed asks for this, after a command has been read, so Show and Set are the two that can
// arrive.
const char* CommandName(Command command) {
    return command == Command::Show ? "show" : "set";
}

class Parser {
  public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    ParseResult Run() {
        // CheckFiles answers through error_, so its bool is not needed here. After a usage error
        // the arguments hold what was read up to it.
        if (Parse() && !finished_) CheckFiles();
        return {std::move(arguments_), std::move(error_)};
    }

  private:
    bool Parse() {
        if (args_.empty()) return Fail("missing command");
        std::size_t index = 0;
        if (!ParseCommand(index)) return false;
        bool optionsEnded = false;
        // Starts past the command word. The step to the next word also passes a value that
        // ParseOption has taken, since that leaves index on the value itself.
        for (++index; index < args_.size() && !finished_; ++index) {
            const std::string& word = args_[index];
            // After "--" every word is a file: in set -- --strip -- the words "--strip" and the
            // second "--" are both file names.
            if (optionsEnded || !IsOption(word)) {
                arguments_.files.push_back(word);
            } else if (word == "--") {
                optionsEnded = true;
            } else if (!ParseOption(index)) {
                return false;
            }
        }
        return true;
    }

    // set --json names its files in the JSON, and the texts of each; files named beside it
    // restrict it to those. --from and --template each give all ten texts' starting point, so
    // only one of them can.
    bool CheckFiles() {
        if (arguments_.useTemplate && !arguments_.from.empty())
            return Fail("--template cannot be combined with --from");
        // An --encoding that was given may still be the automatic choice, which names no single
        // encoding to write the texts in, so encodingNamed alone is not enough.
        if (arguments_.recode && !arguments_.itxt &&
            (!arguments_.encodingNamed || arguments_.encoding.automatic))
            return Fail("--recode needs --itxt or --encoding NAME (not auto)");
        // The two ways out for content credentials exclude each other.
        if (arguments_.removal.credentials && arguments_.breakCredentials)
            return Fail("--remove-credentials cannot be combined with --break-credentials");
        // Tested here and not while reading --keep, because --strip may come later on the line.
        if (!arguments_.removal.keep.empty() && !arguments_.removal.strip)
            return Fail("--keep needs --strip");
        if (const auto both = KeptAndRemoved(arguments_.removal))
            return Fail("--keep " + *both +
                        " cannot be combined with --remove of the same keyword");
        if (!arguments_.fromAll.empty() && !CheckFromAll()) return false;
        // Without JSON input at least one file must be named. This return also ends the checks for
        // show, which can never set jsonInput.
        if (arguments_.jsonInput.empty()) return !arguments_.files.empty() || Fail("missing FILE");
        if (!arguments_.assignments.empty() || !arguments_.from.empty() || arguments_.useTemplate ||
            !arguments_.fromAll.empty())
            return Fail("--json cannot be combined with --set, --from, --from-all or --template");
        return true;
    }

    // --from-all gives every text as SOURCE holds it: nothing may say otherwise but --set.
    bool CheckFromAll() {
        if (arguments_.useTemplate || !arguments_.from.empty())
            return Fail("--from-all cannot be combined with --from or --template");
        if (!arguments_.removal.keywords.empty() || !arguments_.removal.keep.empty())
            return Fail(
                "--from-all cannot be combined with --remove or --keep (--set KEYWORD= leaves a "
                "keyword out)");
        if (arguments_.recode || arguments_.itxt)
            return Fail("--from-all cannot be combined with --recode or --itxt");
        return true;
    }

    // "-" alone is a file name, as most tools treat it.
    static bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

    bool ParseCommand(std::size_t& index) {
        const std::string& word = args_[index];
        if (word == "show") return Begin(Command::Show);
        if (word == "set") return Begin(Command::Set);
        // No command has been read at this point, so ParseOption lets help and version through and
        // refuses any other option as unknown.
        if (IsOption(word)) return ParseOption(index) && (finished_ || Fail("missing command"));
        return Fail("unknown command '" + word + "'");
    }

    // May take the next word as the option's value, moving `index` past it.
    bool ParseOption(std::size_t& index) {
        const std::string& word = args_[index];
        if (word == "--help" || word == "-h") return Finish(Command::Help);
        if (word == "--version") return Finish(Command::Version);
        // From here on the command is Show or Set, which the tests of --json and Allowed rely on.
        if (!hasCommand_) return Fail("unknown option '" + word + "'");
        // For set, --json takes a file name; for show it is a flag, stored further down. The set
        // forms are tested first, as the flag's branch matches the same word and would refuse it.
        if (word == "--json" && arguments_.command == Command::Set)
            return TakeValue(index, "--json", kJsonMissing, arguments_.jsonInput);
        // With show, --json=x passes this by and reaches the test for flags near the end, which
        // answers that --json takes no value.
        if (word.compare(0, 7, "--json=") == 0 && arguments_.command == Command::Set)
            return StoreValue(word.substr(7), "--json", kJsonMissing, arguments_.jsonInput);
        if (word == "--json") return Allowed(Command::Show, word) && Store(arguments_.json, true);
        if (word == "--all") return Allowed(Command::Show, word) && Store(arguments_.all, true);
        if (word == "--from")
            return Allowed(Command::Set, word) &&
                   TakeValue(index, "--from", kFromMissing, arguments_.from);
        // The compared prefix includes the "=", so --from-all=x does not match: its seventh
        // character is "-". Allowed gets the bare name so that its message leaves the value out.
        if (word.compare(0, 7, "--from=") == 0)
            return Allowed(Command::Set, "--from") &&
                   StoreValue(word.substr(7), "--from", kFromMissing, arguments_.from);
        if (word == "--from-all")
            return Allowed(Command::Set, word) &&
                   TakeValue(index, "--from-all", kFromAllMissing, arguments_.fromAll);
        if (word.compare(0, 11, "--from-all=") == 0)
            return Allowed(Command::Set, "--from-all") &&
                   StoreValue(word.substr(11), "--from-all", kFromAllMissing, arguments_.fromAll);
        if (word == "--keep") {
            if (!Allowed(Command::Set, word)) return false;
            if (index + 1 >= args_.size()) return Fail(kKeepMissing);
            return StoreKeep(args_[++index]);
        }
        if (word.compare(0, 7, "--keep=") == 0)
            return Allowed(Command::Set, "--keep") && StoreKeep(word.substr(7));
        if (word == "--template")
            return Allowed(Command::Set, word) && Store(arguments_.useTemplate, true);
        if (word == "--no-backup")
            return Allowed(Command::Set, word) && Store(arguments_.backup, false);
        if (word == "--keep-time")
            return Allowed(Command::Set, word) && Store(arguments_.keepTime, true);
        if (word == "--itxt") return Allowed(Command::Set, word) && Store(arguments_.itxt, true);
        if (word == "--recode")
            return Allowed(Command::Set, word) && Store(arguments_.recode, true);
        if (word == "--strip")
            return Allowed(Command::Set, word) && Store(arguments_.removal.strip, true);
        if (word == "--remove-credentials")
            return Allowed(Command::Set, word) && Store(arguments_.removal.credentials, true);
        if (word == "--break-credentials")
            return Allowed(Command::Set, word) && Store(arguments_.breakCredentials, true);
        if (word == "--remove") return Allowed(Command::Set, word) && TakeRemoval(index);
        if (word.compare(0, 9, "--remove=") == 0)
            return Allowed(Command::Set, "--remove") && StoreRemoval(word.substr(9));
        if (word == "--remove-chunk") {
            if (!Allowed(Command::Set, word)) return false;
            if (index + 1 >= args_.size()) return Fail(kRemoveChunkMissing);
            return StoreChunkRemoval(args_[++index]);
        }
        if (word.compare(0, 15, "--remove-chunk=") == 0)
            return Allowed(Command::Set, "--remove-chunk") && StoreChunkRemoval(word.substr(15));
        // No test of the command: the encoding applies to show and set alike.
        if (word == "--encoding") {
            if (index + 1 >= args_.size()) return Fail(kEncodingMissing);
            return StoreEncoding(args_[++index]);
        }
        if (word.compare(0, 11, "--encoding=") == 0) return StoreEncoding(word.substr(11));
        if (word == "--set") {
            if (!Allowed(Command::Set, word)) return false;
            if (index + 1 >= args_.size()) return Fail("--set needs KEYWORD=TEXT");
            return ParseAssignment(args_[++index]);
        }
        // Everything after the first "=" goes on whole: --set=A=b=c gives the form A=b=c, from
        // which ParseAssignment takes keyword A and text b=c.
        if (word.compare(0, 6, "--set=") == 0)
            return Allowed(Command::Set, "--set") && ParseAssignment(word.substr(6));
        // Reached when no branch above took the word: --strip=yes has its "=" at position 7 and is
        // refused with the name --strip, while --foo=1 falls through to the unknown option.
        if (const std::size_t equals = word.find('='); equals != std::string::npos && IsFlag(word))
            return Fail("option " + word.substr(0, equals) + " takes no value");
        return Fail("unknown option '" + word + "'");
    }

    // An option that is only present or not (show's --json is one, set's takes a file).
    static bool IsFlag(const std::string& word) {
        const std::string name = word.substr(0, word.find('='));
        // Must list the same flags as ParseOption; one left out would still work bare, but be
        // called unknown when written with a value.
        for (const char* flag :
             {"--json", "--all", "--template", "--no-backup", "--keep-time", "--strip", "--itxt",
              "--recode", "--remove-credentials", "--break-credentials"})
            if (name == flag) return true;
        return false;
    }

    // Splits at the first "=", so a text may hold more of them or be empty, but a keyword cannot
    // contain one.
    bool ParseAssignment(const std::string& form) {
        const std::size_t equals = form.find('=');
        if (equals == std::string::npos)
            return Fail("--set '" + form + "' is not of the form KEYWORD=TEXT");
        const std::string keyword = form.substr(0, equals);
        const int slot = SlotOfTypedKeyword(keyword);
        if (slot < 0) {
            const std::string fault = KeywordFaultOf(keyword);
            if (!fault.empty()) return Fail("--set '" + form + "': " + fault);
        }
        // The typed keyword is kept only when there is no slot for it; with a slot the string
        // stays empty. Repeated keywords are all appended, in the order typed.
        arguments_.assignments.push_back(
            {slot, slot < 0 ? keyword : std::string(), form.substr(equals + 1)});
        return true;
    }

    bool StoreKeep(const std::string& keyword) {
        if (keyword.empty()) return Fail(kKeepMissing);
        arguments_.removal.keep.push_back(keyword);
        return true;
    }

    bool TakeRemoval(std::size_t& index) {
        if (index + 1 >= args_.size()) return Fail(kRemoveMissing);
        return StoreRemoval(args_[++index]);
    }
    // An empty keyword names no chunk.
    bool StoreRemoval(const std::string& keyword) {
        if (keyword.empty()) return Fail(kRemoveMissing);
        arguments_.removal.keywords.push_back(keyword);
        return true;
    }
    bool StoreChunkRemoval(const std::string& type) {
        if (type.empty()) return Fail(kRemoveChunkMissing);
        // Only a removable type is recorded; the other answers each get a message that says why,
        // so a wrong type already fails as a usage error.
        switch (RemovableType(type)) {
            case TypeRemoval::Removable:
                arguments_.removal.chunkTypes.push_back(type);
                return true;
            case TypeRemoval::NotAType:
                return Fail("--remove-chunk '" + type + "': a chunk type is four letters");
            case TypeRemoval::Critical:
                return Fail("--remove-chunk '" + type +
                            "': a chunk whose type starts with a capital letter is needed to "
                            "draw the image and cannot be removed");
            case TypeRemoval::Text:
                return Fail("--remove-chunk '" + type +
                            "': texts are removed with --remove KEYWORD, or all with --strip");
        }
        return false;
    }
    bool StoreEncoding(const std::string& name) {
        arguments_.encodingNamed = true;
        if (ParseEncodingChoice(name, arguments_.encoding)) return true;
        return Fail("unknown encoding '" + name + "' (known: " + EncodingChoiceList() + ")");
    }

    // Comes before the storing call in a && chain, so an option for the other command changes
    // nothing.
    bool Allowed(Command command, const std::string& option) {
        if (arguments_.command == command) return true;
        return Fail("option " + option + " does not apply to " + CommandName(arguments_.command));
    }
    static bool Store(bool& flag, bool value) {
        flag = value;
        return true;
    }
    // The option's value is the next word, whatever it is ("-" included).
    bool TakeValue(std::size_t& index, const char* option, const char* missing,
                   std::string& field) {
        if (index + 1 >= args_.size()) return Fail(missing);
        return StoreValue(args_[++index], option, missing, field);
    }
    // Each names the one file that all texts come from: a second would leave one unused.
    bool StoreValue(const std::string& value, const char* option, const char* missing,
                    std::string& field) {
        if (value.empty()) return Fail(missing);
        // An empty field means not given yet, which holds because empty values are turned away
        // just above.
        if (!field.empty()) return Fail(std::string(option) + " given twice");
        field = value;
        return true;
    }
    // hasCommand_ is needed beside the command, whose default, Help, cannot tell that none was
    // read.
    bool Begin(Command command) {
        arguments_.command = command;
        hasCommand_ = true;
        return true;
    }
    // Help and version end the parse: nothing else on the line matters then.
    bool Finish(Command command) {
        // Replaces a command already read: set a.png --help --bogus gives Help and --bogus is
        // never looked at, whereas set --bogus --help fails at --bogus.
        arguments_.command = command;
        finished_ = true;
        return true;
    }
    bool Fail(std::string text) {
        error_ = std::move(text);
        return false;
    }

    // A reference, not a copy: the vector must outlive the parser, as it does in ParseArguments.
    const std::vector<std::string>& args_;
    Arguments arguments_;
    std::string error_;
    bool hasCommand_ = false;
    bool finished_ = false;
};

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& args) {
    return Parser(args).Run();
}

}  // namespace cli
