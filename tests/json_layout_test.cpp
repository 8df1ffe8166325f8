// JSON texts laid out for reading: nesting, escapes shown decoded or kept, what is not JSON,
// and depths and sizes that must not take the reader down.
#include <gtest/gtest.h>

#include <string>

#include "texts/json_layout.h"

namespace {

// Runs LayOutJson over literal JSON texts and compares both the result code and the laid-out text.
// U16 turns the tables' UTF-8 literals into the UTF-16 that LayOutJson takes, for input and
// expected output alike. The tables cover indentation, escapes inside strings and texts that are
// refused, while the last test builds its large inputs directly in UTF-16. U16 expects well-formed
// UTF-8, since it checks neither lengths nor continuation bytes.
std::u16string U16(const std::string& utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        // Where char is signed, a byte from 0x80 up would be negative and fail the lead-byte
        // comparisons below.
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t c = b;
        std::size_t n = 1;
        if (b >= 0xF0)
            c = b & 0x07, n = 4;
        else if (b >= 0xE0)
            c = b & 0x0F, n = 3;
        else if (b >= 0xC0)
            c = b & 0x1F, n = 2;
        // Each continuation byte adds six bits: for é, bytes C3 A9, the lead leaves 3, and 3 << 6
        // | 0x29 is 0xE9.
        for (std::size_t k = 1; k < n; ++k) c = c << 6 | (utf8[i + k] & 0x3F);
        i += n;
        // A character past U+FFFF takes two units: U+1F600 less 0x10000 is 0xF600, whose upper
        // bits 0x3D give D83D and lower ten bits 0x200 give DE00.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// White space between tokens is dropped and replaced by two spaces a level, but the space within
// "x y" stays, and numbers keep their spelling, as -1.5e3 does.
TEST(LayOutJson, indentsEachMemberAndElementByItsDepth) {
    const struct {
        const char* name;
        std::string text, laidOut;
    } cases[] = {
        {"object of scalars", R"({"a":1,"b":true,"c":null,"d":-1.5e3})",
         "{\n  \"a\": 1,\n  \"b\": true,\n  \"c\": null,\n  \"d\": -1.5e3\n}"},
        {"nesting", R"({"3":{"inputs":{"seed":[1,2]},"class_type":"KSampler"}})",
         "{\n  \"3\": {\n    \"inputs\": {\n      \"seed\": [\n        1,\n        2\n      ]\n"
         "    },\n    \"class_type\": \"KSampler\"\n  }\n}"},
        {"empty containers stay on their line", "[ {}, [ ], {\"a\":[]} ]",
         "[\n  {},\n  [],\n  {\n    \"a\": []\n  }\n]"},
        {"white space around and inside", " \r\n{ \"a\" :\t\"x y\" }\n", "{\n  \"a\": \"x y\"\n}"},
        {"words generators write", "[NaN,Infinity,-Infinity]",
         "[\n  NaN,\n  Infinity,\n  -Infinity\n]"},
    };
    for (const auto& c : cases) {
        const JsonLayout layout = LayOutJson(U16(c.text));
        EXPECT_EQ(layout.result, JsonLayoutResult::LaidOut) << c.name;
        EXPECT_EQ(layout.text, U16(c.laidOut)) << c.name;
    }
}

TEST(LayOutJson, showsEscapedCharactersAndKeepsEscapesThatWouldMisleadAsWritten) {
    const struct {
        const char* name;
        std::string string, shown;  // a JSON string's inside, and how it shows
    } cases[] = {
        {"kanji", R"(\u732b)", "猫"},
        {"upper-case digits", R"(\u00E9)", "é"},
        {"surrogate pair", R"(\ud83d\ude00!)", "😀!"},
        {"lone high surrogate", R"(\ud83dx)", R"(\ud83dx)"},
        {"high surrogate then a non-low escape", R"(\ud83d\u0041)", R"(\ud83d\u0041)"},
        {"ASCII stays written", R"(\u0041\u007e)", R"(\u0041\u007e)"},
        {"no escape made of a kept one and a decoded one", R"(\u\u0031234)", R"(\u\u0031234)"},
        {"C1 control and no-break space", R"(\u0085\u00a0)", "\\u0085\u00a0"},
        {"high surrogate, a character, then u and a low one", "\\ud800\ud600udcd8",
         "\\ud800\ud600udcd8"},
        {"lone low surrogate", R"(\ude00)", R"(\ude00)"},
        {"short \\u", R"(\u12)", R"(\u12)"},
        {"not hexadecimal", R"(\u12G4)", R"(\u12G4)"},
        {"an escape JSON does not have", R"(\q)", R"(\q)"},
        {"line feed stays written", R"(a\nb\u000a)", R"(a\nb\u000a)"},
        {"quote and backslash", R"(\"\u0022\\\u005c)", R"(\"\u0022\\\u005c)"},
        {"direction override", R"(\u202e)", R"(\u202e)"},
        {"line separator", R"(\u2028)", R"(\u2028)"},
        {"escaped slash", R"(\/)", R"(\/)"},
    };
    for (const auto& c : cases) {
        // A bare string is refused as a text, so each one is wrapped as the sole element of an
        // array.
        const JsonLayout layout = LayOutJson(U16("[\"" + c.string + "\"]"));
        EXPECT_EQ(layout.result, JsonLayoutResult::LaidOut) << c.name;
        EXPECT_EQ(layout.text, U16("[\n  \"" + c.shown + "\"\n]")) << c.name;
    }
    // Keys are strings too.
    EXPECT_EQ(LayOutJson(U16(R"({"\u540d":0})")).text, U16("{\n  \"名\": 0\n}"));
}

TEST(LayOutJson, givesUpOnWhatIsNotOneObjectOrArray) {
    const char* cases[] = {
        "",
        "   ",
        "a cat, Steps: 20",
        "\"a string\"",
        "42",
        "[1,2",
        "[1,]",
        "{\"a\" 1}",
        "{\"a\":}",
        "{1:2}",
        "{\"a\":1,}",
        "[1 2]",
        "[1]]",
        "[1] [2]",
        "[1],",
        "{\"a\":1]",
        "[\"open",
        "[\"raw\nline\"]",
        "[\"ends in a backslash\\",
        "[maybe]",
        "[tru]",
        "[1x]",
        "[masterpiece], 1girl",
    };
    for (const char* text : cases) {
        const JsonLayout layout = LayOutJson(U16(text));
        EXPECT_EQ(layout.result, JsonLayoutResult::NotJson) << text;
        // A refusal must leave no partial layout, even for [1] [2], whose first array is complete
        // before the second one spoils it.
        EXPECT_TRUE(layout.text.empty()) << text;
    }
}

// Depth is a bit on the heap, not a frame on the stack; indentation stops growing, and a text
// that would grow past its room is given up rather than held many times over.
TEST(LayOutJson, layoutOfAGreatDepthIsBoundedAndLinear) {
    // This must be at least kJsonDeepestIndent, or the payload would be indented by less than the
    // limit and the first search below would fail.
    const std::size_t depth = 100;
    const std::u16string payload = u"\"" + std::u16string(100000, u'x') + u"\"";
    const std::u16string deep = std::u16string(depth, u'[') + payload + std::u16string(depth, u']');
    const JsonLayout layout = LayOutJson(deep);
    ASSERT_EQ(layout.result, JsonLayoutResult::LaidOut);
    const std::u16string deepest(kJsonDeepestIndent * 2, u' ');
    // The two searches pin the limit from both sides: the payload follows exactly the deepest
    // indent, and no line has even one space more.
    EXPECT_NE(layout.text.find(u"\n" + deepest + payload), std::u16string::npos);
    EXPECT_EQ(layout.text.find(u"\n" + deepest + u" "), std::u16string::npos);

    const std::size_t huge = 4 * 1024 * 1024;
    EXPECT_EQ(LayOutJson(std::u16string(huge, u'[') + std::u16string(huge, u']')).result,
              JsonLayoutResult::TooLarge);
    // Size is reported ahead of the missing brackets here, whereas the short unclosed text at the
    // end is NotJson.
    EXPECT_EQ(LayOutJson(std::u16string(huge, u'[')).result, JsonLayoutResult::TooLarge);
    // Modest depth can overflow the room too: about 200,000 units of input become 100,001 element
    // lines, each with up to 80 spaces before its digit.
    std::u16string wide = std::u16string(40, u'[');
    for (int i = 0; i < 100000; ++i) wide += u"1,";
    wide += u"1" + std::u16string(40, u']');
    EXPECT_EQ(LayOutJson(wide).result, JsonLayoutResult::TooLarge);
    // Unclosed and short, it is no JSON.
    EXPECT_EQ(LayOutJson(std::u16string(depth, u'[')).result, JsonLayoutResult::NotJson);
}

}  // namespace
