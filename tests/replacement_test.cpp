/*
 * Replaces a file's content through a new file made beside it and renamed over it, and checks what
 * is left in the folder afterwards. ReplaceWithContent does the whole sequence in one call, while
 * Replacement holds the new file step by step and decides at its end whether to remove it. The
 * fixture gives each test a folder with one file holding "old". Failures come from a fault hook
 * that gets an operation and a path and answers 0 to let it run or an errno value to fail it.
 */
#include "platform/replacement.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_faults.h"
#include "platform/file_status.h"
#include "platform/folder.h"
#include "png_builder.h"
#include "test_files.h"

namespace {

using platform::FileOp;
using platform::Replacement;
using platform::ReplaceWithContent;
using platform::Step;

const char kPrefix[] = ".new-";

class ReplacementTest : public testing::Test {
  protected:
    void SetUp() override { WriteFileBytes(target_, "old"); }
    // A hook may hold references to locals of the test body, so it must not stay set once the body
    // has ended, also when an ASSERT left it early.
    void TearDown() override { platform::SetFaultHook(nullptr); }

    TempDir dir_;
    // Must stay below dir_: its initializer calls dir_.File, and members are initialised in the
    // order of their declaration.
    std::string target_ = dir_.File("file");
};

// Permission bits, owners and extended attributes are POSIX systems' own; what Windows carries
// over (its attributes, the read-only one among them) win32_platform_test checks.
#ifndef _WIN32
TEST_F(ReplacementTest, theNewFileTakesOverModeOwnerAndAttributes) {
    // Set-id bits survive only when the owner is given before the mode.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(target_.c_str(), 1234, 5678), 0);
    }
    // 06750 is set-user-id (04000) plus set-group-id (02000) over 0750. Without root the owner
    // stays as it is and plain 0640 is enough.
    ASSERT_EQ(::chmod(target_.c_str(), root ? 06750 : 0640), 0);
    ASSERT_EQ(::setxattr(target_.c_str(), "user.origin", "camera", 6, 0), 0);

    ASSERT_TRUE(ReplaceWithContent(target_, kPrefix, platform::StatusOf(target_), "new").Ok());
    EXPECT_EQ(ReadFileBytes(target_), "new");
    const platform::FileStatus status = platform::StatusOf(target_);
    EXPECT_EQ(status.mode, root ? 06750u : 0640u);
    if (root) {
        EXPECT_EQ(status.owner, 1234u);
        EXPECT_EQ(status.group, 5678u);
    }
    EXPECT_EQ(Attribute(target_, "user.origin"), "camera");

    // A file that did not exist gets what a newly created file gets, and nothing else.
    const std::string fresh = dir_.File("fresh");
    ASSERT_TRUE(ReplaceWithContent(fresh, kPrefix, platform::StatusOf(fresh), "x").Ok());
    EXPECT_EQ(platform::StatusOf(fresh).mode, platform::DefaultFileMode());
    EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"file", "fresh"}));
}
#endif

TEST_F(ReplacementTest, aFailedStepIsNamedAndLeavesTheTargetAndNoNewFile) {
#ifndef _WIN32
    ASSERT_EQ(::setxattr(target_.c_str(), "user.origin", "camera", 6, 0), 0);
#endif
    struct Case {
        const char* name;
        FileOp op;
        Step step;
        bool replaced;  // the new content is in place all the same
    };
    // Syncing the folder comes after the rename, so that row alone finds the new content in place
    // although the call reports a failure.
    const Case cases[] = {
        {"creating the new file", FileOp::CreateTemp, Step::TempFile, false},
        {"setting its mode", FileOp::Chmod, Step::StageNew, false},
        {"copying the attributes", FileOp::Attributes, Step::Attributes, false},
        {"writing it", FileOp::Write, Step::WriteNew, false},
        {"flushing it", FileOp::Sync, Step::Flush, false},
        {"renaming it over the target", FileOp::Rename, Step::Replace, false},
        {"syncing the folder", FileOp::SyncDir, Step::SyncFolder, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(target_, "old");
        // Fails the row's kind of operation on whatever path it comes; the hook is taken off again
        // before the checks, so they read and list without faults.
        platform::SetFaultHook([&](FileOp op, const std::string&) { return op == c.op ? EIO : 0; });
        const platform::ReplacementResult result =
            ReplaceWithContent(target_, kPrefix, platform::StatusOf(target_), "new");
        platform::SetFaultHook(nullptr);
        EXPECT_EQ(result.step, c.step);
        EXPECT_EQ(result.error, EIO);
        // The attribute's name is given exactly when copying attributes failed: for
        // Step::Attributes the right side is false, so the name must not be empty.
        EXPECT_EQ(result.attribute.empty(), c.step != Step::Attributes);
        EXPECT_EQ(ReadFileBytes(target_), c.replaced ? "new" : "old");
        EXPECT_EQ(Listing(dir_.Path()), std::vector<std::string>{"file"});
    }
}

TEST_F(ReplacementTest, theNewFileIsRemovedByItsLastHolderUnlessPutInPlaceOrReleased) {
    std::string first;
    {
        // Declared outside the inner block so that it still holds the file when created and
        // carried are destroyed.
        Replacement moved;
        {
            Replacement created = Replacement::Beside(target_, kPrefix);
            ASSERT_TRUE(created.Created());
            first = created.Path();
            Replacement carried(std::move(created));
            moved = std::move(carried);
        }  // what was moved from removes nothing
        EXPECT_TRUE(platform::FileExists(first));
        moved = Replacement::Beside(target_, kPrefix);  // the file it held goes now
        EXPECT_FALSE(platform::FileExists(first));

        Replacement kept = Replacement::Beside(target_, kPrefix);
        // Release ends the duty to remove the file and hands over its path, so from here on first
        // names a file that must outlive the block.
        first = kept.Release();

        Replacement placed = Replacement::Beside(target_, kPrefix);
        ASSERT_TRUE(placed.NewFile().WriteAll("new", 3));
        ASSERT_TRUE(placed.Close());
        ASSERT_TRUE(placed.PutInPlace());
    }
    EXPECT_EQ(ReadFileBytes(target_), "new");
    // At the end of the block moved removed its second file, kept had let go of its own, and
    // placed had turned its file into the target. Two names remain, the dot of the released one
    // sorting before "file".
    EXPECT_EQ(Listing(dir_.Path()),
              (std::vector<std::string>{std::filesystem::path(first).filename().string(), "file"}));
}

TEST_F(ReplacementTest, aLinkFollowedFirstStaysALinkToTheReplacedFile) {
    std::filesystem::create_directory(dir_.File("real"));
    const std::string real = dir_.File("real/file");
    ASSERT_TRUE(RenameOver(target_, real));
    if (!MakeSymbolicLink("real/file", target_))
        GTEST_SKIP() << "this system makes no symbolic links";

    std::string followed;
    ASSERT_TRUE(platform::FollowLinks(target_, followed));
    std::string createdIn;
    platform::SetFaultHook([&](FileOp op, const std::string& path) {
        if (op == FileOp::CreateTemp) createdIn = platform::FolderOf(path);
        return 0;
    });
    // Given the link's own path, the rename would put a plain file where the link was and leave
    // real/file with its old bytes.
    ASSERT_TRUE(ReplaceWithContent(followed, kPrefix, platform::StatusOf(followed), "new").Ok());
    EXPECT_TRUE(std::filesystem::is_symlink(target_));
    EXPECT_EQ(ReadFileBytes(real), "new");
    // Beside the file itself: a rename never crosses into the link's folder or file system.
    EXPECT_EQ(createdIn, dir_.File("real"));
    EXPECT_EQ(Listing(dir_.File("real")), std::vector<std::string>{"file"});
}

}  // namespace
