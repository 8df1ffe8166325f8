// The public PngSuite images: their file names state colour type, bit depth and interlace,
// which the summary line must show; the x* images are damaged on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "editing/cquillet.h"
#include "png_builder.h"

namespace {

const std::string kSuite = std::string(QUILLET_TEST_DATA) + "/pngsuite";

std::vector<std::string> SuiteImages() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite)) {
        const std::string name = entry.path().filename().string();
        const bool suiteName = name.size() == 12 && std::isdigit(name[4]) && std::isdigit(name[6]);
        if (suiteName && entry.path().extension() == ".png") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// "basi3p04.png": interlaced, colour type 3, 4 bits per sample.
// The summary line after the size, from PngSuite's name: colour type and bit depth at 4..7, an
// "i" at 3 for an interlaced image.
std::string SummaryFromName(const std::string& name) {
    const std::map<std::string, std::string> kinds = {
        {"0g01", "1 bit Gray Scale"},
        {"0g02", "2 bits Gray Scale"},
        {"0g04", "4 bits Gray Scale"},
        {"0g08", "8 bits Gray Scale"},
        {"0g16", "16 bits Gray Scale"},
        {"2c08", "24 bits True Color"},
        {"2c16", "48 bits True Color"},
        {"3p01", "1 bit Indexed Color"},
        {"3p02", "2 bits Indexed Color"},
        {"3p04", "4 bits Indexed Color"},
        {"3p08", "8 bits Indexed Color"},
        {"4a08", "16 bits Gray Scale(with Alpha)"},
        {"4a16", "32 bits Gray Scale(with Alpha)"},
        {"6a08", "32 bits True Color(with Alpha)"},
        {"6a16", "64 bits True Color(with Alpha)"},
    };
    const auto kind = kinds.find(name.substr(4, 4));
    if (kind == kinds.end()) return "no summary known for " + name;
    return kind->second + " / Interlace:" + (name[3] == 'i' ? "Adam7" : "None");
}

TEST(PngSuite, summaryLineMatchesTheFileName) {
    int checked = 0;
    for (const std::string& name : SuiteImages()) {
        if (name[0] == 'x') continue;
        CQuillet document;
        ASSERT_EQ(document.LoadPNG(kSuite + "/" + name), rcOK) << name;
        const std::string info = document.Info.substr(document.Info.find(" / ") + 3);
        EXPECT_EQ(info, SummaryFromName(name)) << name;
        ++checked;
    }
    EXPECT_GT(checked, 150);  // the folder really was found
}

TEST(PngSuite, damagedImagesGiveTheResultOfTheirDamage) {
    struct Case {
        const char* name;
        int expected;
    } cases[] = {
        {"xc1n0g08.png", rcOK},      // colour type 1: not our concern
        {"xc9n2c08.png", rcOK},      // colour type 9
        {"xcrn0g04.png", rcNotPNG},  // CR bytes added to the signature
        {"xcsn0g01.png", rcOK},      // IDAT CRC is never tested
        {"xd0n2c08.png", rcOK},      // bit depth 0
        {"xd3n2c08.png", rcOK},     {"xd9n2c08.png", rcOK},     {"xdtn0g01.png", rcOK},  // no IDAT
        {"xhdn0g08.png", rcBadCRC}, {"xlfn0g04.png", rcNotPNG},  // LF bytes added to the signature
        {"xs1n0g01.png", rcNotPNG}, {"xs2n0g01.png", rcNotPNG}, {"xs4n0g01.png", rcNotPNG},
        {"xs7n0g01.png", rcNotPNG},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQuillet().LoadPNG(kSuite + "/" + c.name), c.expected) << c.name;
    CQuillet odd;
    ASSERT_EQ(odd.LoadPNG(kSuite + "/xc9n2c08.png"), rcOK);
    EXPECT_EQ(odd.Info,
              "the image header (IHDR) is damaged: colour type 9 (PNG knows 0, 2, 3, 4 and 6)");
}

TEST(PngSuite, loadSaveLoad_keepsTextsAndEveryOtherByte) {
    TempDir dir;
    const std::string target = dir.File("saved.png");
    for (const std::string& name : SuiteImages()) {
        const std::string source = kSuite + "/" + name;
        CQuillet loaded;
        if (loaded.LoadPNG(source) != rcOK) continue;
        TextRecords records;
        for (int slot = 0; slot < kSlotCount; ++slot)
            records[slot] = STextData{!loaded.Texts[slot].empty(), loaded.Texts[slot]};
        records[0] = STextData{true, "Saved\r\nby a test"};
        ASSERT_EQ(CQuillet().SavePNG(source, target, records), rcOK) << name;
        CQuillet reloaded;
        ASSERT_EQ(reloaded.LoadPNG(target), rcOK) << name;
        EXPECT_EQ(reloaded.Texts[0], "Saved\r\nby a test") << name;
        for (int slot = 1; slot < kSlotCount; ++slot)
            EXPECT_EQ(reloaded.Texts[slot], loaded.Texts[slot]) << name << " slot " << slot;
        EXPECT_EQ(UnmanagedChunks(ReadFileBytes(target)), UnmanagedChunks(ReadFileBytes(source)))
            << name;
    }
}

}  // namespace
