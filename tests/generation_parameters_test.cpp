// A generator's parameters text split into prompt, negative prompt and settings, and the texts
// that are not parameters; and which form the list of other texts shows a text in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "texts/generation_parameters.h"
#include "texts/readable_text.h"

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// Settings keep their order and spelling. In the quoted row the commas inside "a: 1, b: 2" split
// nothing, the value keeps its quotes and backslashes, and the blank before the next comma is
// dropped. The line ends between the parts, and the empty lines after the settings, belong to no
// part.
TEST(SplitGenerationParameters, splitsPromptNegativePromptAndSettings) {
    const struct {
        const char* name;
        std::u16string text, prompt, negative;
        // Kept apart from the text, since an empty string alone does not say whether the marker
        // was there.
        bool hasNegative;
        Pairs settings;
    } cases[] = {
        {"all three",
         u"a cat\nNegative prompt: blurry\nSteps: 20, Sampler: Euler a, Seed: 1",
         u"a cat",
         u"blurry",
         true,
         {{u"Steps", u"20"}, {u"Sampler", u"Euler a"}, {u"Seed", u"1"}}},
        {"no negative prompt",
         u"a cat, sitting\r\nSteps: 20, CFG scale: 7, Size: 512x512",
         u"a cat, sitting",
         u"",
         false,
         {{u"Steps", u"20"}, {u"CFG scale", u"7"}, {u"Size", u"512x512"}}},
        {"multi-line prompt and negative",
         u"line one\n\nline three\nNegative prompt: bad\nworse\nSteps: 1, Seed: 2, Size: 3x4\n\n",
         u"line one\n\nline three",
         u"bad\nworse",
         true,
         {{u"Steps", u"1"}, {u"Seed", u"2"}, {u"Size", u"3x4"}}},
        {"quoted values hold commas and escaped quotes",
         u"p\nSteps: 20, Lora hashes: \"a: 1, b: 2\", TI: \"say \\\"hi\\\", x\" , Version: v1.6.0",
         u"p",
         u"",
         false,
         {{u"Steps", u"20"},
          {u"Lora hashes", u"\"a: 1, b: 2\""},
          {u"TI", u"\"say \\\"hi\\\", x\""},
          {u"Version", u"v1.6.0"}}},
        {"an empty value and a colon in one",
         u"p\nSteps: 20, Hash: , Model: a:b",
         u"p",
         u"",
         false,
         {{u"Steps", u"20"}, {u"Hash", u""}, {u"Model", u"a:b"}}},
        {"negative prompt without settings", u"p\nNegative prompt: n", u"p", u"n", true, {}},
        {"empty prompt",
         u"Negative prompt: n\nSteps: 1, Seed: 2, Size: 3x4",
         u"",
         u"n",
         true,
         {{u"Steps", u"1"}, {u"Seed", u"2"}, {u"Size", u"3x4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationParameters parts;
        // A refused text ends the test here, as its parts would say nothing.
        ASSERT_TRUE(SplitGenerationParameters(c.text, parts));
        EXPECT_EQ(parts.prompt, c.prompt);
        EXPECT_EQ(parts.negativePrompt, c.negative);
        EXPECT_EQ(parts.hasNegativePrompt, c.hasNegative);
        EXPECT_EQ(parts.settings, c.settings);
    }
}

TEST(SplitGenerationParameters, aTextWithoutSettingsOrNegativePromptIsNotParameters) {
    // Two pairs on the last line are refused, while "Steps: 1, Seed: 2, Size: 3x4" with three is
    // accepted above. The last row has three good pairs, but a line of text follows them, so they
    // are not the settings.
    const std::u16string cases[] = {
        u"",
        u"a cat, Steps: 20, Sampler: Euler a",       // the prompt's own line
        u"a cat\nSteps: 20, Sampler: Euler a",       // too few pairs
        u"a cat\nSteps: 20, Lora: \"open, Seed: 1",  // a quote left open
        u"a cat\nSteps: 20, \"x\": 1, Seed: 2",      // a quoted key
        u"{\"prompt\": \"a\", \"steps\": 20, \"seed\": 1}",
        u"a cat\nSteps: 20, Seed: 1, Size: 1x1\nmore prompt",
    };
    for (const std::u16string& text : cases) {
        GenerationParameters parts;
        // Filled beforehand to show that a refusal also clears what an earlier split left in the
        // parts.
        parts.prompt = u"left over";
        EXPECT_FALSE(SplitGenerationParameters(text, parts));
        EXPECT_TRUE(parts.prompt.empty() && parts.settings.empty());
    }
}

// Neither the keyword nor the content decides alone. The same text is Parameters under
// "parameters", in either case of its first letter, but AsStored under "Comment"; JSON under
// "parameters" is shown as Json. The object without its closing brace is no JSON and stays
// AsStored.
TEST(MakeReadable, choosesTheFormByKeywordAndContent) {
    // Three pairs, enough for the split to accept it.
    const std::u16string parameters = u"a\nSteps: 1, Seed: 2, Size: 3x4";
    const struct {
        std::u16string keyword, text;
        ReadableForm form;
    } cases[] = {
        {u"parameters", parameters, ReadableForm::Parameters},
        {u"Parameters", parameters, ReadableForm::Parameters},
        {u"Comment", parameters, ReadableForm::AsStored},
        {u"parameters", u"{\"prompt\":\"a\"}", ReadableForm::Json},  // written as JSON
        {u"workflow", u"{\"nodes\":[]}", ReadableForm::Json},
        {u"Comment", u"{\"prompt\":\"a\"", ReadableForm::AsStored},
        {u"Title", u"plain", ReadableForm::AsStored},
    };
    // The message narrows the keyword character by character, which is lossless for these ASCII
    // keywords.
    for (const auto& c : cases)
        EXPECT_EQ(MakeReadable(c.keyword, c.text).form, c.form)
            << std::string(c.keyword.begin(), c.keyword.end());
}

}  // namespace
