/*
 * Builds the command-line help as plain strings and prints nothing itself, so the caller picks the
 * stream and the exit status. The full help is assembled in one expression: the synopsis first,
 * then the keyword rows generated from the table, then fixed prose with the inflate limit set into
 * it. Only the keyword rows and that limit are computed; the rest is literal text that has to be
 * edited by hand when an option or its behaviour changes. There is no shared state and no required
 * order of calls, since each call builds its string anew.
 */
#include "cli/usage.h"

#include "png/inflate.h"
#include "png/keyword_table.h"
#include "texts/text_encoding.h"

namespace cli {
namespace {

// Built from the table so that the help never lists a keyword the program does not know.
std::string KeywordLines() {
    // Used both for the indent at the start of a row and for the break at its end, so the two stay
    // in step when the row length changes. With ten keywords, five to a row gives two full rows.
    constexpr int kPerLine = 5;
    std::string lines;
    // Slot order is the order shown. For ten keywords A to J the loop yields "  A, B, C, D, E,"
    // and then "  F, G, H, I, J", each followed by a line end.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The space goes before a keyword, not after the comma of the one before it, so a row that
        // ends in a comma has no trailing blank. Slots 0 and 5 open a row and get the two-space
        // indent; slots 1 to 4 and 6 to 9 get the single separating space.
        lines += slot % kPerLine == 0 ? "  " : " ";
        lines += KeywordTable[slot];
        // Taken from the table's size and not from the position in the row, so a last row that is
        // only partly filled is closed properly too: with seven keywords, slot 6 would end the
        // list in the middle of its row.
        const bool last = slot + 1 == kSlotCount;
        // The test for the last keyword has to come first. With ten keywords slot 9 is both the
        // last and the end of a row (9 % 5 is 4), and the row test alone would leave a comma after
        // the final keyword. Slot 4 is only the end of a row and gets a comma and a line end; slot
        // 3 gets a bare comma, and the next pass adds the space.
        lines += last ? "\n" : (slot % kPerLine == kPerLine - 1 ? ",\n" : ",");
    }
    // Ends in a line end whenever the table has an entry, so the sentence that UsageText puts
    // after it starts on a line of its own without adding one.
    return lines;
}

}  // namespace

// The short form of the help, kept apart from UsageText so that it can also be had alone. It ends
// in exactly one line end; UsageText relies on that when it adds one more to make a blank line.
std::string Synopsis() {
    // The compiler joins these adjacent literals, so a source line is a printed line only where it
    // ends in \n: the piece with --from and the one with --template print as one line. The seven
    // leading spaces match the width of "Usage: ", and the 23 on continuation lines put the
    // options under the first one after "quillet-cli set ". The two set forms are listed
    // separately because with --json the files come from the JSON, not from FILE arguments.
    return "Usage: quillet-cli show [--all] [--json] [--encoding NAME] FILE...\n"
           "       quillet-cli set [--strip] [--remove KEYWORD]... [--from SOURCE.png | "
           "--template]\n"
           "                       [--set KEYWORD=TEXT]... [--encoding NAME] [--itxt]\n"
           "                       [--recode] [--no-backup] [--keep-time] FILE...\n"
           "       quillet-cli set --json TEXTS.json|- [--strip] [--remove KEYWORD]...\n"
           "                       [--encoding NAME] [--itxt] [--recode] [--no-backup]\n"
           "                       [--keep-time]\n"
           "       quillet-cli --help | --version\n";
}

// The full help, ending in a line end. Descriptions start after 21 characters, the option name and
// its padding included, and are wrapped by hand, so a longer option name or a reworded sentence
// means realigning its lines. The word "ten" and the ranges such as Title to Source are literal: a
// change to the keyword table alters the generated rows but not these sentences.
std::string UsageText() {
    // Synopsis returns a std::string, which makes each + in the chain a string concatenation; two
    // bare literals could not be added. Backslashes meant for the reader are doubled, because a
    // single one before xNN would start a hex escape in the literal. The shift by 20 turns the
    // inflate limit from bytes into whole MiB, dropping any remainder: 3145728 would print as 3,
    // and a limit under 1048576 as 0. Taking it from the constant keeps the number in step with
    // the header that defines it.
    return Synopsis() +
           "\n"
           "Shows and changes the texts of PNG files under the keywords\n" +
           KeywordLines() +
           "Keywords may be typed in any case, Creation Time also without its space.\n"
           "Texts are read from whichever text chunk holds them: an iTXt (UTF-8) first,\n"
           "else the tEXt, else the zTXt, the first of its kind, and shown as UTF-8.\n"
           "An edited text is written back as it was read (an iTXt as an iTXt, a tEXt or\n"
           "zTXt text as a tEXt in its encoding), a new one as a code page 932 (Shift_JIS)\n"
           "tEXt, unless --itxt or --encoding says otherwise. An edited keyword ends in one\n"
           "chunk: its other tEXt, zTXt and iTXt copies go; a removed one goes from every\n"
           "kind; a keyword not changed keeps all its chunks byte for byte.\n"
           "\n"
           "show                 Print each file's image summary and its texts; a byte that\n"
           "                     does not decode is shown as \\xNN, and a backslash that\n"
           "                     would read as such an escape as \\x5C. A Note: line names\n"
           "                     a text read from a zTXt or iTXt chunk or in an encoding of\n"
           "                     its own, a keyword with another copy whose text differs\n"
           "                     (or cannot be read), one in more than one tEXt chunk (the\n"
           "                     first is shown and kept), and one whose text looks like\n"
           "                     another encoding than the one --encoding names.\n"
           "  --json             Print one JSON array instead, an object per file with\n"
           "                     \"file\", \"result\", \"info\", \"texts\",\n"
           "                     \"otherTextChunks\" (keywords also in zTXt or iTXt chunks)\n"
           "                     \"repeatedTextChunks\" (in more than one tEXt chunk), and\n"
           "                     where they have entries \"readFrom\" (keyword to the kind\n"
           "                     of a text not read from a tEXt), \"encodings\" (keyword to\n"
           "                     the encoding of a text not read in the one named),\n"
           "                     \"copiesDiffer\" (keywords) and \"looksLike\" (keyword to\n"
           "                     encoding, where a text looks like another encoding).\n"
           "  --all              Print every tEXt, zTXt and iTXt chunk in file order instead\n"
           "                     of the ten texts: kind, keyword, an iTXt's language and\n"
           "                     translated keyword, and the text (the ten keywords' tEXt\n"
           "                     texts in their encoding, other tEXt and zTXt texts as\n"
           "                     Latin-1, or in the encoding of the ten where only that\n"
           "                     reads them, iTXt texts as UTF-8), inflated where\n"
           "                     compressed.\n"
           "                     A damaged chunk is listed as damaged; a text that inflates\n"
           "                     to more than " +
           std::to_string(kMaxInflatedSize >> 20) +
           " MiB is not shown. A file that does not\n"
           "                     load for a damaged chunk still has every chunk listed that\n"
           "                     can be framed. What follows IEND is said. With --json, each\n"
           "                     object also has \"chunks\": a list with an object per chunk,\n"
           "                     and \"afterIEND\" and \"framing\" where they apply.\n"
           "set                  Replace texts in each file in place; every other chunk and\n"
           "                     every text not named is kept.\n"
           "  --remove KEYWORD   Remove every tEXt, zTXt and iTXt chunk whose keyword is\n"
           "                     exactly KEYWORD (any keyword: parameters, prompt, one of\n"
           "                     the ten with its zTXt and iTXt copies). May be repeated;\n"
           "                     --remove=KEYWORD works too.\n"
           "  --strip            Remove every tEXt, zTXt and iTXt chunk (XMP among them) and\n"
           "                     the eXIf chunk; colour, size, image data and unknown chunks\n"
           "                     are kept byte for byte and in order.\n"
           "                     Removals come first: a --set, --from, --template or --json\n"
           "                     text is written after them.\n"
           "  --set KEYWORD=TEXT Set the keyword's text (keywords as listed above, in any\n"
           "                     case). The last --set of a keyword wins; an empty TEXT\n"
           "                     removes the keyword. A TEXT that is not UTF-8, or has a\n"
           "                     character a named encoding cannot store, is refused before\n"
           "                     any file is written. --set=KEYWORD=TEXT works too.\n"
           "                     Without any --set the files are rewritten as they are.\n"
           "  --from SOURCE.png  Give each FILE the ten texts of SOURCE as show reads them;\n"
           "                     a keyword SOURCE lacks is removed. A --set wins for its\n"
           "                     keyword. A FILE that already holds them is not written.\n"
           "                     When SOURCE cannot be loaded, or holds a text with a NUL\n"
           "                     that no --set replaces, no file is written.\n"
           "  --template         Give each FILE the field template saved in the window\n"
           "                     (File > Save as Template): each of Title to Source takes\n"
           "                     the template's text when its box is ticked and the text\n"
           "                     is not empty, and is removed otherwise; Comment and\n"
           "                     Description are kept. A --set wins for its keyword.\n"
           "                     A FILE that already holds the texts is not written. With\n"
           "                     no template saved, no file is written. The settings file\n"
           "                     is quillet.ini beside the program when one is there, else\n"
           "                     $XDG_CONFIG_HOME/quillet/quillet.ini, by default\n"
           "                     ~/.config/quillet/quillet.ini.\n"
           "  --json TEXTS.json  Take the files and their texts from JSON (- reads standard\n"
           "                     input) shaped as show --json prints it: a list of objects\n"
           "                     with \"file\" (relative to the current folder) and \"texts\".\n"
           "                     A keyword with a text sets it, one with null is removed, one\n"
           "                     absent is kept; line ends are stored as given; \\xNN is\n"
           "                     the byte NN (\\x5C a backslash). A text with a NUL is\n"
           "                     taken only where the file holds that very text. Read as\n"
           "                     a stream from any file or pipe; a fault anywhere in the\n"
           "                     JSON (a key twice in an object too) is reported with its\n"
           "                     place and nothing is written; so is a text a FILE would\n"
           "                     refuse (a character the encoding it is written in cannot\n"
           "                     store). A file whose texts would not change is not written.\n"
           "  --itxt             Write each edited text as PNG recommends: a Latin-1 tEXt\n"
           "                     when Latin-1 holds it, else an uncompressed UTF-8 iTXt with\n"
           "                     an empty language tag and translated keyword, as other\n"
           "                     programs read it.\n"
           "  --recode           Write every present text of the ten anew, in the form\n"
           "                     --itxt gives or as a tEXt in the encoding --encoding names\n"
           "                     (one of these is needed), each read in the encoding that\n"
           "                     reads it. A FILE that already holds them so is not\n"
           "                     written; one with a text the chosen encoding cannot store\n"
           "                     is refused.\n"
           "  --no-backup        Keep no backup. By default the old file is kept as its\n"
           "                     name with the last character replaced by _ (photo.png ->\n"
           "                     photo.pn_), so a name ending in _ needs --no-backup. A\n"
           "                     FILE whose backup would replace a FILE of the same run\n"
           "                     (or the file itself, through a link) is not saved.\n"
           "  --keep-time        Each saved file keeps the modification time it had.\n"
           "--encoding NAME      The encoding of the ten keywords' tEXt and zTXt texts, for\n"
           "                     show and set: auto (the default), shift_jis (also cp932,\n"
           "                     sjis), utf-8 or latin-1, in any case. auto reads each text\n"
           "                     in its own: UTF-8 when it is valid UTF-8 with a byte above\n"
           "                     0x7F, else code page 932 when that reads it whole (unless\n"
           "                     Latin-1 does too and code page 932 would give a\n"
           "                     user-defined character or a lone half-width katakana\n"
           "                     beside a Latin letter), else Latin-1; new texts are code\n"
           "                     page 932, and one its encoding cannot store is written\n"
           "                     whole as UTF-8. --encoding=NAME works too.\n"
           "--                   Everything after it is a FILE.\n"
           "\n"
           "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error\n"
           "(also a text that cannot be stored, a SOURCE or a JSON that cannot be read, no\n"
           "template saved for --template).\n";
}

}  // namespace cli
