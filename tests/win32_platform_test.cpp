// What the Win32 side of the platform does differently: UTF-16 paths and long paths, share
// modes and locks against another process, the read-only attribute, the replace sequence, and
// a mapping whose pages go away.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/buffer.h"
#include "platform/bus_guard.h"
#include "platform/file.h"
#include "platform/file_faults.h"
#include "platform/file_lock.h"
#include "platform/file_status.h"
#include "platform/folder.h"
#include "platform/ini_file.h"
#include "platform/replacement.h"
#include "platform/settings_location.h"
#include "png_builder.h"

namespace {

using platform::FileOp;
using platform::ReplaceWithContent;
using platform::Step;

// Greek, Cyrillic, CJK and a character beyond the BMP: no ANSI code page holds them all.
const std::string kWideName =
    "\xCE\xB5\xCE\xB9\xCE\xBA\xCF\x8C\xCE\xBD\xCE\xB1-\xD1\x84\xD0\xBE\xD1"
    "\x82\xD0\xBE-\xE5\xA4\x95\xE7\x84\xBC\xE3\x81\x91-\xF0\x9F\x96\xBC.png";

// The marker text matches no expected content, so a file that cannot be opened fails the
// comparison visibly. One read is made into a 65536-byte buffer, so the helper suits only the
// short contents used here.
std::string Read(const std::string& path) {
    platform::File file = platform::File::OpenForReading(path);
    if (!file.IsOpen()) return "<cannot open>";
    std::string bytes(1 << 16, '\0');
    const long long got = file.Read(bytes.data(), bytes.size());
    // A failed read returns a negative count, which as a size_t would ask for an enormous string;
    // it becomes an empty string instead.
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
}

// True only when opening, writing and closing all succeeded. The && chain stops at the first
// failure, and the result of Close counts like the others.
bool Write(const std::string& path, const std::string& bytes) {
    platform::File file = platform::File::Create(path);
    return file.IsOpen() && file.WriteAll(bytes.data(), bytes.size()) && file.Close();
}

// One UTF-16 unit per UTF-8 byte is always room enough: sequences of one to three bytes become one
// unit, and four bytes become a surrogate pair. The length is passed explicitly, so no terminator
// is counted and n is the exact size to keep.
std::wstring Wide(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                        wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(n));
    return wide;
}

class Win32Platform : public testing::Test {
  protected:
    // Runs even when an ASSERT leaves a test early, so a hook cannot stay set for the next test or
    // outlive the locals its lambda captured by reference.
    void TearDown() override { platform::SetFaultHook(nullptr); }

    // GoogleTest builds a new fixture for each test, so this is constructed anew each time. The
    // exact folder listings below depend on its holding nothing but the test's own files.
    TempDir dir_;
};

TEST_F(Win32Platform, pathsOutsideTheAnsiCodePageAreCreatedListedReplacedAndRemoved) {
    const std::string folder = dir_.File(kWideName + ".d");
    ASSERT_TRUE(platform::MakeFolders(folder, 0700));
    const std::string path = folder + "\\" + kWideName;
    ASSERT_TRUE(Write(path, "old"));
    // Comparing the whole listing checks two things at once: the name survives the round trip
    // through the system, and nothing else is in the folder.
    EXPECT_EQ(platform::ListFolder(folder), std::vector<std::string>{kWideName});
    EXPECT_EQ(platform::NameOf(path), kWideName);
    EXPECT_EQ(platform::FolderOf(path), folder);

    // The system, asked in UTF-16, sees the same name.
    EXPECT_NE(::GetFileAttributesW(Wide(path).c_str()), INVALID_FILE_ATTRIBUTES);

    const platform::FileStatus before = platform::StatusOf(path);
    ASSERT_TRUE(before.exists);
    ASSERT_TRUE(ReplaceWithContent(path, ".new-", before, "new").Ok());
    EXPECT_EQ(Read(path), "new");
    // Still a single entry: the staged file made with the ".new-" prefix has taken the target's
    // place and left no name of its own.
    EXPECT_EQ(platform::ListFolder(folder), std::vector<std::string>{kWideName});
    const std::string canonical = platform::CanonicalPath(path);
    EXPECT_EQ(platform::NameOf(canonical), kWideName);

    EXPECT_TRUE(platform::IsRegularFile(path));
    EXPECT_FALSE(platform::IsRegularFile(folder));
    EXPECT_TRUE(platform::RemoveFile(path));
    EXPECT_FALSE(platform::FileExists(path));
    EXPECT_FALSE(platform::IsRegularFile(path));
}

TEST_F(Win32Platform, pathsLongerThanMaxPathWork) {
    std::string folder = dir_.Path();
    while (folder.size() < 400) folder += "\\a-folder-name-of-forty-characters-long--";
    // Each turn of the loop adds 41 characters, so a 60-character start reaches 429 after nine
    // turns. Every component stays short; it is the total that passes MAX_PATH, which is 260.
    ASSERT_GT(folder.size(), static_cast<std::size_t>(MAX_PATH));
    ASSERT_TRUE(platform::MakeFolders(folder, 0700));
    const std::string path = folder + "\\image.png";
    ASSERT_TRUE(Write(path, "old"));
    ASSERT_TRUE(ReplaceWithContent(path, ".new-", platform::StatusOf(path), "new").Ok());
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(platform::ListFolder(folder), std::vector<std::string>{"image.png"});
    EXPECT_TRUE(platform::CanWrite(path));
    // Lookup ignores case on Windows, so the file is found as IMAGE.PNG, but the answer must be
    // the spelling stored in the folder.
    EXPECT_EQ(platform::OnDiskName(folder, "IMAGE.PNG"), "image.png");
}

TEST(Win32Paths, foldersNamesAndRootsOfEachFormOfPath) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        // True only when the path fixes both the volume and the root. "C:a.png" lacks the root and
        // "\a.png" lacks the drive, so both depend on the process's current state.
        bool absolute;
    };
    // A folder loses its trailing separator except at a root, where dropping it changes the
    // meaning: "C:\" is the root of the drive, but "C:" is the drive's current folder. The root of
    // a share keeps its separator too, and forward slashes come back as they were given.
    const Case cases[] = {
        {"C:\\photos\\a.png", "C:\\photos", "a.png", true},
        {"C:\\a.png", "C:\\", "a.png", true},
        {"C:/photos/a.png", "C:/photos", "a.png", true},
        {"C:a.png", "C:", "a.png", false},  // relative to the drive's current folder
        {"\\\\server\\share\\a.png", "\\\\server\\share\\", "a.png", true},
        {"\\\\server\\share\\photos\\a.png", "\\\\server\\share\\photos", "a.png", true},
        {"\\a.png", "\\", "a.png", false},  // the current drive's root
        {"photos\\a.png", "photos", "a.png", false},
        {"a.png", ".", "a.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::FolderOf(c.path), c.folder);
        EXPECT_EQ(platform::NameOf(c.path), c.name);
        EXPECT_EQ(platform::IsAbsolutePath(c.path), c.absolute);
    }
}

TEST_F(Win32Platform, theSettingsFileIsBesideTheProgramOrUnderAppData) {
    const std::string appData = dir_.File("AppData");
    // No settings file is beside the program yet, so the one under AppData is chosen, although
    // neither that folder nor the file has been made.
    EXPECT_EQ(platform::ChooseSettingsFile(dir_.Path(), appData),
              appData + "\\Quillet\\quillet.ini");
    EXPECT_EQ(platform::ChooseSettingsFile("", "relative\\AppData"), "");
    // The later call repeats the arguments of the first; the presence of this file is all that
    // changes the answer.
    ASSERT_TRUE(Write(dir_.File("quillet.ini"), ""));
    EXPECT_EQ(platform::ChooseSettingsFile(dir_.Path(), appData),
              dir_.Path() + "\\quillet.ini");  // a portable copy keeps its settings
}

TEST_F(Win32Platform, theSettingsFileIsWrittenUnderAnyNameAndAReadOnlyOneIsLeftAlone) {
    const platform::IniFile ini(dir_.File(kWideName + ".d\\Quillet\\quillet.ini"));
    ASSERT_TRUE(ini.WriteString("Option", "Backup", "1").Ok());  // its folders made too
    ASSERT_TRUE(ini.WriteString("Check", "Title", "x").Ok());
    // Both keys are read after both writes, so the second write, to a different section, must have
    // kept what the first one stored.
    EXPECT_EQ(ini.ReadString("Option", "Backup", ""), "1");
    EXPECT_EQ(ini.ReadString("Check", "Title", ""), "x");

    // The attribute is cleared again at the end of the test, because Windows refuses to delete a
    // read-only file and the temporary folder could not be emptied.
    ASSERT_TRUE(::SetFileAttributesW(Wide(ini.Path()).c_str(), FILE_ATTRIBUTE_READONLY));
    const platform::IniWrite refused = ini.WriteString("Option", "Backup", "0");
    EXPECT_EQ(refused.step, Step::ReadOnly);
    EXPECT_EQ(ini.ReadString("Option", "Backup", ""), "1");
    ::SetFileAttributesW(Wide(ini.Path()).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32Platform, theReplacementKeepsTheTargetsAttributes) {
    const std::string path = dir_.File("hidden.png");
    ASSERT_TRUE(Write(path, "old"));
    ASSERT_TRUE(
        ::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(ReplaceWithContent(path, ".new-", platform::StatusOf(path), "new").Ok());
    EXPECT_EQ(Read(path), "new");
    // Tested with a mask, not for equality, because the file system may set other attribute bits
    // on the replacement.
    EXPECT_TRUE(::GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(Win32Platform, aReadOnlyFileIsRefusedAndItsModeSaysSo) {
    const std::string path = dir_.File("read-only.png");
    ASSERT_TRUE(Write(path, "old"));
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    const platform::FileStatus status = platform::StatusOf(path);
    // Windows has no permission bits, so the mode is derived from the read-only attribute: read
    // for everyone, write for nobody.
    EXPECT_EQ(status.mode, 0444u);
    // Cleared first so that an EACCES left over from an earlier call cannot satisfy the check
    // below.
    errno = 0;
    EXPECT_FALSE(platform::CanWrite(path));
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(platform::CanWrite(path, status));
    ::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);

    // A new file given a mode without write bits becomes read-only.
    platform::File file = platform::File::Create(dir_.File("made.png"));
    ASSERT_TRUE(file.SetMode(0444));
    file.Close();
    EXPECT_EQ(platform::StatusOf(dir_.File("made.png")).mode, 0444u);
    ::SetFileAttributesW(Wide(dir_.File("made.png")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32Platform, aSymbolicLinkIsFollowedToItsFileButNeverWrittenThrough) {
    const std::string file = dir_.File("real.png");
    const std::string link = dir_.File("link.png");
    ASSERT_TRUE(Write(file, "old"));
    // Windows makes them only with a privilege or in developer mode; Wine 8 says it made one
    // and makes nothing.
    if (!::CreateSymbolicLinkW(Wide(link).c_str(), Wide(file).c_str(), 0) ||
        !platform::LinkStatusOf(link).exists)
        GTEST_SKIP() << "this system makes no symbolic links here";
    std::string destination;
    ASSERT_TRUE(platform::FollowLinks(link, destination));
    EXPECT_TRUE(platform::SameFile(platform::StatusOf(destination), platform::StatusOf(file)));
    // LinkStatusOf describes the link itself, so its identity must differ from the file's. Inode
    // numbers are unique only within one volume, hence the comparison of inode and device
    // together.
    EXPECT_FALSE(platform::LinkStatusOf(link).inode == platform::StatusOf(file).inode &&
                 platform::LinkStatusOf(link).device == platform::StatusOf(file).device);
    errno = 0;
    // Creating through the link must fail with ELOOP and not follow it; the read afterwards shows
    // that the real file was not truncated.
    EXPECT_FALSE(platform::File::Create(link).IsOpen());
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(Read(file), "old");
}

// Each step of the replace fails in turn: before the rename the target keeps its bytes, and no
// staged file stays behind whatever failed.
TEST_F(Win32Platform, aFaultAtEachStepOfTheReplaceLeavesTheTargetWholeAndNoStagedFile) {
    struct Case {
        FileOp op;
        Step step;
        const char* after;  // the target's content after the failure
    };
    // The syncing of the folder is the one step after the rename. When it fails the new content is
    // already in place, so the result reports an error although the target reads "new".
    const Case cases[] = {
        {FileOp::CreateTemp, Step::TempFile, "old"},
        {FileOp::Chmod, Step::StageNew, "old"},
        {FileOp::Attributes, Step::Attributes, "old"},
        {FileOp::Write, Step::WriteNew, "old"},
        {FileOp::Sync, Step::Flush, "old"},
        {FileOp::Rename, Step::Replace, "old"},
        {FileOp::SyncDir, Step::SyncFolder, "new"},
    };
    const std::string path = dir_.File("target.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        // Written while no hook is set, so the injected fault cannot hit the preparation, and each
        // case starts from "old" again.
        ASSERT_TRUE(Write(path, "old"));
        // A nonzero return makes that operation fail with the given errno, and 0 lets it go ahead.
        // For the Write case, the other operations get 0 and only the write gets ENOSPC. Using the
        // same code at every step shows that the result carries the injected error through.
        platform::SetFaultHook(
            [&](FileOp op, const std::string&) { return op == c.op ? ENOSPC : 0; });
        const platform::ReplacementResult result =
            ReplaceWithContent(path, ".new-", platform::StatusOf(path), "new");
        // Removed before the checks, since Read and ListFolder go through the same platform layer,
        // and before c, which the lambda holds by reference, goes out of scope.
        platform::SetFaultHook(nullptr);
        EXPECT_EQ(result.step, c.step);
        EXPECT_EQ(result.error, ENOSPC);
        EXPECT_EQ(Read(path), c.after);
        EXPECT_EQ(platform::ListFolder(dir_.Path()), std::vector<std::string>{"target.png"});
    }
}

// Another process that holds the file: started from this test program, it runs only the
// HeldByAnotherProcess case below, which holds the file named in the environment until told.
class OtherProcess {
  public:
    // Returns once the child reports that it holds the file, or after the start has failed or 30
    // seconds have passed. The child learns its task from environment variables, which must
    // therefore be set before it is created.
    OtherProcess(const std::string& path, const char* how) {
        // The process id keeps test programs running at the same time apart, and the mode is added
        // to it, as in "1234-lock". The child rebuilds both event names from this tag.
        const std::wstring tag = std::to_wstring(::GetCurrentProcessId()) + L"-" + Wide(how);
        // Both events are manual-reset and start unsignalled, so a signal given before the other
        // side begins to wait is not lost. They exist before the child starts, because the child
        // only opens them.
        held_ = ::CreateEventW(nullptr, TRUE, FALSE, (L"quillet-test-held-" + tag).c_str());
        release_ = ::CreateEventW(nullptr, TRUE, FALSE, (L"quillet-test-release-" + tag).c_str());
        ::SetEnvironmentVariableW(L"QUILLET_HOLD_FILE", Wide(path).c_str());
        ::SetEnvironmentVariableW(L"QUILLET_HOLD_HOW", Wide(how).c_str());
        ::SetEnvironmentVariableW(L"QUILLET_HOLD_TAG", tag.c_str());
        wchar_t self[MAX_PATH];
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        // Kept in a std::wstring because CreateProcessW may modify the command line it is given.
        // The quotes keep a program path with spaces in one piece.
        std::wstring command = L"\"" + std::wstring(self) +
                               L"\" --gtest_filter=HeldByAnotherProcess.* --gtest_brief=1";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // A null environment gives the child a copy of this one. Clearing QUILLET_HOLD_FILE
        // afterwards does not reach the child, but makes HeldByAnotherProcess skip itself if it
        // later runs in this process.
        started_ = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &process_);
        ::SetEnvironmentVariableW(L"QUILLET_HOLD_FILE", nullptr);
        // If the child fails before it signals, this wait runs out and holding_ stays false; if it
        // never started, there is no wait.
        holding_ = started_ && ::WaitForSingleObject(held_, 30000) == WAIT_OBJECT_0;
    }
    // Signals the child, then waits for it to exit, so that its handle or lock is normally gone
    // when the destructor returns and the test can go straight on to use the file.
    ~OtherProcess() {
        ::SetEvent(release_);
        if (started_) {
            ::WaitForSingleObject(process_.hProcess, 30000);
            ::CloseHandle(process_.hProcess);
            ::CloseHandle(process_.hThread);
        }
        ::CloseHandle(held_);
        ::CloseHandle(release_);
    }
    // The constructor reports failure only through this, so a test must assert it before relying
    // on the file being held.
    bool Holding() const { return holding_; }

  private:
    HANDLE held_;
    HANDLE release_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    bool holding_ = false;
};

TEST(HeldByAnotherProcess, holdsTheFileUntilReleased) {
    const wchar_t* path = _wgetenv(L"QUILLET_HOLD_FILE");
    if (path == nullptr) GTEST_SKIP() << "runs only in the process another case starts";
    // QUILLET_HOLD_FILE being set implies the other two: the constructor sets all three together
    // and clears only that one.
    const std::wstring how = _wgetenv(L"QUILLET_HOLD_HOW");
    const std::wstring tag = _wgetenv(L"QUILLET_HOLD_TAG");
    // Each handle asks only for the right it needs: this one to be signalled, the next to be
    // waited on. OpenEventW creates nothing, so a wrong tag gives null and the assertion below
    // fails.
    HANDLE held = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, (L"quillet-test-held-" + tag).c_str());
    HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, (L"quillet-test-release-" + tag).c_str());
    ASSERT_TRUE(held != nullptr && release != nullptr);
    // "open": as most programs open a file they read, sharing reads only. "lock": as another
    // copy of this program does before it saves.
    HANDLE file = INVALID_HANDLE_VALUE;
    // Declared at function scope so that the lock lasts through the wait for release and ends with
    // the test body.
    platform::FileLock lock;
    // A UTF-16 unit needs at most three UTF-8 bytes, so four per unit plus a terminator is ample.
    // With length -1 the count returned includes the terminator, hence the minus one: "a.png" gets
    // 21 bytes, 6 are written and 5 are kept.
    std::string utf8(4 * std::wcslen(path) + 1, '\0');
    utf8.resize(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, path, -1, utf8.data(),
                                                               static_cast<int>(utf8.size()),
                                                               nullptr, nullptr) -
                                         1));
    if (how == L"open")
        file =
            ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    else
        lock = platform::FileLock::Acquire(utf8, false);
    // Only one of the two is attempted, and the other keeps its empty value. On failure the test
    // returns without signalling, so the starting process sees Holding() as false.
    ASSERT_TRUE(file != INVALID_HANDLE_VALUE || lock.IsHeld());
    ::SetEvent(held);
    ::WaitForSingleObject(release, 30000);
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
}

TEST_F(Win32Platform, aFileAnotherProgramHoldsOpenIsNotReplaced) {
    const std::string path = dir_.File("open elsewhere.png");
    ASSERT_TRUE(Write(path, "old"));
    {
        const OtherProcess other(path, "open");
        ASSERT_TRUE(other.Holding());
        const platform::ReplacementResult result =
            ReplaceWithContent(path, ".new-", platform::StatusOf(path), "new");
        // The staged file is written without trouble; it is the final rename that the other
        // program's handle blocks, as it does not share deletion. The staged file must then be
        // removed, as the listing below checks.
        EXPECT_EQ(result.step, Step::Replace);
        EXPECT_EQ(result.error, EBUSY);
        EXPECT_EQ(Read(path), "old");  // reading is shared
        EXPECT_EQ(platform::ListFolder(dir_.Path()),
                  std::vector<std::string>{"open elsewhere.png"});
    }
    // The block above has ended, so the other process has been released and waited for; the same
    // call now succeeds.
    EXPECT_TRUE(ReplaceWithContent(path, ".new-", platform::StatusOf(path), "new").Ok());
    EXPECT_EQ(Read(path), "new");
}

TEST_F(Win32Platform, aLockAnotherProcessHoldsIsRefusedAndTheLockedFileStaysReadable) {
    const std::string path = dir_.File("locked.png");
    ASSERT_TRUE(Write(path, "old"));
    {
        const OtherProcess other(path, "lock");
        ASSERT_TRUE(other.Holding());
        errno = 0;
        // With false as the second argument a lock held elsewhere is refused at once with
        // EWOULDBLOCK, and the call does not wait for it.
        EXPECT_FALSE(platform::FileLock::Acquire(path, false).IsHeld());
        EXPECT_EQ(errno, EWOULDBLOCK);
        EXPECT_EQ(Read(path), "old");  // the locked byte lies past the end of any file
    }
    // Kept through the replace below, so the handle behind the lock must not itself block the
    // rename over the locked file.
    const platform::FileLock mine = platform::FileLock::Acquire(path, false);
    ASSERT_TRUE(mine.IsHeld());
    // The holder of the lock saves the file it locked.
    EXPECT_TRUE(ReplaceWithContent(path, ".new-", platform::StatusOf(path), "new").Ok());
    EXPECT_EQ(Read(path), "new");
}

TEST_F(Win32Platform, aSettingsWriteWaitsForTheLockAnotherProcessHolds) {
    const platform::IniFile ini(dir_.File("quillet.ini"));
    ASSERT_TRUE(ini.WriteString("Option", "Backup", "1").Ok());
    // Held by pointer so that the thread below can destroy it, and so release the lock, at a
    // moment of its choosing.
    auto other = std::make_unique<OtherProcess>(ini.Path(), "lock");
    ASSERT_TRUE(other->Holding());
    std::atomic<bool> released{false};
    std::thread release([&] {
        ::Sleep(300);
        // Set before the reset: the write can finish as soon as the lock is free, and it must then
        // find the flag already true.
        released = true;
        other.reset();
    });
    const platform::IniWrite written = ini.WriteString("Option", "Backup", "0");
    // Checked before the join, after which the flag would be true whether or not the write had
    // waited.
    EXPECT_TRUE(released);  // it waited for the other process
    release.join();
    EXPECT_TRUE(written.Ok());
    EXPECT_EQ(ini.ReadString("Option", "Backup", ""), "0");
}

// A page of a mapping that the file no longer backs is reported as an in-page error. The fault
// is raised as the system raises it, for an address inside the range and one outside it.
struct Raise {
    // The address reported as unreadable; nothing ever reads through it.
    const std::uint8_t* at;
};

// Has the signature of a guarded walk. The three parameters follow the system's layout for this
// exception: the kind of access, with 0 for a read, then the address, then the underlying status.
// The guard can find the range from the second.
void RaiseInPageError(void* context) {
    const ULONG_PTR information[3] = {0,
                                      reinterpret_cast<ULONG_PTR>(static_cast<Raise*>(context)->at),
                                      static_cast<ULONG_PTR>(0xC000000E)};
    ::RaiseException(EXCEPTION_IN_PAGE_ERROR, 0, 3, information);
}

// Ends the process with a code the exit test can recognise; _Exit skips destructors and exit
// handlers, which should not run inside an exception handler. Other exceptions pass on untouched.
LONG CALLBACK CatchTheRest(EXCEPTION_POINTERS* exception) {
    if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_IN_PAGE_ERROR)
        return EXCEPTION_CONTINUE_SEARCH;
    std::_Exit(3);  // reached only when the guard let a fault outside its ranges go by
}

TEST_F(Win32Platform, aMappedPageThatGoesAwayEndsTheGuardedWalkOnly) {
    const std::string path = dir_.File("mapped.png");
    ASSERT_TRUE(Write(path, std::string(100000, 'x')));
    platform::File file = platform::File::OpenForReading(path);
    ASSERT_TRUE(file.IsOpen());
    // The file is 100000 bytes long, about 25 pages of 4 KB, so the copy from offset 5000 below
    // reads from beyond the first page.
    const platform::Buffer mapped = platform::MapForReading(file.Descriptor(), 100000);
    ASSERT_TRUE(mapped);
    std::string copy(16, '\0');
    ASSERT_TRUE(
        platform::GuardedCopy({mapped.get(), 100000}, mapped.get() + 5000, copy.data(), 16));
    EXPECT_EQ(copy, std::string(16, 'x'));

    // Windows keeps a mapped file from shrinking, where POSIX systems let it be truncated.
    platform::File writer = platform::File::OpenForWriting(path);
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_FALSE(writer.Truncate(10));
    EXPECT_EQ(errno, EBUSY);

    // Ordinary memory, not a mapping: the guard matches a fault by address alone, so any range can
    // stand in for a second file.
    const std::uint8_t other[64] = {};
    const platform::GuardedRange ranges[2] = {{mapped.get(), 100000}, {other, sizeof other}};
    for (int range = 0; range < 2; ++range) {
        SCOPED_TRACE(range);
        // Ten bytes in lies inside both ranges, the smaller of which has 64 bytes.
        Raise raise{static_cast<const std::uint8_t*>(ranges[range].begin) + 10};
        // Starts at a value that is no index, so that a guard which left it unset could not pass
        // for range 0.
        int faulted = -1;
        EXPECT_FALSE(platform::RunGuarded(ranges, RaiseInPageError, &raise, faulted));
        EXPECT_EQ(faulted, range);
    }
    // The guard still works after a fault, and a walk that does not fault comes back true.
    EXPECT_TRUE(platform::GuardedCopy({mapped.get(), 100000}, mapped.get(), copy.data(), 16));

    // A fault outside every range is not the guard's: it goes on to the next handler.
    PVOID last = ::AddVectoredExceptionHandler(0, CatchTheRest);
    // The exit happens in a child process, which on Windows GoogleTest starts by running this test
    // again up to here, so the handler is installed there as well. If RunGuarded returned instead,
    // the child would not exit with 3 and the check would fail.
    EXPECT_EXIT(
        {
            static const std::uint8_t elsewhere = 0;
            Raise outside{&elsewhere};
            platform::RunGuarded(mapped.get(), 100000, RaiseInPageError, &outside);
        },
        testing::ExitedWithCode(3), "");
    ::RemoveVectoredExceptionHandler(last);
}

}  // namespace
