#include "cli/usage.h"

#include "png/keyword_table.h"

namespace cli {
namespace {

// Built from the table so that the help never lists a keyword the program does not know.
std::string KeywordLines() {
    constexpr int kPerLine = 5;
    std::string lines;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        lines += slot % kPerLine == 0 ? "  " : " ";
        lines += KeywordTable[slot];
        const bool last = slot + 1 == kSlotCount;
        lines += last ? "\n" : (slot % kPerLine == kPerLine - 1 ? ",\n" : ",");
    }
    return lines;
}

}  // namespace

std::string Synopsis() {
    return "Usage: quillet-cli show [--json] FILE...\n"
           "       quillet-cli set [--set KEYWORD=TEXT]... [--no-backup] FILE...\n"
           "       quillet-cli --help | --version\n";
}

std::string UsageText() {
    return Synopsis() +
           "\n"
           "Shows and changes the tEXt texts of PNG files under the keywords\n" +
           KeywordLines() +
           "Texts are stored in code page 932 (Shift_JIS) and shown as UTF-8.\n"
           "\n"
           "show                 Print each file's image summary and its texts; a byte that\n"
           "                     does not decode is shown as \\xNN.\n"
           "  --json             Print one JSON array instead, an object per file with\n"
           "                     \"file\", \"result\", \"info\", \"texts\" and\n"
           "                     \"otherTextChunks\" (keywords also in zTXt or iTXt chunks).\n"
           "set                  Replace texts in each file in place; every other chunk and\n"
           "                     every text not named is kept.\n"
           "  --set KEYWORD=TEXT Set the keyword's text (keywords as listed above, with\n"
           "                     their case and spaces). The last --set of a keyword wins;\n"
           "                     an empty TEXT removes the keyword. A TEXT that is not\n"
           "                     UTF-8, or has a character code page 932 cannot store, is\n"
           "                     refused before any file is written. --set=KEYWORD=TEXT\n"
           "                     works too.\n"
           "                     Without any --set the files are rewritten as they are.\n"
           "  --no-backup        Keep no backup. By default the old file is kept as its\n"
           "                     name with the last character replaced by _ (photo.png ->\n"
           "                     photo.pn_), so a name ending in _ needs --no-backup.\n"
           "--                   Everything after it is a FILE.\n"
           "\n"
           "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.\n";
}

}  // namespace cli
