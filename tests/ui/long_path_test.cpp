/*
 * Compares whole strings from GetLongPath for real files, links and missing names in a scratch
 * folder, so a changed slash or letter case fails a test.
 */
#include "ui/long_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "png_builder.h"

namespace {

TEST(GetLongPath, anExistingAbsolutePathComesBackAsItIs) {
    TempDir dir;
    WriteFileBytes(dir.File("Photo.png"), "x");
    EXPECT_EQ(GetLongPath(dir.File("Photo.png")), dir.File("Photo.png"));
    EXPECT_EQ(GetLongPath("/"), "/");
}

TEST(GetLongPath, aRelativePathIsMadeAbsolute) {
    TempDir dir;
    WriteFileBytes(dir.File("a.png"), "x");
    // The working directory belongs to the whole process, so it is put back before the
    // expectations run.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::string full = GetLongPath("a.png");
    const std::string missing = GetLongPath("gone/b.png");
    std::filesystem::current_path(before);
    // The current directory is reported with links resolved, and the scratch folder may lie behind
    // one, so the expected paths start from its canonical form.
    const std::string real = std::filesystem::canonical(dir.Path()).string();
    EXPECT_EQ(full, real + "/a.png");
    EXPECT_EQ(missing, real + "/gone/b.png");
}

TEST(GetLongPath, theRestAfterAMissingComponentComesBackUnchanged) {
    TempDir dir;
    // The doubled slash and the capitals must survive.
    EXPECT_EQ(GetLongPath(dir.Path() + "/gone//Deeper/x.PNG"), dir.Path() + "/gone//Deeper/x.PNG");
}

TEST(GetLongPath, aLinkIsKeptNotFollowed) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    std::filesystem::create_directory_symlink(dir.File("real"), dir.File("link"));
    WriteFileBytes(dir.File("real/a.png"), "x");
    EXPECT_EQ(GetLongPath(dir.File("link/a.png")), dir.File("link/a.png"));
}

}  // namespace
