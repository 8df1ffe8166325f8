// Every input that once broke the core (tests/crashers/) and PngSuite's deliberately corrupt
// files go through the loader and the writer: no crash, a known result, and the loader and the
// writer agree on what a readable file is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "editing/cquillet.h"
#include "png/cpngtext.h"
#include "png_builder.h"

namespace {

namespace fs = std::filesystem;

// Takes all regular files in crashers except the .md notes, but from pngsuite only .png names
// starting with x. Sorting matters because directory_iterator promises no order, and the test
// order would otherwise vary between machines.
std::vector<std::string> Inputs() {
    std::vector<std::string> paths;
    const fs::path data(QUILLET_TEST_DATA);
    for (const auto& entry : fs::directory_iterator(data.parent_path() / "crashers"))
        if (entry.is_regular_file() && entry.path().extension() != ".md")
            paths.push_back(entry.path().string());
    for (const auto& entry : fs::directory_iterator(data / "pngsuite")) {
        const std::string name = entry.path().filename().string();
        if (name.front() == 'x' && entry.path().extension() == ".png")
            paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).filename().string();
    // GoogleTest accepts no dots or dashes in a parameter name, so "x-1.png" would become
    // "x_1_png". Names must also stay unique, so two inputs may not differ in punctuation alone.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

TextRecords EveryTextUsed() {
    TextRecords records;
    for (int slot = 0; slot < kSlotCount; ++slot) records[slot] = STextData{true, "line\r\nline"};
    return records;
}

int ParseFile(const std::string& bytes, int convert) {
    CPNGText png;
    return png.Parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), convert);
}

bool IsResultCode(int code) {
    // Relies on the result codes being contiguous, with rcOK lowest and rcBroken highest; a code
    // added outside that range would be rejected here.
    return code >= rcOK && code <= rcBroken;
}

class BadInput : public testing::TestWithParam<std::string> {};

TEST_P(BadInput, loadsWithAKnownResultWhateverTheConvertFlag) {
    const std::string bytes = ReadFileBytes(GetParam());
    const int parsed = ParseFile(bytes, 1);
    EXPECT_TRUE(IsResultCode(parsed)) << parsed;
    EXPECT_EQ(ParseFile(bytes, 0), parsed);

    CQuillet document;
    // A marker that no load produces, so a failed load that touched the summary would show.
    document.Info = "before";
    const int loaded = document.LoadPNG(GetParam());
    EXPECT_EQ(loaded, parsed);
    if (loaded != rcOK) {
        EXPECT_EQ(document.Info, "before");  // a failed load changes nothing
    }
}

TEST_P(BadInput, savesWithAKnownResultAndNeverRefusesAFileThatLoads) {
    TempDir dir;
    const std::string target = dir.File("saved.png");
    const int saved = CQuillet().SavePNG(GetParam(), target, EveryTextUsed());
    // Narrower than IsResultCode: the writer tests no CRCs and calls a bad signature broken, so
    // rcBadCRC and rcNotPNG must not appear.
    EXPECT_TRUE(saved == rcOK || saved == rcBroken || saved == rcNoMemory || saved == rcIOError)
        << saved;

    // The promise runs one way only: whatever loads must save and load again, while a file the
    // loader rejects may still be saved.
    if (ParseFile(ReadFileBytes(GetParam()), 1) != rcOK) return;
    EXPECT_EQ(saved, rcOK);
    EXPECT_EQ(ParseFile(ReadFileBytes(target), 1), rcOK);
}

INSTANTIATE_TEST_SUITE_P(Crashers, BadInput, testing::ValuesIn(Inputs()), TestName);

}  // namespace
