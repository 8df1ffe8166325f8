// quillet-cli interrupted by a signal in the middle of a batch: the real binary, real signals.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <chrono>

#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "cli_process.h"
#include "editing/cquillet.h"
#include "png_builder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 300;  // more than one batch commit, so that files wait staged
constexpr auto kDeadline = std::chrono::seconds(20);

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The names in `folder` that begin with `prefix`.
std::vector<std::string> NamesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (StartsWith(name, prefix)) names.push_back(name);
    }
    return names;
}

// A core file from SIGQUIT would only litter the working folder.
void NoCoreFiles() {
    rlimit limit{0, 0};
    getrlimit(RLIMIT_CORE, &limit);
    limit.rlim_cur = 0;  // inherited by the runs this process starts
    setrlimit(RLIMIT_CORE, &limit);
}

// True once the process has ended; it is left to be reaped.
bool HasEnded(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Waits until the run has staged a file, so that the signal most likely finds files waiting;
// a run that has ended already, or a slow one past the deadline, gets the signal all the same.
void WaitForAStagedFile(pid_t pid, const std::string& folder) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (NamesStartingWith(folder, ".QLT").empty() && !HasEnded(pid) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Files of one batch, in a folder of their own, with a temporary folder for the run.
class Batch {
  public:
    Batch() : photos_(dir_.File("photos")), temp_(dir_.File("tmp")) {
        fs::create_directory(photos_);
        fs::create_directory(temp_);
        for (int index = 0; index < kFiles; ++index) WriteFileBytes(Photo(index), Original());
    }

    static const std::string& Original() {
        static const std::string bytes =
            PngBuilder().IHDR(16, 16, 8, 2).Text("Title", "old").IDAT().IEND().Bytes();
        return bytes;
    }
    std::string Photo(int index) const { return photos_ + "/" + std::to_string(index) + ".png"; }
    std::string Backup(int index) const { return photos_ + "/" + std::to_string(index) + ".pn_"; }
    std::string Title(int index) const {
        CQuillet document;
        return document.LoadPNG(Photo(index)) == rcOK ? document.Texts[0] : "(does not load)";
    }

    // Runs `set` on every file, sends `signal` once it has staged a file, and returns the
    // run's wait status. `ignored` is ignored from the start, as nohup ignores SIGHUP.
    int SetAndSend(int signal, int ignored = 0) {
        std::vector<std::string> args{"set", "--set", "Title=new"};
        for (int index = 0; index < kFiles; ++index) args.push_back(Photo(index));
        struct sigaction ignore {};
        struct sigaction previous {};
        ignore.sa_handler = SIG_IGN;
        if (ignored != 0) sigaction(ignored, &ignore, &previous);
        const pid_t pid = StartCli(args, dir_.File("stdout.txt"), dir_.File("stderr.txt"), temp_);
        if (ignored != 0) sigaction(ignored, &previous, nullptr);
        if (pid <= 0) {
            ADD_FAILURE() << "cannot start " << QUILLET_CLI;
            return -1;
        }
        WaitForAStagedFile(pid, photos_);
        kill(pid, signal);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        return status;
    }

    void ExpectNothingStaged() const {
        EXPECT_EQ(NamesStartingWith(photos_, ".QLT"), std::vector<std::string>());
        EXPECT_EQ(NamesStartingWith(temp_, "QLT"), std::vector<std::string>());
    }

  private:
    TempDir dir_;
    std::string photos_;
    std::string temp_;
};

TEST(quillet_cli_signals, aSignalThatEndsTheProgramLeavesNoStagedFileBehind) {
    NoCoreFiles();
    for (const int signal : {SIGQUIT, SIGUSR1, SIGPIPE, SIGRTMIN + 1}) {
        SCOPED_TRACE(strsignal(signal));
        Batch batch;
        batch.SetAndSend(signal);
        batch.ExpectNothingStaged();
        // Each file is whole: either not reached or saved, with its backup beside it.
        for (int index = 0; index < kFiles; ++index) {
            SCOPED_TRACE(batch.Photo(index));
            const std::string title = batch.Title(index);
            if (title == "new") {
                EXPECT_EQ(ReadFileBytes(batch.Backup(index)), Batch::Original());
            } else {
                EXPECT_EQ(ReadFileBytes(batch.Photo(index)), Batch::Original());
            }
        }
    }
}

TEST(quillet_cli_signals, aSignalTheRunWasStartedIgnoringDoesNotStopIt) {
    for (const int signal : {SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(strsignal(signal));
        Batch batch;
        const int status = batch.SetAndSend(signal, signal);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        batch.ExpectNothingStaged();
        int saved = 0;
        for (int index = 0; index < kFiles; ++index) saved += batch.Title(index) == "new";
        EXPECT_EQ(saved, kFiles);
    }
}

// The modification time of a file in nanoseconds, or -1.
long long ModifiedNs(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// Sends SIGKILL once the file's content starts to change (or the run ended, or the deadline
// passed), so that the kill lands inside its rewrite.
void KillOnceItWrites(pid_t pid, const std::string& file) {
    const long long before = ModifiedNs(file);
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (ModifiedNs(file) == before && !HasEnded(pid) &&
           std::chrono::steady_clock::now() < deadline) {
    }
    kill(pid, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A file with a second name is rewritten in place; killed part way, it is torn and the copy
// of its old content beside it is the only whole one. That copy must outlive the saves that
// follow in the folder until the file is whole, and be named by whatever meets the torn file.
TEST(quillet_cli_signals, aRewriteInPlaceKilledPartWayKeepsTheOnlyWholeCopy) {
    NoCoreFiles();
    // Big enough that the rewrite takes a while: the kill lands inside it most times.
    const std::string big = PngBuilder()
                                .IHDR(16, 16, 8, 2)
                                .Text("Title", "old")
                                .Chunk("IDAT", std::string(std::size_t{12} << 20, 'x'))
                                .IEND()
                                .Bytes();
    const std::string small = Batch::Original();
    TempDir dir;
    int torn = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int round = 0; round < 20 && torn < 3 && std::chrono::steady_clock::now() < until;
         ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string folder = dir.File(std::to_string(round));
        fs::create_directory(folder);
        const std::string file = folder + "/t.png";
        WriteFileBytes(file, big);
        ASSERT_EQ(::link(file.c_str(), (folder + "/t2.png").c_str()), 0);
        WriteFileBytes(folder + "/other.png", small);
        const pid_t pid =
            StartCli({"set", "--no-backup", "--set", "Title=a new and longer title", file},
                     dir.File("out.txt"), dir.File("err.txt"));
        ASSERT_GT(pid, 0);
        KillOnceItWrites(pid, file);

        CQuillet document;
        const bool whole = document.LoadPNG(file) == rcOK;
        std::vector<std::string> copies;
        for (const std::string& name : NamesStartingWith(folder, ".QLT"))
            if (Contains(name, "-copy")) copies.push_back(name);
        if (!whole) {
            ++torn;
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(ReadFileBytes(folder + "/" + copies[0]), big);
            const RunResult shown = RunCli({"show", file}, dir.Path());
            EXPECT_EQ(shown.exitCode, 1);
            EXPECT_TRUE(Contains(shown.err, copies[0])) << shown.err;
        }
        const RunResult saved =
            RunCli({"set", "--no-backup", "--set", "Title=x", folder + "/other.png"}, dir.Path());
        EXPECT_EQ(saved.exitCode, 0) << saved.err;
        if (whole) {
            // Whole, old or new: nothing of the killed run is left once the folder is saved in.
            EXPECT_TRUE(document.Texts[0] == "old" ||
                        document.Texts[0] == "a new and longer title");
            EXPECT_EQ(NamesStartingWith(folder, ".QLT"), std::vector<std::string>());
        } else {
            EXPECT_EQ(ReadFileBytes(folder + "/" + copies[0]), big);
            EXPECT_TRUE(Contains(saved.err, copies[0])) << saved.err;
        }
        fs::remove_all(folder);
    }
    // The kill waits for the rewrite to begin: a run of rounds that never tore the file did not
    // try what this test is for.
    EXPECT_GT(torn, 0) << "no round killed a rewrite part way";
}

}  // namespace
