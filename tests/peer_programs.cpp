/*
 * Runs Python with Pillow, exiftool and pngcheck through RunPeer and brings the texts of the first
 * two into one line format, so that a test can compare them as plain strings. The Python script
 * prints that format itself, while exiftool's JSON is parsed into tags and rebuilt by PeerTextLine
 * and SortedByKeyword. The other line functions take such strings apart again at the newline and
 * at the first =" of a line. A peer that fails is recorded with EXPECT, so the caller still gets a
 * string back and goes on.
 */
#include "peer_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "exiftool_tags.h"

namespace {

// `text` as Python's json.dumps(text, ensure_ascii=False) writes it.
std::string JsonQuoted(const std::string& text) {
    // The two strings run in parallel: a newline is at index 2 here and finds its letter n at
    // index 2 of kLetters, so a change to one needs the same change in the other.
    static const std::string kNamed = "\"\\\n\r\t\b\f";
    static const std::string kLetters = "\"\\nrtbf";  // of each character of kNamed
    std::string quoted = "\"";
    for (const char c : text) {
        const std::size_t named = kNamed.find(c);
        if (named != std::string::npos) {
            quoted += '\\';
            quoted += kLetters[named];
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The keyword of a text tag: exiftool ends the id of an iTXt with a language tag in "-" and
// that tag.
std::string KeywordOf(const ExiftoolTag& tag) {
    const std::string suffix = "-" + tag.lang;
    // With lang "de", "Title-de" gives "Title". The strict > keeps an id that is nothing but the
    // suffix whole, so that no keyword becomes empty.
    if (!tag.lang.empty() && tag.id.size() > suffix.size() &&
        tag.id.compare(tag.id.size() - suffix.size(), suffix.size(), suffix) == 0)
        return tag.id.substr(0, tag.id.size() - suffix.size());
    return tag.id;
}

std::string KeywordOfLine(const std::string& line) {
    // Without =" in the line, find gives npos and the whole line counts as the keyword.
    return line.substr(0, line.find("=\""));
}

// A file's name as an argument no program takes for an option.
std::string AsArgument(const std::string& path) {
    return path.compare(0, 1, "-") == 0 ? "./" + path : path;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a newline ends at the last character: "a\nb" gives "a\n" and "b".
        // Empty text never gets here, so size() - 1 cannot wrap.
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1);
        lines.push_back(text.substr(at, end + 1 - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace

std::string PillowTextsOf(const std::string& path) {
    const PeerRun peer = RunPeer({"/usr/bin/python3", "-c",
                                  "import json,sys\n"
                                  "from PIL import Image\n"
                                  "im = Image.open(sys.argv[1]); im.load()\n"
                                  "for k, v in sorted(im.text.items()): print(k + \"=\" + "
                                  "json.dumps(str(v), ensure_ascii=False))",
                                  path});
    EXPECT_EQ(peer.status, 0) << peer.out << peer.err;
    return peer.out;
}

std::string ExiftoolTextsOf(const std::string& path) {
    // -b: every text whole; -n: no conversion for people; -G4: a name of its own for each copy
    // of a keyword, which it would drop otherwise; -t: the tag's table and id (the keyword).
    const PeerRun peer =
        RunPeer({"exiftool", "-j", "-b", "-n", "-G4", "-t", "-PNG:all", AsArgument(path)});
    EXPECT_EQ(peer.status, 0) << peer.out << peer.err;
    // Output of a failed run is not parsed, which would only add a second failure to the first.
    if (peer.status != 0) return std::string();
    std::vector<ExiftoolTag> tags;
    std::string error;
    EXPECT_TRUE(ReadExiftoolTags(peer.out, tags, error)) << error << "\n" << peer.out;
    std::string lines;
    for (const ExiftoolTag& tag : tags)
        if (tag.table == "PNG::TextualData") lines += PeerTextLine(KeywordOf(tag), tag.val);
    return SortedByKeyword(lines);
}

std::string PeerTextLine(const std::string& keyword, const std::string& text) {
    // JsonQuoted escapes newlines inside the text, so the one added here is the only one LinesOf
    // can split at.
    return keyword + "=" + JsonQuoted(text) + "\n";
}

std::string SortedByKeyword(const std::string& lines) {
    std::vector<std::string> sorted = LinesOf(lines);
    // Comparing keywords alone, and stably, turns b="1", a="2", b="3" into a="2", b="1", b="3";
    // comparing whole lines would lose the file order that LastOfEachKeyword relies on.
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return KeywordOfLine(a) < KeywordOfLine(b);
    });
    std::string joined;
    for (const std::string& line : sorted) joined += line;
    return joined;
}

std::string LastOfEachKeyword(const std::string& lines) {
    const std::vector<std::string> all = LinesOf(lines);
    std::string last;
    // Only neighbours are compared, so the lines must already be grouped by keyword, as
    // SortedByKeyword leaves them.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (i + 1 == all.size() || KeywordOfLine(all[i + 1]) != KeywordOfLine(all[i]))
            last += all[i];
    return last;
}

std::string PngcheckPasses(const std::string& path) {
    const PeerRun peer = RunPeer({"pngcheck", "-t", AsArgument(path)});
    EXPECT_EQ(peer.status, 0) << peer.out << peer.err;
    // The output is searched as well as the status, so a reported error fails the test even when
    // the program ends with 0.
    EXPECT_EQ(peer.out.find("ERROR"), std::string::npos) << peer.out;
    return peer.out;
}

std::string LinesOfKeyword(const std::string& lines, const std::string& keyword) {
    std::string of;
    for (const std::string& line : LinesOf(lines))
        if (KeywordOfLine(line) == keyword) of += line;
    return of;
}
