/*
 * Saves edited texts into PNG files through SaveTextsToFile, SaveBatch and SaveEditedTexts, and
 * checks the outcome as well as what is left on disk. The main fixture keeps its files in a "work"
 * folder and points the temporary-folder variable at a second folder that has to stay empty. A
 * batch stages new files in Add and replaces the targets in Commit; staged files are recognised by
 * names that begin with .QLT. A fault hook, called with an operation and its path, fails a chosen
 * step or plays another program that acts in the middle of a save.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "editing/cquillet.h"
#include "loading/content_digest.h"
#include "loading/mapped_read.h"
#include "platform/file.h"
#include "platform/file_faults.h"
#include "platform/file_lock.h"
#include "platform/file_status.h"
#include "platform/file_sync.h"
#include "png_builder.h"
#include "reasons/reason_text.h"
#include "saving/save_path.h"
#include "test_files.h"

// The tests compare outcomes by their result code; a failure prints the whole reason.
bool operator==(const Outcome& outcome, int code) {
    // Two outcomes that failed at different steps both equal rcIOError here, so a test that cares
    // about the step or the system error has to check it separately.
    return outcome.code == code;
}
// With both ends given, std::equal compares the lengths too, so a batch with one result too few or
// too many is unequal and nothing is read past an end.
bool operator==(const std::vector<Outcome>& outcomes, const std::vector<int>& codes) {
    return std::equal(outcomes.begin(), outcomes.end(), codes.begin(), codes.end(),
                      [](const Outcome& outcome, int code) { return outcome.code == code; });
}
// gtest finds this and the operators above through argument-dependent lookup, so they have to stay
// in the global namespace beside Outcome; inside the unnamed namespace below they would not be
// found.
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << ResultCodeName(outcome.code) << " (" << DescribeReason(outcome) << ")";
}

namespace {

using platform::FileOp;

// Slot 0 is the title, the same one that LoadedTitle reads back from Texts[0].
TextRecords TitleOnly(const std::string& title) {
    TextRecords records;
    records[0] = STextData{true, title};
    return records;
}

// Gives each test a folder "work" with a.png in it and an empty folder for the temporary-folder
// variable to name. The variable belongs to the whole process, so its earlier state is put back
// after the test.
class SaveTextsToFileTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv(kTemporaryFolderVariable);
        // Copied at once, since the pointer from getenv need not stay valid after the variable is
        // set. hadTmp_ keeps a variable that was unset apart from one that was set but empty, so
        // that TearDown can restore either.
        oldTmp_ = old ? old : "";
        hadTmp_ = old != nullptr;
        std::filesystem::create_directory(tmp_);
        SetEnvironment(kTemporaryFolderVariable, tmp_);
        WriteFileBytes(target_, original_);
    }
    void TearDown() override {
        // Comes first because the hooks refer to locals of the test body, which are gone by now.
        platform::SetFaultHook(nullptr);
        if (hadTmp_)
            SetEnvironment(kTemporaryFolderVariable, oldTmp_);
        else
            UnsetEnvironment(kTemporaryFolderVariable);
    }
    Outcome Save(const std::string& title, bool backup = true) {
        return SaveTextsToFile(target_, target_, TitleOnly(title), backup);
    }
    // Loads the file anew, so a title that comes back also shows that the written file can be
    // parsed.
    std::string LoadedTitle(const std::string& path) {
        CQuillet document;
        EXPECT_EQ(document.LoadPNG(path), rcOK);
        return document.Texts[0];
    }
    // Nothing but what the test put there: no temporary or staged file is left anywhere.
    void ExpectNoLeftovers(std::vector<std::string> expectedInDir) {
        // Listing gives the names in sorted order; sorting the expected ones lets a test write
        // them in any order.
        std::sort(expectedInDir.begin(), expectedInDir.end());
        EXPECT_EQ(Listing(tmp_), std::vector<std::string>{});
        EXPECT_EQ(Listing(dir_.File("work")), expectedInDir);
    }

    TempDir dir_;
    std::string tmp_ = dir_.File("tmp");
    // The comma expression creates the work folder while this member is initialised, so the folder
    // is there when SetUp writes the target into it. It needs dir_ to be declared above.
    std::string target_ =
        (std::filesystem::create_directory(dir_.File("work")), dir_.File("work/a.png"));
    // Not const: a test can put other content here and into the file, and compare the file with it
    // after the save.
    std::string original_ =
        PngBuilder().IHDR(4, 4).Text("Title", "old").Chunk("PLTE", "rgb").IDAT().IEND().Bytes();
    std::string oldTmp_;
    bool hadTmp_ = false;
};

TEST_F(SaveTextsToFileTest, replacesTheTargetAndKeepsTheOldOneAsBackup) {
    ASSERT_EQ(Save("new"), rcOK);
    EXPECT_EQ(LoadedTitle(target_), "new");
    EXPECT_EQ(ReadFileBytes(dir_.File("work/a.pn_")), original_);
    // What the first save wrote is what the second must keep: afterwards a.pn_ holds the bytes
    // with "new" and no longer the original ones.
    const std::string first = ReadFileBytes(target_);
    ASSERT_EQ(Save("newer"), rcOK);
    EXPECT_EQ(ReadFileBytes(dir_.File("work/a.pn_")), first);  // an older backup is replaced
    ExpectNoLeftovers({"a.png", "a.pn_"});
}

TEST_F(SaveTextsToFileTest, withoutBackupOrWithoutTargetNoBackupIsMade) {
    ASSERT_EQ(Save("new", false), rcOK);
    const std::string fresh = dir_.File("work/b.png");
    // A backup is asked for, but b.png does not exist yet, so there is nothing to keep and no
    // b.pn_ may appear.
    ASSERT_EQ(SaveTextsToFile(target_, fresh, TitleOnly("copy"), true), rcOK);
    EXPECT_EQ(LoadedTitle(fresh), "copy");
    ExpectNoLeftovers({"a.png", "b.png"});
}

// Permission bits, the umask and owners are POSIX systems' own; the read-only attribute, all
// Windows has of them, is kept as win32_platform_test checks.
#ifndef _WIN32
TEST_F(SaveTextsToFileTest, keepsPermissionBitsAndGivesNewFilesTheUsualOnes) {
    ::chmod(target_.c_str(), 0640);
    ASSERT_EQ(Save("new"), rcOK);
    struct stat info;
    ASSERT_EQ(::stat(target_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(dir_.File("work/a.pn_").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // With a umask of 022 a new file gets 0666 without 022, which is 0644; the 0640 of the source
    // must not pass to it. The mask belongs to the whole process and is put back after the save.
    const mode_t mask = ::umask(022);
    const std::string fresh = dir_.File("work/b.png");
    ASSERT_EQ(SaveTextsToFile(target_, fresh, TitleOnly("copy"), false), rcOK);
    ::umask(mask);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(SaveTextsToFileTest, keepsTheOwnerWhenRootSavesSomeoneElsesFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
    ASSERT_EQ(::chown(target_.c_str(), 1234, 5678), 0);
    ASSERT_EQ(Save("new"), rcOK);
    const platform::FileStatus status = platform::StatusOf(target_);
    EXPECT_EQ(status.owner, 1234u);
    EXPECT_EQ(status.group, 5678u);
}
#endif

TEST_F(SaveTextsToFileTest, aSymlinkStaysALinkToTheReplacedFile) {
    const std::string link = dir_.File("work/link.png");
    if (!MakeSymbolicLink("a.png", link)) GTEST_SKIP() << "this system makes no symbolic links";
    ASSERT_EQ(SaveTextsToFile(link, link, TitleOnly("via link"), true), rcOK);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(LoadedTitle(target_), "via link");
    // The backup takes its name from the link, link.pn_, but its content from the file the link
    // leads to.
    EXPECT_EQ(ReadFileBytes(dir_.File("work/link.pn_")), original_);
    ExpectNoLeftovers({"a.png", "link.png", "link.pn_"});
}

TEST_F(SaveTextsToFileTest, aHardLinkedFileIsRewrittenInPlace) {
    const std::string other = dir_.File("work/other.png");
    ASSERT_TRUE(MakeHardLink(target_, other));
    // A rename over a.png would leave other.png with the old file and its old text. A file with a
    // second name is therefore written through the inode that both names share.
    ASSERT_EQ(Save("shared"), rcOK);
    EXPECT_EQ(LoadedTitle(other), "shared");
    EXPECT_EQ(ReadFileBytes(other), ReadFileBytes(target_));
    EXPECT_EQ(ReadFileBytes(dir_.File("work/a.pn_")), original_);
    ExpectNoLeftovers({"a.png", "a.pn_", "other.png"});
}

TEST_F(SaveTextsToFileTest, aHardLinkedFileWithoutBackupHasACopyAsideUntilTheRewriteIsDone) {
    const std::string other = dir_.File("work/other.png");
    ASSERT_TRUE(MakeHardLink(target_, other));
    ASSERT_EQ(Save("shared", false), rcOK);
    EXPECT_EQ(LoadedTitle(other), "shared");
    ExpectNoLeftovers({"a.png", "other.png"});  // the copy went once the rewrite was flushed

    // Fails each truncation of the target, the one in the rewrite as well as the one that would
    // put the old bytes back. The file cannot be made whole, so the copy aside has to stay.
    platform::SetFaultHook([&](FileOp op, const std::string& path) {
        return op == FileOp::Truncate && path == target_ ? EIO : 0;
    });
    const Outcome outcome = Save("never", false);
    EXPECT_EQ(outcome.step, Step::Restore);
    // rfind with position 0 matches at the very start or not at all, so this asks for a path that
    // begins with work/.QLT and leaves the rest of the name open.
    ASSERT_EQ(outcome.keptAt.rfind(dir_.File("work/.QLT"), 0), 0u) << outcome.keptAt;
    EXPECT_EQ(LoadedTitle(outcome.keptAt), "shared");  // the whole old content, named
}

TEST_F(SaveTextsToFileTest, aFileChangedOrRemovedByAnotherProgramDuringTheSaveIsLeftAlone) {
    const std::string theirs =
        PngBuilder().IHDR(4, 4).Text("Author", "edited").IDAT().IEND().Bytes();
    struct Case {
        const char* name;
        std::function<void()> act;  // what the other program does while the new file is flushed
        bool exists;
    };
    const Case cases[] = {
        {"rewritten", [&] { WriteFileBytes(target_, theirs); }, true},
        {"replaced",
         [&] {
             // Written under another name and renamed over the target, so the target's name leads
             // to a different inode afterwards.
             WriteFileBytes(dir_.File("work/b.png"), theirs);
             RenameOver(dir_.File("work/b.png"), target_);
         },
         true},
        {"removed", [&] { std::remove(target_.c_str()); }, false},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        // While the save holds the file open, Windows fails another program's rename over it,
        // and Wine keeps a removed file in its place until the last handle on it is closed.
        if (std::string(c.name) != "rewritten") continue;
#endif
        SCOPED_TRACE(c.name);
        // Each row needs the original target and no backup, and the row before has changed or
        // removed the target.
        WriteFileBytes(target_, original_);
        std::remove(dir_.File("work/a.pn_").c_str());
        platform::SetFaultHook([&](FileOp op, const std::string& path) {
            // When the staged file is flushed, the new content is complete and the target is not
            // yet replaced. A change made now falls after the save has read its source and before
            // its last look at the target.
            if (op == FileOp::Sync && path.find(Native("/work/.QLT")) != std::string::npos) c.act();
            return 0;
        });
        const Outcome outcome = Save("ours");
        platform::SetFaultHook(nullptr);
        EXPECT_EQ(outcome, rcIOError);
        EXPECT_EQ(outcome.step, Step::ChangedWhileSaving);
        EXPECT_EQ(platform::FileExists(target_), c.exists);  // a removed file does not come back
        if (c.exists) {
            EXPECT_EQ(ReadFileBytes(target_), theirs);
        }
        // a.pn_ is missing from both lists: a save that replaced nothing must not leave a backup
        // either.
        ExpectNoLeftovers(c.exists ? std::vector<std::string>{"a.png"}
                                   : std::vector<std::string>{});
    }
}

TEST_F(SaveTextsToFileTest, aSourceChangedSinceItWasLoadedIsRefused) {
    CQuillet document;
    ASSERT_EQ(document.LoadPNG(target_), rcOK);
    const std::string theirs =
        PngBuilder().IHDR(4, 4).Text("Author", "edited").IDAT().IEND().Bytes();
    WriteFileBytes(target_, theirs);
    // The status noted at the load is handed over, so the comparison starts from that moment.
    // Without it this call would have nothing to tell it that the file was edited between the load
    // and the save.
    const Outcome outcome =
        SaveTextsToFile(target_, target_, TitleOnly("ours"), true, &document.LoadedFrom);
    EXPECT_EQ(outcome.step, Step::ChangedSinceRead);
    EXPECT_EQ(ReadFileBytes(target_), theirs);
    ExpectNoLeftovers({"a.png"});
    // A change of mode alone leaves the content as it was read: that save goes ahead.
    ASSERT_EQ(document.LoadPNG(target_), rcOK);
    // A chmod moves the inode's change time but neither its size nor its modification time, so a
    // comparison that counted any difference in the status would refuse this save.
    SetMode(target_, 0600);
    EXPECT_EQ(SaveTextsToFile(target_, target_, TitleOnly("ours"), false, &document.LoadedFrom),
              rcOK);
}

TEST_F(SaveTextsToFileTest, aFileLockedByAnotherSaveIsNotSaved) {
    platform::FileLock theirs;
    ASSERT_TRUE(LockForSaving(target_, false, theirs).Ok());
#ifdef _WIN32
    // Windows' locks belong to the handle: this process's next open of the file is held off too.
    EXPECT_EQ(Save("ours").step, Step::Locked);
#else
    // The child tries the save and reports through its exit status, 0 for Locked. It leaves by
    // _exit, because going on would run the rest of the test and its cleanup a second time and
    // delete the folder under the parent. In the parent fork() is not 0, so the expression yields
    // 0 and the assertion holds.
    ASSERT_EQ(::fork() == 0 ? (_exit(Save("ours").step == Step::Locked ? 0 : 1), 0) : 0, 0);
    int status = 0;
    ::wait(&status);
    EXPECT_EQ(WEXITSTATUS(status), 0);  // another process: locks of one process do not exclude it
#endif
    EXPECT_EQ(ReadFileBytes(target_), original_);
}

// Extended attributes and POSIX access lists; Windows' access lists are copied as
// win32_platform_test shows, and Wine keeps none to compare.
#ifndef _WIN32
TEST_F(SaveTextsToFileTest, extendedAttributesAndAccessListsAreKept) {
    ASSERT_EQ(::setxattr(target_.c_str(), "user.origin", "camera", 6, 0), 0);
    ::chmod(target_.c_str(), 0640);
    // The mask m::rw is wider than the group's own entry g::r. A save that carried over the mode
    // bits 0660 without the list would give the group write access that it did not have.
    const bool acl =
        std::system(("setfacl -m u:nobody:rw,g::r,m::rw " + target_ + " 2>/dev/null").c_str()) == 0;
    const std::string aclBefore = Attribute(target_, "system.posix_acl_access");
    ASSERT_EQ(Save("new"), rcOK);
    EXPECT_EQ(Attribute(target_, "user.origin"), "camera");
    struct stat info;
    ASSERT_EQ(::stat(target_.c_str(), &info), 0);
    // Skips only here, so that the check of user.origin above runs even where setfacl is missing.
    if (!acl) GTEST_SKIP() << "setfacl (package acl) is not installed: access lists not tried";
    EXPECT_EQ(Attribute(target_, "system.posix_acl_access"), aclBefore);
    EXPECT_EQ(info.st_mode & 0777, 0660u);  // the group bits show the mask, not more
}

TEST_F(SaveTextsToFileTest, aFolderDefaultAccessListDoesNotReachAFileThatHadNone) {
    // The new file is created beside the target, where it inherits the folder's default list.
    const std::string folder = dir_.File("work");
    if (std::system(("setfacl -d -m u:nobody:rwx " + folder + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "setfacl (package acl) is not installed";
    ::chmod(target_.c_str(), 0644);
    // The target had no list, so the entry for nobody that the new file inherits at its creation
    // has to be taken off again, not just covered by the right mode bits.
    ASSERT_EQ(Save("new", false), rcOK);
    EXPECT_EQ(Attribute(target_, "system.posix_acl_access"), "<none>");
    struct stat info;
    ASSERT_EQ(::stat(target_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}
#endif

TEST_F(SaveTextsToFileTest, anAttributeThatCannotBeCopiedFailsTheSaveAndIsNamed) {
#ifndef _WIN32  // every file on Windows has attributes and an access list to copy
    ASSERT_EQ(::setxattr(target_.c_str(), "user.origin", "camera", 6, 0), 0);
#endif
    platform::SetFaultHook(
        [&](FileOp op, const std::string&) { return op == FileOp::Attributes ? EPERM : 0; });
    // The save gives up rather than put a file without the old one's attributes in place, and
    // takes back whatever it had staged.
    const Outcome outcome = Save("new");
    EXPECT_EQ(outcome.step, Step::Attributes);
    EXPECT_EQ(outcome.error, EPERM);
    EXPECT_EQ(ReadFileBytes(target_), original_);
    ExpectNoLeftovers({"a.png"});
}

TEST_F(SaveTextsToFileTest, filesLeftByProcessesThatAreGoneAreRemoved) {
    // Three leftovers differ in what follows .QLT: the id of a process that has ended, the id of
    // one that runs for as long as `running` lives, and no number at all. Only the first may be
    // removed.
    const std::string gone = std::to_string(EndedProcessId());
    const RunningProcess running;
    const std::string runs = ".QLT" + std::to_string(running.Id()) + "-AbCdEf";
    WriteFileBytes(dir_.File("work/.QLT" + gone + "-AbCdEf"), "stale");
    WriteFileBytes(dir_.File("work/" + runs), "that process still runs");
    WriteFileBytes(dir_.File("work/.QLTnotapid"), "not ours to judge");
    ASSERT_EQ(Save("new", false), rcOK);
    // Digits sort before letters, so the name with the process id comes before .QLTnotapid, and
    // both come before a.png because of their dot.
    EXPECT_EQ(Listing(dir_.File("work")), (std::vector<std::string>{runs, ".QLTnotapid", "a.png"}));
}

// The process id of a process that has ended.
std::string GoneProcessId() {
    return std::to_string(EndedProcessId());
}

std::uint64_t InodeOf(const std::string& path) {
#ifdef _WIN32
    return platform::StatusOf(path).inode;  // the file index, what Windows knows a file by
#else
    struct stat info {};
    // Zero stands for a file that cannot be looked up, so comparing two results tells something
    // only if one of the files is known to exist.
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
#endif
}

// A rewrite in place killed part way leaves its file torn and the copy of the old content as
// the only whole one: the copy goes only once the file is whole again, and is named meanwhile.
TEST_F(SaveTextsToFileTest, aCopyLeftByARewriteCutShortStaysUntilItsFileIsWhole) {
    const std::string rewritten =
        PngBuilder().IHDR(4, 4).Text("Title", "a longer new title").IDAT().IEND().Bytes();
    struct Case {
        const char* name;
        std::string fileNow;  // empty: the file has gone
        bool copyStays;
    };
    // In the first row the 8 bytes of the signature and the 25 of IHDR make 33, so the first 40
    // bytes end inside the header of the Title chunk. The length there belongs to the new text,
    // while the bytes that follow are still those of the shorter old one.
    const Case cases[] = {
        {"torn: new bytes over the old, cut short", rewritten.substr(0, 40) + original_.substr(40),
         true},
        {"torn: cut off", original_.substr(0, original_.size() / 2), true},
        {"whole: the rewrite ended", rewritten, false},
        {"whole: the rewrite never began", original_, false},
        {"gone", "", true},
    };
    const std::string gone = GoneProcessId();
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder each: leftovers are looked at once per folder and run.
        const std::string folder = dir_.File("work/" + std::to_string(index++));
        std::filesystem::create_directory(folder);
        const std::string file = folder + "/photo.png";
        WriteFileBytes(file, original_);
        ASSERT_TRUE(MakeHardLink(file, folder + "/second.png"));
        // The name carries two keys: the id of the process that made the copy, here one that has
        // ended, and the inode of the file the copy belongs to. The inode ties the two together
        // whatever names the file has.
        const std::string copy =
            folder + "/.QLT" + gone + "-copy" + std::to_string(InodeOf(file)) + "-AbCdEf";
        WriteFileBytes(copy, original_);
        const std::string other = folder + "/other.png";
        WriteFileBytes(other, original_);  // first: a file made later may take a freed inode
        if (c.fileNow.empty()) {
            // Both names have to go, since the inode lives on while one of them is left.
            std::filesystem::remove(file);
            std::filesystem::remove(folder + "/second.png");
        } else {
            // Writes through the existing inode and then cuts the file to its length, as a rewrite
            // in place does. A file created anew could get another inode, and the copy's name
            // would no longer refer to it.
            platform::File out = platform::File::OpenForWriting(file);
            ASSERT_TRUE(out.WriteAll(c.fileNow.data(), c.fileNow.size()));
            ASSERT_TRUE(out.Truncate(c.fileNow.size()));
        }
        if (c.copyStays && !c.fileNow.empty()) {
            // Loading the torn file names the copy, in both languages, and writes nothing.
            CQuillet document;
            Outcome why;
            FileBytes bytes;
            ASSERT_NE(document.LoadPNG(file, why, bytes), rcOK);
            EXPECT_EQ(why.keptAt, copy);
            EXPECT_NE(DescribeReason(why).find(copy), std::string::npos) << DescribeReason(why);
            EXPECT_NE(DescribeReason(why, Language::Japanese).find(copy), std::string::npos);
        }
        // Saving other.png is what sets off the look at the folder's leftovers; photo.png itself
        // takes no part in this batch.
        SaveBatch batch(false);
        ASSERT_EQ(batch.Add(other, other, TitleOnly("other")), rcOK);
        ASSERT_EQ(batch.Commit(), std::vector<int>{rcOK});
        const std::vector<KeptCopy> kept = batch.TakeKeptCopies();
        EXPECT_EQ(std::filesystem::exists(copy), c.copyStays);
        ASSERT_EQ(kept.size(), c.copyStays ? 1u : 0u);
        if (c.copyStays) {
            EXPECT_EQ(kept[0].copy, copy);
            EXPECT_EQ(ReadFileBytes(copy), original_);
            if (c.fileNow.empty()) {
                // With both names removed nothing in the folder has that inode, so the copy is
                // reported without a file.
                EXPECT_EQ(kept[0].file, "");
            } else {
                // Compared by inode because photo.png and second.png are the same file and the
                // report may give either name.
                EXPECT_EQ(InodeOf(kept[0].file), InodeOf(file));
                EXPECT_EQ(ReadFileBytes(file), c.fileNow);  // not written: the person decides
            }
        }
    }
}

// A run killed between linking the backup and renaming it over the backup name leaves a staged
// name that is another link to the target: recognised as a leftover, not as another program's
// change.
TEST_F(SaveTextsToFileTest, aStagedBackupLinkLeftByAKilledRunDoesNotFailTheNextSave) {
#ifdef _WIN32
    if (CurrentLoadWay() == LoadWay::Map)
        GTEST_SKIP() << "Windows removes no name of a file while a view of it is mapped";
#endif
    const std::string gone = GoneProcessId();
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "with a backup" : "without a backup");
        const std::string folder = dir_.File(backup ? "work/backup" : "work/none");
        std::filesystem::create_directory(folder);
        const std::string file = folder + "/a.png";
        WriteFileBytes(file, original_);
        // The number in the name is that of an ended process, and the link raises the link count
        // of a.png to 2. Clearing it away changes that count and the file's change time, which
        // must not pass for an edit by someone else.
        const std::string leftover = folder + "/.QLT" + gone + "-KiLLed";
        ASSERT_TRUE(MakeHardLink(file, leftover));
        // Loaded first, as quillet-cli does, while the leftover is another name of it.
        CQuillet document;
        Outcome why;
        FileBytes bytes;
        ASSERT_EQ(document.LoadPNG(file, why, bytes), rcOK);
        SaveBatch batch(backup);
        // Hands over the bytes and status from the load, which was made while the leftover was
        // still there, so the save has to cope with the link count having dropped since.
        ASSERT_EQ(batch.Add(file, file, TitleOnly("second"), bytes), rcOK);
        EXPECT_EQ(batch.Commit(), std::vector<int>{rcOK});
        EXPECT_EQ(LoadedTitle(file), "second");
        EXPECT_FALSE(std::filesystem::exists(leftover));
    }
}

TEST_F(SaveTextsToFileTest, aBackupThatBecameAnotherNameOfTheFileLeavesNoStagedName) {
    // Another save made the same backup link in the last instant: the rename then does nothing.
    platform::SetFaultHook([&](FileOp op, const std::string& path) {
        if (op == FileOp::Rename && path == dir_.File("work/a.pn_")) MakeHardLink(target_, path);
        return 0;
    });
    // A POSIX rename between two links to one file reports success and removes neither name, so
    // the staged link needs a removal of its own. The content is right in any case, as both names
    // lead to the old file.
    ASSERT_EQ(Save("new"), rcOK);
    ExpectNoLeftovers({"a.png", "a.pn_"});
    EXPECT_EQ(ReadFileBytes(dir_.File("work/a.pn_")), original_);
}

// A status the system cannot give says nothing of another program: the save fails with the
// system's reason, never as a change.
TEST_F(SaveTextsToFileTest, aStatusThatCannotBeHadIsReportedAsSuchNotAsAChange) {
    const platform::FileStatus loaded = platform::StatusOf(target_);
    const auto save = [&] { return Save("new"); };
    const auto saveEdited = [&] {
        // Passes the status noted above and no content digest, so this way in has a status to
        // compare from the start, unlike Save.
        return SaveEditedTexts({target_, loaded, {}}, target_, TitleOnly("new"), true);
    };
    struct Case {
        const char* name;
        std::function<Outcome()> save;
        bool early;  // every look fails, not only those once the new file is written
        Step step;
        const char* words;
    };
    const Case cases[] = {
        {"save, last look", save, false, Step::LookUp, "looking up the status of "},
        {"save edited, last look", saveEdited, false, Step::LookUp, "looking up the status of "},
        // The lock's own look fails the save before anything is written.
        {"save, every look", save, true, Step::OpenFile, "opening "},
        {"save edited, every look", saveEdited, true, Step::LookUp, "looking up the status of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting as true, this fails each look at the target's status. Starting as false, it
        // lets the looks pass until the first Writeback, by which time the new file has been
        // written, so only the later ones fail.
        bool written = c.early;
        platform::SetFaultHook([&](FileOp op, const std::string& path) {
            if (op == FileOp::Writeback) written = true;
            return op == FileOp::Status && path == target_ && written ? EIO : 0;
        });
        const Outcome outcome = c.save();
        platform::SetFaultHook(nullptr);
        EXPECT_EQ(outcome.step, c.step) << DescribeReason(outcome);
        EXPECT_EQ(DescribeReason(outcome), c.words + target_ + ": " + std::strerror(EIO));
        EXPECT_EQ(ReadFileBytes(target_), original_);
        ExpectNoLeftovers({"a.png"});
    }
}

TEST_F(SaveTextsToFileTest, aFileMarkedReadOnlyIsNotReplacedEvenByRoot) {
    // Root can open a 0444 file for writing all the same, so the refusal has to come from the mode
    // and not from a failed open.
    SetMode(target_, 0444);
    const Outcome outcome = Save("new");
    EXPECT_EQ(outcome.step, Step::ReadOnly);
    EXPECT_EQ(ReadFileBytes(target_), original_);
    SetMode(target_, 0644);  // Windows removes no read-only file
}

TEST_F(SaveTextsToFileTest, aFailedInPlaceWritePutsTheOldBytesBack) {
    const std::string other = dir_.File("work/other.png");
    ASSERT_TRUE(MakeHardLink(target_, other));
    int truncations = 0;
    platform::SetFaultHook([&](FileOp op, const std::string& path) {
        // The operands of && run from left to right, so the counter moves only for truncations of
        // the target. The first, in the rewrite, fails with ENOSPC; the second, which puts the old
        // bytes back, goes through.
        return op == FileOp::Truncate && path == target_ && ++truncations == 1 ? ENOSPC : 0;
    });
    EXPECT_EQ(Save("shared", false), rcIOError);
    EXPECT_EQ(ReadFileBytes(other), original_);
    ExpectNoLeftovers({"a.png", "other.png"});
}

TEST_F(SaveTextsToFileTest, aFailedRestoreSaysTheFileMayBeDamagedAndWhereTheBackupIs) {
    const std::string other = dir_.File("work/other.png");
    ASSERT_TRUE(MakeHardLink(target_, other));
    platform::SetFaultHook([&](FileOp op, const std::string& path) {
        return op == FileOp::Truncate && path == target_ ? EIO : 0;
    });
    const Outcome outcome = Save("shared", true);
    EXPECT_EQ(outcome, rcIOError);
    EXPECT_EQ(outcome.step, Step::Restore);
    // With a backup asked for, the backup is the whole copy of the old content, so the outcome
    // names it and not a .QLT file.
    EXPECT_EQ(outcome.keptAt, dir_.File("work/a.pn_"));
    EXPECT_EQ(ReadFileBytes(outcome.keptAt), original_);
    EXPECT_NE(DescribeReason(outcome).find("may be damaged"), std::string::npos);
}

TEST_F(SaveTextsToFileTest, aFolderThatCannotBeSyncedFailsTheSaveThatRenamedInIt) {
    platform::SetFaultHook([&](FileOp op, const std::string& path) {
        return op == FileOp::SyncDir && path == dir_.File("work") ? EIO : 0;
    });
    const Outcome outcome = Save("new");
    EXPECT_EQ(outcome, rcIOError);
    EXPECT_EQ(outcome.step, Step::SyncFolder);
    EXPECT_EQ(outcome.error, EIO);
    EXPECT_EQ(LoadedTitle(target_), "new");  // in place, but not known to survive a crash
}

TEST_F(SaveTextsToFileTest, refusesAFileThatCannotHoldTheTexts) {
    // Without IHDR the new texts have no place; claiming success would lose them.
    original_ = PngBuilder().Text("Title", "old").IDAT().IEND().Bytes();
    WriteFileBytes(target_, original_);
    const Outcome refused = Save("lost");
    EXPECT_EQ(refused, rcIOError);
    EXPECT_EQ(refused.step, Step::NoHeader);
    EXPECT_EQ(ReadFileBytes(target_), original_);
    ExpectNoLeftovers({"a.png"});
    EXPECT_EQ(SaveTextsToFile(target_, target_, TextRecords{}, false), rcOK);  // nothing to lose
}

TEST_F(SaveTextsToFileTest, refusesWhenTheSourceChangedUnderneath) {
    // The check compares the new file with the source on disk, chunk by chunk.
    const std::string changed =
        PngBuilder().IHDR(4, 4).Text("Title", "old").Chunk("PLTE", "RGB").IDAT().IEND().Bytes();
    // The two PLTE chunks, "rgb" and "RGB", are equally long, so the size of the file does not
    // give the change away.
    platform::SetFaultHook([&](FileOp op, const std::string& path) {
        if (op == FileOp::Chmod && path.find(Native("/work/.QLT")) != std::string::npos)
            WriteFileBytes(target_, changed);  // after the new file is written, before its check
        return 0;
    });
    EXPECT_EQ(Save("new"), rcIOError);
    EXPECT_EQ(ReadFileBytes(target_), changed);
    ExpectNoLeftovers({"a.png"});
}

TEST_F(SaveTextsToFileTest, aNameEndingInUnderscoreHasNoBackupName) {
    const std::string odd = dir_.File("work/odd.pn_");
    WriteFileBytes(odd, original_);
    // Turning the last character into an underscore gives odd.pn_ again, so the backup would be
    // the file itself. The save is refused with the file untouched, and goes ahead below once no
    // backup is wanted.
    EXPECT_EQ(SaveTextsToFile(odd, odd, TitleOnly("x"), true), rcIOError);
    EXPECT_EQ(ReadFileBytes(odd), original_);
    EXPECT_EQ(SaveTextsToFile(odd, odd, TitleOnly("x"), false), rcOK);
}

TEST_F(SaveTextsToFileTest, aBackupNameThatLeadsToTheTargetItselfIsRefused) {
    // a.png is a link to a.pn_: renaming a copy over a.pn_ would keep nothing.
    const std::string real = dir_.File("work/a.pn_");
    ASSERT_TRUE(RenameOver(target_, real));
    if (!MakeSymbolicLink("a.pn_", target_)) GTEST_SKIP() << "this system makes no symbolic links";
    // The backup name is found by spelling, a.pn_, but here it is the very file that the link
    // a.png leads to, so comparing the two names would not be enough.
    EXPECT_EQ(Save("new"), rcIOError);
    EXPECT_EQ(ReadFileBytes(real), original_);
    ExpectNoLeftovers({"a.png", "a.pn_"});
}

TEST_F(SaveTextsToFileTest, runningOutOfMemoryInABatchKeepsTheOtherResults) {
    const std::string second = dir_.File("work/b.png");
    WriteFileBytes(second, original_);
    platform::SetFaultHook([&](FileOp op, const std::string& path) -> int {
        // Thrown when the second file is to be renamed, after the first is already in place.
        // Commit has to turn the exception into that file's own result; if it escaped, the caller
        // would never learn that the first save succeeded.
        if (op == FileOp::Rename && path == second) throw std::bad_alloc();
        return 0;
    });
    SaveBatch batch(false);
    ASSERT_EQ(batch.Add(target_, target_, TitleOnly("one")), rcOK);
    ASSERT_EQ(batch.Add(second, second, TitleOnly("two")), rcOK);
    EXPECT_EQ(batch.Commit(), (std::vector<int>{rcOK, rcNoMemory}));
    EXPECT_EQ(LoadedTitle(target_), "one");
    EXPECT_EQ(ReadFileBytes(second), original_);
    ExpectNoLeftovers({"a.png", "b.png"});
}

TEST_F(SaveTextsToFileTest, aSaveFromTheLoadedBytesWritesWhatASaveFromTheFileWrites) {
#ifdef _WIN32
    // Saved over while the caller still maps it, the file cannot be renamed over: ReplaceFileW
    // puts the new file in place, and Wine's leaves its temporary file with the old bytes.
    if (CurrentLoadWay() == LoadWay::Map)
        GTEST_SKIP() << "Wine's ReplaceFileW leaves a temporary file beside a mapped target";
#endif
    const std::string second = dir_.File("work/b.png");
    WriteFileBytes(second, original_);
    CQuillet document;
    FileBytes loaded;
    Outcome why;
    ASSERT_EQ(document.LoadPNG(target_, why, loaded), rcOK);
    SaveBatch batch(true);
    // Both files start with the same bytes. This save takes them from memory and the next one
    // reads them from disk, so equal files at the end show that the two ways agree.
    ASSERT_EQ(batch.Add(target_, target_, TitleOnly("same"), loaded), rcOK);
    ASSERT_EQ(batch.Add(second, second, TitleOnly("same")), rcOK);
    EXPECT_EQ(batch.Commit(), (std::vector<int>{rcOK, rcOK}));
    EXPECT_EQ(ReadFileBytes(target_), ReadFileBytes(second));
    EXPECT_EQ(LoadedTitle(target_), "same");
    EXPECT_EQ(ReadFileBytes(dir_.File("work/a.pn_")), original_);
    ExpectNoLeftovers({"a.png", "a.pn_", "b.png", "b.pn_"});
}

TEST_F(SaveTextsToFileTest, loadedBytesOfAFileChangedSinceAreNotSaved) {
#ifdef _WIN32
    if (CurrentLoadWay() == LoadWay::Map)
        GTEST_SKIP() << "Windows lets no program rewrite a file while a view of it is mapped";
#endif
    CQuillet document;
    FileBytes loaded;
    Outcome why;
    ASSERT_EQ(document.LoadPNG(target_, why, loaded), rcOK);
    const std::string theirs =
        PngBuilder().IHDR(4, 4).Text("Author", "edited").IDAT().IEND().Bytes();
    WriteFileBytes(target_, theirs);
    SaveBatch batch(true);
    const Outcome outcome = batch.Add(target_, target_, TitleOnly("ours"), loaded);
    EXPECT_EQ(outcome.step, Step::ChangedSinceRead);
    // An Add that refuses leaves no entry in the batch, so Commit has nothing to report.
    EXPECT_EQ(batch.Commit(), std::vector<int>{});
    EXPECT_EQ(ReadFileBytes(target_), theirs);
    ExpectNoLeftovers({"a.png"});
}

TEST_F(SaveTextsToFileTest, aFileOfTheBatchThatCannotBeFlushedAloneFailsAlone) {
    const std::string second = dir_.File("work/b.png");
    WriteFileBytes(second, original_);
    SaveBatch batch(false);
    ASSERT_EQ(batch.Add(target_, target_, TitleOnly("one")), rcOK);
    // The title stands in plain bytes in the staged file. The loop below finds this save's file by
    // it, since the .QLT names do not tell which save they belong to.
    ASSERT_EQ(batch.Add(second, second, TitleOnly("two")), rcOK);
    // The staged file of the second save vanishes before the flush: only that save fails.
    for (const std::string& name : Listing(dir_.File("work")))
        if (name.rfind(".QLT", 0) == 0 &&
            ReadFileBytes(dir_.File("work/" + name)).find("two") != std::string::npos)
            std::remove(dir_.File("work/" + name).c_str());
    const std::vector<Outcome> results = batch.Commit();
    ASSERT_EQ(results, (std::vector<int>{rcOK, rcIOError}));
    // The staged file no longer has a name, so flushing it by its path gives ENOENT, and the
    // target of this save is never touched.
    EXPECT_EQ(results[1].step, Step::Flush);
    EXPECT_EQ(results[1].error, ENOENT);
    EXPECT_EQ(LoadedTitle(target_), "one");
    EXPECT_EQ(ReadFileBytes(second), original_);
}

TEST(BackupPath, replacesTheLastCharacter) {
    EXPECT_EQ(BackupPath("photo.png"), "photo.pn_");
    // The last character takes three bytes in UTF-8 and is replaced as a whole; replacing only its
    // last byte would leave a broken sequence in the name.
    EXPECT_EQ(BackupPath("/dir/写真"), "/dir/写_");
    EXPECT_EQ(BackupPath("a"), "_");
    EXPECT_EQ(BackupPath("lone\x80"), "lone_");  // a stray continuation byte counts alone
    EXPECT_EQ(BackupPath("raw\xff"), "raw_");
}

TEST_F(SaveTextsToFileTest, brokenSourceIsReportedAndNothingChanges) {
    WriteFileBytes(target_, original_ + "x");
    // The byte after IEND is a fault in the source's content, so the code is rcBroken and not the
    // rcIOError of a failed operation.
    EXPECT_EQ(Save("new"), rcBroken);
    EXPECT_EQ(ReadFileBytes(target_), original_ + "x");
    ExpectNoLeftovers({"a.png"});
}

TEST_F(SaveTextsToFileTest, theTemporaryDirectoryIsNeverWritten) {
    // Not even one on another file system (tmpfs), nor one that is missing: the new file is
    // written beside its target only.
    const std::string shm = "/dev/shm";
    // A rename cannot cross from one device to another, so a folder on another device is where a
    // new file made in the temporary directory could not simply be moved into place.
    const bool shmElsewhere = platform::StatusOf(shm).exists &&
                              platform::StatusOf(shm).device != platform::StatusOf(target_).device;
    // Optional because TempDir makes its folder when it is constructed, which must not happen
    // where /dev/shm is missing. Declared outside the loop, it keeps the folder until the last
    // listing.
    std::optional<TempDir> other;
    if (shmElsewhere) other.emplace(shm);
    std::vector<std::string> elsewhere = {tmp_, dir_.File("missing")};
    if (other) elsewhere.push_back(other->Path());
    for (const std::string& folder : elsewhere) {
        SCOPED_TRACE(folder);
        SetEnvironment(kTemporaryFolderVariable, folder);
        std::vector<std::string> touched;
        platform::SetFaultHook([&](FileOp, const std::string& path) {
            // Notes each reported operation on a path in that folder, so a file that was created
            // there and removed again is caught too, which a listing at the end would miss.
            if (path.rfind(folder, 0) == 0) touched.push_back(path);
            return 0;
        });
        // The folder's path doubles as the title, so each round saves a text of its own that the
        // next line can look for.
        ASSERT_EQ(Save(folder, true), rcOK);
        EXPECT_EQ(LoadedTitle(target_), folder);
        EXPECT_EQ(touched, std::vector<std::string>{});
        if (platform::StatusOf(folder).exists) {
            EXPECT_EQ(Listing(folder), std::vector<std::string>{});
        }
        ExpectNoLeftovers({"a.png", "a.pn_"});
    }
}

TEST_F(SaveTextsToFileTest, aFolderThatCannotHoldTheNewFileFailsTheSaveWithItsReason) {
    struct Case {
        const char* name;
        FileOp op;
        Step step;
    };
    for (const Case c : {Case{"creating the new file", FileOp::CreateTemp, Step::TempFile},
                         Case{"writing it", FileOp::Write, Step::WriteNew}}) {
        SCOPED_TRACE(c.name);
        platform::SetFaultHook([&](FileOp op, const std::string& path) {
            // Faults hit only paths with QLT in them, the staged files; the target stays readable,
            // so the save gets as far as making its new file.
            return op == c.op && path.find("QLT") != std::string::npos ? ENOSPC : 0;
        });
        const Outcome outcome = Save("new");
        EXPECT_EQ(outcome, rcIOError);
        EXPECT_EQ(outcome.step, c.step);
        EXPECT_EQ(outcome.error, ENOSPC);
        // The path in the outcome has to begin with the work folder, which tells where the space
        // ran out.
        EXPECT_EQ(outcome.path.rfind(dir_.File("work"), 0), 0u) << outcome.path;
        EXPECT_EQ(ReadFileBytes(target_), original_);
        ExpectNoLeftovers({"a.png"});
    }
}

TEST_F(SaveTextsToFileTest, copiesTheBackupWhereItCannotLink) {
    // A backup folder without hard links.
    platform::SetFaultHook([](FileOp op, const std::string& path) {
        // EPERM is what link() gives on a file system without hard links. Only links in the work
        // folder to or from .QLT names are hit, and the save has to turn to copying the old
        // content instead.
        return op == FileOp::Link && path.find(Native("/work/.QLT")) != std::string::npos ? EPERM
                                                                                          : 0;
    });
#ifndef _WIN32  // permission bits beyond read-only are POSIX systems' own
    ::chmod(target_.c_str(), 0604);
#endif
    ASSERT_EQ(Save("copied"), rcOK);
    EXPECT_EQ(LoadedTitle(target_), "copied");
    EXPECT_EQ(ReadFileBytes(dir_.File("work/a.pn_")), original_);
#ifndef _WIN32
    EXPECT_EQ(platform::StatusOf(target_).mode, 0604u);
    // A linked backup would share the target's inode and with it the mode; a copy is a new file
    // and has to be given 0604 explicitly.
    EXPECT_EQ(platform::StatusOf(dir_.File("work/a.pn_")).mode, 0604u);
#endif
    ExpectNoLeftovers({"a.png", "a.pn_"});
}

TEST_F(SaveTextsToFileTest, aBatchFlushesOnceAndReportsEachFile) {
    const std::string second = dir_.File("work/b.png");
    const std::string broken = dir_.File("work/c.png");
    WriteFileBytes(second, original_);
    WriteFileBytes(broken, original_ + "x");
    int syncs = 0;
    platform::SetFaultHook([&](FileOp op, const std::string&) {
        // The comparison adds 1 for a Sync and 0 for anything else.
        syncs += op == FileOp::Sync;
        return 0;
    });
    SaveBatch batch(false);
    EXPECT_EQ(batch.Add(target_, target_, TitleOnly("one")), rcOK);
    EXPECT_EQ(batch.Add(broken, broken, TitleOnly("x")), rcBroken);
    EXPECT_EQ(batch.Add(second, second, TitleOnly("two")), rcOK);
    EXPECT_EQ(ReadFileBytes(target_), original_);  // nothing replaced before the commit
    // Three files were offered, but the broken one was turned away by Add, so there are two
    // results, in the order of the accepted Adds.
    EXPECT_EQ(batch.Commit(), (std::vector<int>{rcOK, rcOK}));
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(LoadedTitle(target_), "one");
    EXPECT_EQ(LoadedTitle(second), "two");
    ExpectNoLeftovers({"a.png", "b.png", "c.png"});
}

TEST_F(SaveTextsToFileTest, aBatchThatCannotFlushReplacesNothing) {
    const std::string second = dir_.File("work/b.png");
    WriteFileBytes(second, original_);
    platform::SetFaultHook(
        [](FileOp op, const std::string&) { return op == FileOp::Sync ? EIO : 0; });
    {
        // Lives in a block of its own so that its destructor has run before the folder is listed.
        SaveBatch batch(true);
        ASSERT_EQ(batch.Add(target_, target_, TitleOnly("one")), rcOK);
        ASSERT_EQ(batch.Add(second, second, TitleOnly("two")), rcOK);
        // The flush comes before the first rename, so its failure stops both saves while both
        // targets are still the old files.
        EXPECT_EQ(batch.Commit(), (std::vector<int>{rcIOError, rcIOError}));
    }
    EXPECT_EQ(ReadFileBytes(target_), original_);
    EXPECT_EQ(ReadFileBytes(second), original_);
    ExpectNoLeftovers({"a.png", "b.png"});
}

TEST_F(SaveTextsToFileTest, anAbandonedBatchLeavesNothingBehind) {
    {
        SaveBatch batch(true);
        // Add has staged a new file and Commit is never called, so the destructor at the end of
        // the block has to remove it.
        ASSERT_EQ(batch.Add(target_, target_, TitleOnly("never")), rcOK);
    }
    EXPECT_EQ(ReadFileBytes(target_), original_);
    ExpectNoLeftovers({"a.png"});
}

// One row of the fault table: which operation fails, on which path and at which count, and the
// step that the outcome has to blame for it.
struct Fault {
    const char* name;
    FileOp op;
    int nth;  // fail the nth operation of that kind whose path contains `where`
    const char* where;
    Step step;  // what the outcome names as the failing step
    // Optionally one more kind that always fails there: EXDEV for a rename, EPERM for anything
    // else.
    std::optional<FileOp> always = std::nullopt;
};

// Without this gtest would print a failing parameter as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

// Uses WithParamInterface, as the fixture already derives from testing::Test and TestWithParam
// would bring that base in a second time.
class SaveFault : public SaveTextsToFileTest, public testing::WithParamInterface<Fault> {};

TEST_P(SaveFault, leavesTheTargetUntouchedAndNoTemporaryFiles) {
    const Fault fault = GetParam();
    const std::string backup = dir_.File("work/a.pn_");
    // An earlier backup with content of its own, so the end of the test can tell whether it was
    // left, renewed or damaged.
    WriteFileBytes(backup, "older backup");
    int seen = 0;
    platform::SetFaultHook([&](FileOp op, const std::string& path) {
        if (path.find(Native(fault.where)) == std::string::npos) return 0;
        // An empty optional equals no operation, so rows without a second kind of fault go on to
        // the count below.
        if (op == fault.always) return op == FileOp::Rename ? EXDEV : EPERM;
        // Only operations of the right kind on a matching path move the counter. With nth 1 the
        // first of them fails and any later one goes through, so cleaning up after the fault is
        // not hindered by it.
        return op == fault.op && ++seen == fault.nth ? ENOSPC : 0;
    });
    const Outcome outcome = Save("new");
    EXPECT_EQ(outcome, rcIOError);
    EXPECT_EQ(outcome.step, fault.step) << DescribeReason(outcome);
    // Where two kinds of fault are at work, the error that comes back is not pinned to one of
    // them.
    if (!fault.always) {
        EXPECT_EQ(outcome.error, ENOSPC) << DescribeReason(outcome);
    }
    EXPECT_EQ(seen >= fault.nth, true) << "the fault was never reached";
    EXPECT_EQ(ReadFileBytes(target_), original_);
    ExpectNoLeftovers({"a.png", "a.pn_"});
    const std::string backupNow = ReadFileBytes(backup);
    // Both contents are whole. A fault before the backup's rename leaves the older one; by the
    // time the target is to be replaced, the backup may already hold the original.
    EXPECT_TRUE(backupNow == "older backup" || backupNow == original_);
}

// Paths are matched by a part of them: "a.png" means the target, "a.pn_" the backup and
// "/work/.QLT" the staged files. backupNotCopied needs two faults, since the save copies the
// backup only after linking has failed: Link fails each time with EPERM, and then the first Copy
// fails with ENOSPC.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, SaveFault,
    testing::Values(Fault{"sourceUnreadable", FileOp::OpenRead, 1, "a.png", Step::OpenFile},
                    Fault{"targetReadOnly", FileOp::OpenWrite, 1, "a.png", Step::ReadOnly},
                    Fault{"targetFolderUnusable", FileOp::CreateTemp, 1, "/work/", Step::TempFile},
                    Fault{"diskFullBesideTarget", FileOp::Write, 1, "/work/.QLT", Step::WriteNew},
                    Fault{"syncFails", FileOp::Sync, 1, "/work/.QLT", Step::Flush},
                    Fault{"writebackFails", FileOp::Writeback, 1, "/work/.QLT", Step::Flush},
                    Fault{"modeNotSet", FileOp::Chmod, 1, "/work/.QLT", Step::StageNew},
                    Fault{"checkCannotRead", FileOp::Read, 1, "/work/.QLT", Step::ReadFile},
                    Fault{"backupNotCopied", FileOp::Copy, 1, "/work/.QLT", Step::Backup,
                          FileOp::Link},
                    Fault{"backupNotRenamed", FileOp::Rename, 1, "a.pn_", Step::Backup},
                    Fault{"targetNotReplaced", FileOp::Rename, 1, "a.png", Step::Replace}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(SyncFiles, flushesEachFileAndReportsEachFailureOnItsOwn) {
    TempDir dir;
    const std::string present = dir.File("present");
    WriteFileBytes(present, "data");
    // Errors come back by position. The missing file in the middle gives ENOENT and does not keep
    // the one after it from being flushed, and a path may come twice.
    const std::vector<int> errors = platform::SyncFiles({present, dir.File("missing"), present});
    EXPECT_EQ(errors, (std::vector<int>{0, ENOENT, 0}));

    int asked = 0;
    platform::SetFaultHook([&](platform::FileOp op, const std::string&) {
        // Counts the questions, not the files: the hook is asked once for the whole call, and its
        // one EIO is reported for both entries.
        asked += op == platform::FileOp::Sync;
        return op == platform::FileOp::Sync ? EIO : 0;
    });
    EXPECT_EQ(platform::SyncFiles({present, present}), (std::vector<int>{EIO, EIO}));
    // A plain TEST has no fixture to clear the hook, which refers to the local asked.
    platform::SetFaultHook(nullptr);
    EXPECT_EQ(asked, 1);  // one pass, one question
}

}  // namespace

namespace {

// What another program does to a loaded file before the save: each leaves its own bytes.
struct OtherProgram {
    const char* name;
    // What the save must report when it has only the status to go by. With a digest,
    // rewrittenAtTheSameSize is reported as ContentChanged instead.
    Finding found;
    // Changes the file at `path`; returns the bytes the file holds afterwards ("" when removed).
    std::function<std::string(const std::string& path)> act;
};

std::string TheirPng() {
    return PngBuilder().IHDR(4, 4).Text("Author", "theirs").IDAT().IEND().Bytes();
}

const OtherProgram kOtherPrograms[] = {
    {"changedInPlace", Finding::ContentChanged,
     [](const std::string& path) {
         WriteFileBytes(path, TheirPng());  // same inode, new size
         return TheirPng();
     }},
    {"replacedByRename", Finding::Replaced,
     [](const std::string& path) {
         const std::string beside = path + ".new";
         std::string same = ReadFileBytes(path);  // even the same bytes under a new inode
         WriteFileBytes(beside, same);
         RenameOver(beside, path);
         return same;
     }},
    {"rewrittenAtTheSameSize", Finding::TimeChanged,
     [](const std::string& path) {
         const std::string bytes =
             PngBuilder().IHDR(4, 4).Text("Author", "mx").IDAT().IEND().Bytes();
         WriteFileBytes(path, bytes);
         // "mx" is as long as the "me" it replaces, so the size stays the same. Setting the time
         // makes the change visible even if the load and this write fall within one tick of the
         // file system's clock.
         SetModifiedSeconds(path, 1000000);
         return bytes;
     }},
    {"touched", Finding::TimeChanged,
     [](const std::string& path) {
         const std::string bytes = ReadFileBytes(path);
         // Same inode, same bytes and only another time: the one change that a digest can show to
         // be harmless.
         SetModifiedSeconds(path, 1000000);
         return bytes;
     }},
    {"removed", Finding::Removed,
     [](const std::string& path) {
         std::remove(path.c_str());
         return std::string();
     }},
};

class SaveEditedTextsTest : public testing::TestWithParam<OtherProgram> {
  protected:
    TempDir dir_;
};

// Saved over, the file another program changed is refused, unless its content digest shows that
// only its times changed; saved as another name, the edits are written with the chunks of the
// file as it is now, unless it is gone.
TEST_P(SaveEditedTextsTest, aChangedFileIsNotSavedOverButItsEditsGoToANewName) {
    const std::string name = GetParam().name;
    // Four rounds for each program: saved over the file or under a new name, each without and with
    // a content digest.
    for (const bool saveAs : {false, true})
        for (const bool digest : {false, true}) {
            SCOPED_TRACE(std::string(saveAs ? "save as" : "save") + (digest ? ", digest" : ""));
            const std::string path = dir_.File("a.png");
            WriteFileBytes(path,
                           PngBuilder().IHDR(4, 4).Text("Author", "me").IDAT().IEND().Bytes());
            CQuillet document;
            ASSERT_EQ(document.LoadPNG(path), rcOK);
            // The digest is taken here, before the other program acts, so it describes the content
            // that was loaded. Without it only the status is left to judge by.
            const LoadedFile loaded{path, document.LoadedFrom,
                                    digest ? DigestOfFile(path) : std::nullopt};
            const std::string theirs = GetParam().act(path);
            const std::string target = saveAs ? dir_.File("b.png") : path;

            const Outcome outcome = SaveEditedTexts(loaded, target, TitleOnly("ours"), true);
            const bool touchSeen = digest && name == "touched";
            // For "touched", saving over the file without a digest makes both parts false, so the
            // save is refused; with a digest touchSeen is true and it goes through. For "removed"
            // both parts stay false in each of the four rounds, as there is no file left to take
            // the other chunks from.
            const bool saved = touchSeen || (saveAs && name != "removed");
            if (saved) {
                EXPECT_EQ(outcome.code, rcOK) << DescribeReason(outcome);
                ASSERT_EQ(document.LoadPNG(target), rcOK);
                EXPECT_EQ(document.Texts[0], "ours");
            } else {
                EXPECT_EQ(outcome.step, Step::ChangedSinceRead) << DescribeReason(outcome);
                // After a rewrite of the same size the status shows only a new time. The digest
                // shows that the bytes differ as well, so the finding becomes the stronger one.
                const bool digestTells = digest && name == "rewrittenAtTheSameSize";
                EXPECT_EQ(outcome.found, digestTells ? Finding::ContentChanged : GetParam().found);
                EXPECT_NE(DescribeReason(outcome).find("open it again to see its current texts"),
                          std::string::npos);
                // Holds for a refused save under a new name too: it must not leave a file without
                // the source's chunks.
                EXPECT_FALSE(platform::FileExists(dir_.File("b.png")));
            }
            // An empty string is how a program says that it removed the file.
            if (theirs.empty()) {
                EXPECT_FALSE(platform::FileExists(path)) << "a removed file came back";
            } else if (!touchSeen) {
                EXPECT_EQ(ReadFileBytes(path), theirs);  // what the other program wrote stays
            }
            EXPECT_EQ(platform::FileExists(dir_.File("a.pn_")), saved && !saveAs);  // saved over
            // The rounds share their file names, so all three are cleared. Where a name was never
            // made the removal just fails, and the result is not looked at.
            std::remove(path.c_str());
            std::remove(dir_.File("b.png").c_str());
            std::remove(dir_.File("a.pn_").c_str());
        }
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, SaveEditedTextsTest, testing::ValuesIn(kOtherPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveEditedTexts, anUnchangedFileIsSavedAndAModeChangeBlocksNothing) {
    TempDir dir;
    const std::string path = dir.File("a.png");
    WriteFileBytes(path, PngBuilder().IHDR(4, 4).Text("Author", "me").IDAT().IEND().Bytes());
    CQuillet document;
    ASSERT_EQ(document.LoadPNG(path), rcOK);
    SetMode(path, 0600);
    // With no digest given, the change of mode has to be accepted from the status alone.
    EXPECT_EQ(SaveEditedTexts({path, document.LoadedFrom, {}}, path, TitleOnly("ours"), false),
              rcOK);
    ASSERT_EQ(document.LoadPNG(path), rcOK);
    EXPECT_EQ(document.Texts[0], "ours");
}

}  // namespace
