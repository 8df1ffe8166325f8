// quillet-cli interrupted by a signal in the middle of a batch: the real binary, real signals.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
