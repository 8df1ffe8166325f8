// The command line parsed into a plain description of the work; no file is touched here.
#pragma once

#include <string>
#include <vector>

#include "texts/encoding_choice.h"
#include "texts/text_encoding.h"
#include "texts/text_removal.h"

namespace cli {

enum class Command { Help, Version, Show, Set };

// One --set: the keyword's slot, or for a keyword outside the ten that keyword as typed (UTF-8,
// checked by CheckKeyword), and the text as typed (UTF-8, LF line ends).
struct Assignment {
    int slot = -1;
    std::string keyword;  // when slot is -1
    std::string text;
};

struct Arguments {
    Command command = Command::Help;
    bool json = false;                    // show
    bool all = false;                     // show: every text chunk, not only the ten keywords
    bool backup = true;                   // set
    bool keepTime = false;                // set: each saved file keeps its modification time
    std::vector<Assignment> assignments;  // set, in command-line order
    std::string from;                     // set: the file whose ten texts every FILE takes
    std::string fromAll;    // set: the file whose every text chunk every FILE takes, byte for byte
    std::string jsonInput;  // set: the JSON naming files and texts; "-": stdin
    bool useTemplate = false;  // set: the field template of the settings file
    TextRemoval removal;       // set: --remove, --remove-chunk, --remove-credentials, --strip and
                               // its --keep, done before the texts are set
    bool breakCredentials = false;  // set: a file's content credentials are kept though broken
    // Of the ten keywords' texts: each read in its own (auto), or all in the one named, which new
    // texts are also written in.
    EncodingChoice encoding = kDefaultChoice;
    bool encodingNamed = false;  // --encoding named one
    bool itxt = false;           // set: edited texts as a Latin-1 tEXt or a UTF-8 iTXt
    bool recode = false;         // set: every present text written anew in the chosen form
    std::vector<std::string> files;
};

// The arguments, or for a usage error a one-line text saying what is wrong.
struct ParseResult {
    Arguments arguments;
    std::string error;
};

// `args` are the words after the program name.
ParseResult ParseArguments(const std::vector<std::string>& args);

}  // namespace cli
