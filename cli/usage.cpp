#include "cli/usage.h"

#include "png/inflate.h"
#include "png/keyword_table.h"
#include "texts/text_encoding.h"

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
    return "Usage: quillet-cli show [--all] [--json] [--encoding NAME] FILE...\n"
           "       quillet-cli set [--strip] [--remove KEYWORD]... [--remove-chunk TYPE]...\n"
           "                       [--remove-credentials | --break-credentials]\n"
           "                       [--from SOURCE.png | --template] [--set KEYWORD=TEXT]...\n"
           "                       [--encoding NAME] [--no-backup] [--keep-time] FILE...\n"
           "       quillet-cli set --json TEXTS.json|- [--strip] [--remove KEYWORD]...\n"
           "                       [--remove-chunk TYPE]...\n"
           "                       [--remove-credentials | --break-credentials]\n"
           "                       [--encoding NAME] [--no-backup] [--keep-time]\n"
           "       quillet-cli --help | --version\n";
}

std::string UsageText() {
    return Synopsis() +
           "\n"
           "Shows and changes the tEXt texts of PNG files under the keywords\n" +
           KeywordLines() +
           "Keywords may be typed in any case, Creation Time also without its space.\n"
           "Texts are stored in code page 932 (Shift_JIS) unless --encoding names another,\n"
           "and shown as UTF-8.\n"
           "\n"
           "show                 Print each file's image summary and its texts; a byte that\n"
           "                     does not decode is shown as \\xNN, and a backslash that\n"
           "                     would read as such an escape as \\x5C. A Note: line names\n"
           "                     a keyword that also stands in a zTXt or iTXt chunk, and one\n"
           "                     in more than one tEXt chunk (the first is shown and kept),\n"
           "                     and one whose text looks like another encoding. An other:\n"
           "                     line names what else the file holds: the keywords of its\n"
           "                     other texts, and its metadata chunks (eXIf, noting a GPS\n"
           "                     position; tIME; caBX, content credentials) and chunks of\n"
           "                     unknown type.\n"
           "  --json             Print one JSON array instead, an object per file with\n"
           "                     \"file\", \"result\", \"info\", \"texts\",\n"
           "                     \"otherTextChunks\" (keywords also in zTXt or iTXt chunks)\n"
           "                     \"repeatedTextChunks\" (in more than one tEXt chunk), and\n"
           "                     \"looksLike\" (keyword to encoding) where a text looks like\n"
           "                     another encoding, and \"other\" (the names of the other:\n"
           "                     line).\n"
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
           "                     can be framed. Then each metadata chunk and chunk of\n"
           "                     unknown type, with its size and what it tells: an eXIf's\n"
           "                     camera, date, artist and whether it holds a GPS position,\n"
           "                     a tIME's time, who signed a caBX's content credentials\n"
           "                     and what made them. What follows IEND is said. With\n"
           "                     --json, each object also has \"chunks\": a list with an\n"
           "                     object per text chunk, \"metadata\": one per metadata\n"
           "                     chunk, and \"afterIEND\" and \"framing\" where they apply.\n"
           "set                  Replace texts in each file in place; every other chunk and\n"
           "                     every text not named is kept.\n"
           "  --remove KEYWORD   Remove every tEXt, zTXt and iTXt chunk whose keyword is\n"
           "                     exactly KEYWORD (any keyword: parameters, prompt, one of\n"
           "                     the ten with its zTXt and iTXt copies). May be repeated;\n"
           "                     --remove=KEYWORD works too. A KEYWORD that names no chunk\n"
           "                     of a file is said, with the keywords the file holds in\n"
           "                     another case; a file with nothing else to do is not\n"
           "                     written.\n"
           "  --strip            Remove every tEXt, zTXt and iTXt chunk (XMP among them) and\n"
           "                     the metadata chunks eXIf, tIME and caBX; what draws the\n"
           "                     image (palette, transparency, colour, gamma, ICC profile,\n"
           "                     physical size, image data) is kept byte for byte and in\n"
           "                     order. Chunks of a type it does not know are kept too, and\n"
           "                     named, so that --remove-chunk can remove them.\n"
           "  --remove-chunk TYPE\n"
           "                     Remove every chunk of TYPE, four letters starting\n"
           "                     lower-case (prVt, iDOT, tIME); not a text type, which\n"
           "                     --remove and --strip take. May be repeated;\n"
           "                     --remove-chunk=TYPE works too.\n"
           "                     Removals come first: a --set, --from, --template or --json\n"
           "                     text is written after them.\n"
           "  --remove-credentials\n"
           "                     Remove the content credentials (C2PA, the caBX chunk).\n"
           "  --break-credentials\n"
           "                     Keep the content credentials though the save breaks them:\n"
           "                     they will no longer verify. A file that holds content\n"
           "                     credentials and would be written is otherwise refused\n"
           "                     (nothing written), since any change breaks their\n"
           "                     signature; --strip removes them.\n"
           "  --set KEYWORD=TEXT Set the keyword's text (keywords as listed above, in any\n"
           "                     case). The last --set of a keyword wins; an empty TEXT\n"
           "                     removes the keyword. A TEXT that is not UTF-8, or has a\n"
           "                     character the encoding cannot store, is refused before\n"
           "                     any file is written. --set=KEYWORD=TEXT works too.\n"
           "                     Without any --set the files are rewritten as they are.\n"
           "  --from SOURCE.png  Give each FILE the ten texts of SOURCE, byte for byte; a\n"
           "                     keyword SOURCE lacks is removed. A --set wins for its\n"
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
           "                     place and nothing is written. A file whose texts would\n"
           "                     not change is not written.\n"
           "  --no-backup        Keep no backup. By default the old file is kept as its\n"
           "                     name with the last character replaced by _ (photo.png ->\n"
           "                     photo.pn_), so a name ending in _ needs --no-backup. A\n"
           "                     FILE whose backup would replace a FILE of the same run\n"
           "                     (or the file itself, through a link) is not saved.\n"
           "  --keep-time        Each saved file keeps the modification time it had.\n"
           "--encoding NAME      The encoding of the ten keywords' texts, for show and set:\n"
           "                     shift_jis (also cp932, sjis; the default), utf-8 or\n"
           "                     latin-1, in any case. --encoding=NAME works too.\n"
           "--                   Everything after it is a FILE.\n"
           "\n"
           "Exit status: 0 when every file succeeded, 1 when any failed (also a file refused\n"
           "for its content credentials, and a --remove KEYWORD that named no chunk in any\n"
           "file; one that some files lack is no failure), 2 for a usage error (also a text\n"
           "that cannot be stored, a SOURCE or a JSON that cannot be read, no template saved\n"
           "for --template).\n";
}

}  // namespace cli
