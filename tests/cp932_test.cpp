/*
 * Checks a CP932 codec and the UTF-8 conversions beside it, first against tables of byte strings
 * and UTF-16 units, then against exhaustive and random input. A byte that belongs to no character
 * decodes to the unit 0xDC00 + byte, and encoding turns that unit back into the byte, so the tests
 * can demand that decoding and encoding again gives the input. Pairs whose character has another,
 * preferred pair are the exception; the exhaustive test and the random generator both consult one
 * table of ranges for them. Strings are mostly compared as hex dumps, so a failure shows which
 * byte or unit differs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "platform/carried_byte.h"
#include "platform/cp932.h"
#include "platform/utf8.h"

namespace {

using platform::IsCarriedByte;
using platform::cp932::Decode;
using platform::cp932::Encode;
using platform::cp932::FindReadBackOtherwise;

// Takes ints so that values above 0x7F can stand in a braced list; where char is signed, a list of
// char would reject 0x93 as narrowing. Appending one char at a time also keeps 0x00 as an ordinary
// byte.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

// The values are UTF-16 code units, not code points: the cast keeps 16 bits, so U+1F600 has to be
// written as 0xD83D, 0xDE00.
std::u16string Units(std::initializer_list<int> values) {
    std::u16string units;
    for (int value : values) units += static_cast<char16_t>(value);
    return units;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char digits[4];
    // The loop variable must be unsigned: a signed char 0x93 would be widened to a negative int
    // and print as FFFFFF93, cut off by the buffer.
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", byte);
        out += digits;
    }
    return out;
}

std::string Hex(const std::u16string& units) {
    std::string out;
    // Four digits, the blank and the terminating NUL.
    char digits[6];
    for (char16_t unit : units) {
        std::snprintf(digits, sizeof digits, "%04X ", static_cast<unsigned>(unit));
        out += digits;
    }
    return out;
}

// Pairs that decode to a character that also has another, preferred pair: NEC row 13
// copies of JIS symbols, the NEC-selected IBM extensions, and IBM extensions that copy
// JIS or NEC row 13 characters.
bool IsInDuplicateRange(int pair) {
    // Both ends are inclusive and a pair is written as lead << 8 | trail, so 87 90 is 0x8790. The
    // long range also spans numbers that are no pair at all, such as 0xED7F, so callers combine
    // this test with DecodesToOneCharacter.
    constexpr int kRanges[][2] = {{0x8790, 0x8792}, {0x8795, 0x8797}, {0x879A, 0x879C},
                                  {0xED40, 0xEEFC}, {0xFA4A, 0xFA54}, {0xFA58, 0xFA5B}};
    for (const auto& range : kRanges) {
        if (pair >= range[0] && pair <= range[1]) return true;
    }
    return false;
}

// Tells a real pair from two bytes that decode separately: 85 40 gives DC85 and '@', two units,
// and fails on size. The check for a carried byte matters for a one-byte string such as 0x80,
// whose single unit DC80 is not a character.
bool DecodesToOneCharacter(const std::string& bytes) {
    const std::u16string text = Decode(bytes);
    return text.size() == 1 && !IsCarriedByte(text[0]);
}

// One expected correspondence, shared by the CP932 and UTF-8 tests. Which side is the input
// depends on the test: ToUtf16 reads bytes, while ToDisplayUtf8 reads text and must produce bytes.
struct CodecCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

TEST(Cp932, DecodesCharactersAndEncodesThemBack) {
    // The user-defined rows can be worked out by hand. A lead byte has 188 trail bytes, 0x40 to
    // 0xFC without 0x7F, so F0 9F is 0x9F - 0x41 = 94 = 0x5E past U+E000, and F9 FC is 9 * 188 +
    // 187 = 1879 = 0x757 past it.
    const CodecCase cases[] = {
        {"ascii, backslash and tilde are themselves", Bytes({'a', 0x5C, 0x7E, 0x00, 0x7F}),
         Units({'a', 0x5C, 0x7E, 0x00, 0x7F})},
        {"kanji", Bytes({0x93, 0xFA, 0x96, 0x7B}), Units({0x65E5, 0x672C})},
        {"half-width katakana", Bytes({0xA1, 0xB1, 0xDF}), Units({0xFF61, 0xFF71, 0xFF9F})},
        {"first and last trail byte", Bytes({0x81, 0x40, 0x81, 0xFC}), Units({0x3000, 0x25EF})},
        {"trail byte 0x80", Bytes({0x81, 0x80}), Units({0x00F7})},
        {"last lead before the gap, first after", Bytes({0x9F, 0xFC, 0xE0, 0x40}),
         Units({0x6ECC, 0x6F3E})},
        {"NEC row 13", Bytes({0x87, 0x40, 0x87, 0x54}), Units({0x2460, 0x2160})},
        {"IBM extensions", Bytes({0xFA, 0x40, 0xFC, 0x4B}), Units({0x2170, 0x9ED1})},
        {"user-defined area", Bytes({0xF0, 0x40, 0xF0, 0x9F, 0xF9, 0xFC}),
         Units({0xE000, 0xE05E, 0xE757})},
        {"mixed widths", Bytes({'A', 0x93, 0xFA, 0xB1, 'z'}), Units({'A', 0x65E5, 0xFF71, 'z'})},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Decode(c.bytes)), Hex(c.text));
        const auto encoded = Encode(c.text);
        ASSERT_TRUE(encoded.ok);
        EXPECT_EQ(Hex(encoded.bytes), Hex(c.bytes));
    }
}

// When a lead byte finds no valid partner, only the lead is carried and decoding resumes at the
// very next byte. That is why 85 81 40 gives DC85 and then U+3000 from the pair 81 40; skipping
// both bytes would lose a good character.
TEST(Cp932, CarriesBytesThatAreNotCharactersAndWritesThemBack) {
    const CodecCase cases[] = {
        {"lead byte at the end", Bytes({'A', 0x81}), Units({'A', 0xDC81})},
        {"lead byte before a control character", Bytes({0x81, 0x20}), Units({0xDC81, ' '})},
        {"trail byte 0x7F is never a trail", Bytes({0x81, 0x7F}), Units({0xDC81, 0x7F})},
        {"lead byte before 0xFD", Bytes({0x81, 0xFD}), Units({0xDC81, 0xDCFD})},
        {"pair with no character", Bytes({0x85, 0x40}), Units({0xDC85, '@'})},
        {"follower of a bad lead starts a pair", Bytes({0x85, 0x81, 0x40}),
         Units({0xDC85, 0x3000})},
        {"UTF-8 e-acute reads as two katakana", Bytes({0xC3, 0xA9}), Units({0xFF83, 0xFF69})},
        {"Latin-1 e-acute at the end", Bytes({'c', 'a', 'f', 0xE9}),
         Units({'c', 'a', 'f', 0xDCE9})},
        {"single bytes with no character", Bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF}),
         Units({0xDC80, 0xDCA0, 0xDCFD, 0xDCFE, 0xDCFF})},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Decode(c.bytes)), Hex(c.text));
        // The carried units go through the same Encode as characters, so it has to accept them
        // instead of reporting them as unpaired surrogates.
        const auto encoded = Encode(c.text);
        ASSERT_TRUE(encoded.ok);
        EXPECT_EQ(Hex(encoded.bytes), Hex(c.bytes));
    }
}

// For these pairs the text survives but the bytes do not. The rows show the order of preference: a
// JIS pair beats its copies (81 CA over EE F9 and FA 54), NEC row 13 beats the IBM extensions (87
// 54 over FA 4A), and those beat the NEC-selected ones (FA 5C over ED 40).
TEST(Cp932, DuplicatePairsDecodeAndEncodeToThePreferredPair) {
    struct Case {
        std::string bytes;
        char16_t character;
        std::string preferred;
    };
    const Case cases[] = {
        {Bytes({0x87, 0x90}), 0x2252, Bytes({0x81, 0xE0})},  // NEC row 13 copy of JIS
        {Bytes({0x87, 0x9A}), 0x2235, Bytes({0x81, 0xE6})},
        {Bytes({0xED, 0x40}), 0x7E8A, Bytes({0xFA, 0x5C})},  // NEC-selected IBM extension
        {Bytes({0xEE, 0xEF}), 0x2170, Bytes({0xFA, 0x40})},
        {Bytes({0xEE, 0xF9}), 0xFFE2, Bytes({0x81, 0xCA})},
        {Bytes({0xFA, 0x54}), 0xFFE2, Bytes({0x81, 0xCA})},  // IBM copy of JIS
        {Bytes({0xFA, 0x4A}), 0x2160, Bytes({0x87, 0x54})},  // IBM copy of NEC row 13
        {Bytes({0xFA, 0x58}), 0x3231, Bytes({0x87, 0x8A})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.bytes));
        EXPECT_EQ(Hex(Decode(c.bytes)), Hex(std::u16string(1, c.character)));
        EXPECT_EQ(Hex(Encode(Decode(c.bytes)).bytes), Hex(c.preferred));
    }
}

TEST(Cp932, EncodesJisFormsOfWindowsCharacters) {
    // Text from outside Windows uses the JIS X 0208 mappings of a few symbols (and the em
    // dash); they encode to the same pair and come back as the Windows character.
    struct Case {
        char16_t character;
        std::string bytes;
        char16_t decoded;
    };
    const Case cases[] = {
        {0x301C, Bytes({0x81, 0x60}), 0xFF5E},  // wave dash
        {0x2016, Bytes({0x81, 0x61}), 0x2225},  // double vertical line
        {0x2212, Bytes({0x81, 0x7C}), 0xFF0D},  // minus sign
        {0x00A2, Bytes({0x81, 0x91}), 0xFFE0},  // cent sign
        {0x00A3, Bytes({0x81, 0x92}), 0xFFE1},  // pound sign
        {0x00AC, Bytes({0x81, 0xCA}), 0xFFE2},  // not sign
        {0x2014, Bytes({0x81, 0x5C}), 0x2015},  // em dash, as Windows writes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.bytes));
        const auto encoded = Encode(std::u16string(1, c.character));
        ASSERT_TRUE(encoded.ok);
        EXPECT_EQ(Hex(encoded.bytes), Hex(c.bytes));
        EXPECT_EQ(Hex(Decode(encoded.bytes)), Hex(std::u16string(1, c.decoded)));
        // The two letters in front make the expected index 2, so a function that merely reports
        // that something changed, or gives 0, fails. U+301C is such a change: it encodes to 81 60,
        // which decodes to U+FF5E.
        EXPECT_EQ(FindReadBackOtherwise(u"ab" + std::u16string(1, c.character)), 2u);
    }
    // The full-width tilde here is already the Windows form, so it reads back as itself and npos
    // is expected.
    EXPECT_EQ(FindReadBackOtherwise(u"夕焼け ～ ｱ a"), std::u16string_view::npos);
}

// On failure Encode reports the first refused character. The index counts UTF-16 units, while the
// character is a whole code point: D83D DE00 is reported at index 1 as 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600.
TEST(Cp932, RefusesCharactersWithoutEncoding) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t badIndex;
        char32_t badChar;
    };
    // U+0080 and U+F8F0 have to be refused because the bytes 0x80 and 0xA0 decode to DC80 and
    // DCA0. Encoding them to those bytes would give a string that reads back as something else.
    const Case cases[] = {
        {"first of several", Units({'a', 0xE9, 0x20AC}), 1, 0xE9},
        {"after a kanji", Units({0x65E5, 0x20AC}), 1, 0x20AC},
        {"pair combined first", Units({'x', 0xD83D, 0xDE00}), 1, 0x1F600},
        {"yen sign is not the backslash", Units({0xA5}), 0, 0xA5},
        {"overline is not the tilde", Units({'~', 0x203E}), 1, 0x203E},
        {"unpaired high surrogate", Units({0xD800, 'a'}), 0, 0xD800},
        {"low surrogate just below the carried bytes", Units({0xDC7F}), 0, 0xDC7F},
        {"C1 control some codecs give byte 0x80", Units({0x80}), 0, 0x80},
        {"private use some codecs give byte 0xA0", Units({0xF8F0}), 0, 0xF8F0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto encoded = Encode(c.text);
        EXPECT_FALSE(encoded.ok);
        EXPECT_EQ(encoded.badIndex, c.badIndex);
        EXPECT_EQ(encoded.badChar, c.badChar);
    }
}

// Runs through all 256 single bytes and all 65536 two-byte strings, so it also checks the
// duplicate ranges themselves: a duplicate missing from them fails the equality below, and a pair
// wrongly listed fails the inequality.
TEST(Cp932, EveryOneAndTwoByteStringRoundTripsUnlessADuplicate) {
    for (int first = 0; first < 0x100; ++first) {
        const std::string single = Bytes({first});
        EXPECT_EQ(Encode(Decode(single)).bytes, single) << Hex(single);
        for (int second = 0; second < 0x100; ++second) {
            const std::string bytes = Bytes({first, second});
            const std::u16string text = Decode(bytes);
            const auto encoded = Encode(text);
            ASSERT_TRUE(encoded.ok) << Hex(bytes);
            const bool duplicate =
                DecodesToOneCharacter(bytes) && IsInDuplicateRange(first << 8 | second);
            if (duplicate) {
                // Both halves are needed: the bytes must change to the preferred pair, yet that
                // pair must still mean the same text.
                EXPECT_NE(encoded.bytes, bytes) << Hex(bytes);
                EXPECT_EQ(Decode(encoded.bytes), text) << Hex(bytes);
            } else {
                EXPECT_EQ(encoded.bytes, bytes) << Hex(bytes);
            }
        }
    }
}

// Builds byte strings from pieces that each decode on their own, so a lead byte never
// borrows the first byte of the next piece.
class RandomCp932 {
  public:
    // A fixed seed gives a repeatable sequence, but only with the same standard library, since the
    // algorithm of uniform_int_distribution is left to the implementation.
    explicit RandomCp932(unsigned seed) : engine_(seed) {}

    std::string String() {
        std::string bytes;
        const int pieces = Between(0, 40);
        for (int i = 0; i < pieces; ++i) bytes += Piece();
        // About one string in ten ends in a lone lead byte. It can only go last, because anywhere
        // else it might form a pair with the piece after it.
        if (Between(0, 9) == 0) bytes += static_cast<char>(LeadByte());
        return bytes;
    }

  private:
    int Between(int low, int high) { return std::uniform_int_distribution<>(low, high)(engine_); }

    // Leaves out 0xA0 to 0xDF, which stand alone: 0xA1 to 0xDF are half-width katakana and 0xA0 is
    // carried.
    int LeadByte() { return Between(0, 1) ? Between(0x81, 0x9F) : Between(0xE0, 0xFC); }

    // Draws until a pair fits instead of listing the valid ones. The trail range includes 0x7F,
    // which decodes to two units and is drawn again. Duplicates are left out because they would
    // come back as other bytes.
    std::string PreferredPair() {
        for (;;) {
            const int lead = LeadByte();
            const int trail = Between(0x40, 0xFC);
            const std::string pair = Bytes({lead, trail});
            if (DecodesToOneCharacter(pair) && !IsInDuplicateRange(lead << 8 | trail)) {
                return pair;
            }
        }
    }

    std::string LeadWithoutTrail() {
        // None of these bytes can be a trail or a lead, so the lead before them is carried and the
        // next piece starts afresh.
        const int notTrail[] = {Between(0x00, 0x3F), 0x7F, Between(0xFD, 0xFF)};
        return Bytes({LeadByte(), notTrail[Between(0, 2)]});
    }

    std::string PairWithNoCharacter() {
        const int emptyLeads[] = {0x85, 0x86, 0xEB, 0xEC, 0xEF};
        // These leads have no characters assigned. The second byte stays within ASCII because it
        // is decoded again on its own; a value such as 0x81 would then act as a lead and take the
        // first byte of the next piece.
        return Bytes({emptyLeads[Between(0, 4)], Between(0x40, 0x7E)});
    }

    std::string Piece() {
        const int undecodable[] = {0x80, 0xA0, 0xFD, 0xFE, 0xFF};
        switch (Between(0, 5)) {
            case 0:
                return Bytes({Between(0x00, 0x7F)});
            case 1:
                return Bytes({Between(0xA1, 0xDF)});
            case 2:
                return Bytes({undecodable[Between(0, 4)]});
            case 3:
                return LeadWithoutTrail();
            case 4:
                return PairWithNoCharacter();
            default:
                return PreferredPair();
        }
    }

    std::mt19937 engine_;
};

// Exact equality can be demanded because no piece is a duplicate pair.
TEST(Cp932, RandomStringsRoundTrip) {
    RandomCp932 random(932);
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = random.String();
        const auto encoded = Encode(Decode(bytes));
        ASSERT_TRUE(encoded.ok) << Hex(bytes);
        ASSERT_EQ(Hex(encoded.bytes), Hex(bytes));
    }
}

// Each byte of an invalid sequence is carried separately, and a byte that breaks a sequence may
// start a new one: E6 C3 A9 gives DCE6, then U+00E9. Encoded surrogates must be refused, or ED B2
// 80 would decode to DC80 and look the same as a stray byte 0x80.
TEST(Utf8, ToUtf16DecodesValidSequencesAndCarriesEachInvalidByte) {
    const CodecCase cases[] = {
        {"ascii", Bytes({'a', 0x00, 0x7F}), Units({'a', 0x00, 0x7F})},
        {"two, three and four bytes", Bytes({0xC3, 0xA9, 0xE6, 0x97, 0xA5, 0xF0, 0x9F, 0x98, 0x80}),
         Units({0xE9, 0x65E5, 0xD83D, 0xDE00})},
        {"highest code points", Bytes({0xEF, 0xBF, 0xBF, 0xF4, 0x8F, 0xBF, 0xBF}),
         Units({0xFFFF, 0xDBFF, 0xDFFF})},
        {"overlong two bytes", Bytes({0xC0, 0xAF}), Units({0xDCC0, 0xDCAF})},
        {"overlong three bytes", Bytes({0xE0, 0x9F, 0xBF}), Units({0xDCE0, 0xDC9F, 0xDCBF})},
        {"overlong four bytes", Bytes({0xF0, 0x8F, 0xBF, 0xBF}),
         Units({0xDCF0, 0xDC8F, 0xDCBF, 0xDCBF})},
        {"encoded surrogate", Bytes({0xED, 0xA0, 0x80}), Units({0xDCED, 0xDCA0, 0xDC80})},
        {"past U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80}), Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        {"lead bytes that start nothing", Bytes({0xF5, 0xFF}), Units({0xDCF5, 0xDCFF})},
        {"stray continuation", Bytes({'a', 0x80}), Units({'a', 0xDC80})},
        {"truncated before ascii", Bytes({0xE6, 0x97, 'A'}), Units({0xDCE6, 0xDC97, 'A'})},
        {"truncated before a valid sequence", Bytes({0xE6, 0xC3, 0xA9}), Units({0xDCE6, 0xE9})},
        {"truncated at the end", Bytes({'a', 0xF0, 0x9F, 0x98}),
         Units({'a', 0xDCF0, 0xDC9F, 0xDC98})},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(platform::utf8::ToUtf16(c.bytes)), Hex(c.text));
    }
}

// Runs from text to bytes only. A carried unit becomes four ASCII characters, so DC80 is shown as
// \x80, while each other unpaired surrogate becomes one U+FFFD (EF BF BD). Pairs must be
// recognised first, since D83D DC80 is U+1F480 and not a high surrogate followed by an escape.
TEST(Utf8, ToDisplayUtf8WritesCarriedBytesAsEscapes) {
    const CodecCase cases[] = {
        {"characters", Bytes({'a', 0xC3, 0xA9, 0xE6, 0x97, 0xA5}), Units({'a', 0xE9, 0x65E5})},
        {"surrogate pair", Bytes({0xF0, 0x9F, 0x98, 0x80}), Units({0xD83D, 0xDE00})},
        {"pair whose low half lies among the carried units", Bytes({0xF0, 0x9F, 0x92, 0x80}),
         Units({0xD83D, 0xDC80})},
        {"carried bytes in upper-case hex", Bytes({'\\', 'x', '8', '0', '\\', 'x', 'A', 'B'}),
         Units({0xDC80, 0xDCAB})},
        {"last carried byte", Bytes({'\\', 'x', 'F', 'F'}), Units({0xDCFF})},
        {"unpaired high surrogate", Bytes({0xEF, 0xBF, 0xBD, 'a'}), Units({0xD800, 'a'})},
        {"high surrogate at the end", Bytes({'a', 0xEF, 0xBF, 0xBD}), Units({'a', 0xDBFF})},
        {"low surrogate that carries no byte", Bytes({0xEF, 0xBF, 0xBD}), Units({0xDC7F})},
        {"pair in the wrong order", Bytes({0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD}),
         Units({0xDE00, 0xD83D})},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(platform::utf8::ToDisplayUtf8(c.text)), Hex(c.bytes));
    }
}

// The low half of a character past U+FFFF may fall among the carried units (U+1F480 is D83D
// DC80): it is the character's, not a byte's.
TEST(CarriedByte, isFoundOnlyOutsideSurrogatePairs) {
    constexpr std::size_t kNone = std::u16string::npos;
    // 0xDC7F and 0xDD00 lie just outside the carried range of 0xDC80 to 0xDCFF. The expected index
    // counts units, so the one behind a complete pair is at 2.
    const struct {
        const char* name;
        std::u16string units;
        std::size_t first;
    } cases[] = {
        {"none", Units({'a', 0xDC7F, 0xDD00}), kNone},
        {"first and last carried units", Units({'a', 0xDC80, 0xDCFF}), 1},
        {"low half of a pair", Units({0xD83D, 0xDC80}), kNone},
        {"after a pair", Units({0xD83D, 0xDC80, 0xDCFF}), 2},
        {"after an unpaired high surrogate", Units({0xD83D, 'a', 0xDC80}), 2},
        {"before its would-be high half", Units({0xDC80, 0xD83D}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::FindCarriedByte(c.units), c.first);
    }
    EXPECT_EQ(platform::CarryByte(0x80), 0xDC80);
    EXPECT_EQ(platform::CarriedByteValue(0xDCFF), 0xFF);
}

}  // namespace
