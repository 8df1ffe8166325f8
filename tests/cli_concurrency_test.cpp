// quillet-cli with other processes at work on the same files: repeated names across batch
// commits, parallel runs, a lock held by someone else, an interrupt while waiting for it.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli_process.h"
#include "editing/cquillet.h"
#include "png_builder.h"

namespace {

// A started quillet-cli whose output streams go to files.
class Process {
  public:
    // Standard output is discarded; errors go to a file that a test can read while the process
    // still runs.
    Process(const std::vector<std::string>& args, const std::string& errPath)
        : pid_(StartCli(args, "/dev/null", errPath)) {}
    // Reaps a child the test has not waited for, for example after a failed ASSERT. This blocks
    // until the child ends.
    ~Process() {
        if (pid_ > 0) Wait();
    }
    // Call this only before Wait: afterwards pid_ is -1, and kill would take that as every process
    // it may signal.
    void Signal(int signal) { ::kill(pid_, signal); }
    // The exit status, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Marks the child as reaped, so the destructor does not wait for it again.
        pid_ = -1;
        // A run ended by SIGINT, signal 2, gives 130, the number a shell reports for it.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool Started() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

std::string Png(const std::string& title) {
    return PngBuilder().IHDR(8, 8, 8, 2).Text("Title", title).IDAT().IEND().Bytes();
}

// The names in the folder that begin with .QLT or QLT; rfind from position 0 is a plain prefix
// test. The tests expect none once a run has ended.
std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".QLT", 0) == 0 || name.rfind("QLT", 0) == 0) names.push_back(name);
    }
    return names;
}

class quillet_cli_concurrency : public ::testing::Test {
  protected:
    // Temporary files that follow TMPDIR land in the test's own folder, where Leftovers can find
    // them.
    void SetUp() override { ::setenv("TMPDIR", dir_.Path().c_str(), 1); }
    void TearDown() override { ::unsetenv("TMPDIR"); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_.File(name);
        WriteFileBytes(path, bytes);
        return path;
    }
    // Reads the saved file through CQuillet, so the result is judged apart from what the command
    // prints.
    std::array<std::string, kSlotCount> Texts(const std::string& path) {
        CQuillet document;
        EXPECT_EQ(document.LoadPNG(path), rcOK);
        return document.Texts;
    }
    int Run(const std::vector<std::string>& args) {
        Process process(args, dir_.File("stderr.txt"));
        EXPECT_TRUE(process.Started());
        return process.Wait();
    }
    TempDir dir_;
};

TEST_F(quillet_cli_concurrency, aFileNamedAgainAfterABatchCommitIsSavedOnceAndKeepsItsBackup) {
    // More files between the two mentions than one batch holds: a commit falls between them.
    const std::string original = Png("original");
    const std::string first = Write("a.png", original);
    std::vector<std::string> args{"set", "--set", "Title=New", first};
    for (int i = 0; i < 260; ++i) args.push_back(Write("f" + std::to_string(i) + ".png", Png("x")));
    args.push_back(dir_.File("./a.png"));  // another spelling of the same name
    args.push_back(first);
    ASSERT_EQ(Run(args), 0) << ReadFileBytes(dir_.File("stderr.txt"));
    // The later mentions come when a.png already holds the new title. Backing it up again would
    // replace these original bytes with the edited ones.
    EXPECT_EQ(ReadFileBytes(dir_.File("a.pn_")), original);
    EXPECT_EQ(Texts(first)[0], "New");
}

TEST_F(quillet_cli_concurrency, aBatchUnderASmallOpenFileLimitSavesEveryFile) {
    // Each waiting file holds its lock and, while the batch is flushed, its new file: a batch
    // of the usual size would run out of descriptors. A soft limit is raised to the hard one;
    // a hard one makes the batches smaller.
    for (const char* limit : {"ulimit -Sn 64", "ulimit -n 64"}) {
        SCOPED_TRACE(limit);
        TempDir dir;
        // The shell sets the limit on itself and then becomes the tool: `$0` is QUILLET_CLI and
        // `$@` is everything after it.
        std::vector<std::string> args{"-c",          std::string(limit) + " && exec \"$0\" \"$@\"",
                                      QUILLET_CLI,   "set",
                                      "--no-backup", "--set=Title=New"};
        for (int i = 0; i < 150; ++i) {
            args.push_back(dir.File("f" + std::to_string(i) + ".png"));
            WriteFileBytes(args.back(), Png("old"));
        }
        CliLaunch launch;
        launch.program = "/bin/sh";
        const RunResult run = RunCli(args, dir.Path(), launch);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Working within the limit has to be silent as well as successful.
        EXPECT_EQ(run.err, "");
        // The first six arguments are the shell's and the tool's own, so the 150 files stand at 6
        // to 155.
        for (std::size_t i = 6; i < args.size(); ++i)
            EXPECT_EQ(Texts(args[i])[0], "New") << args[i];
        EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{});
    }
}

// The two runs edit different slots of one file. If they did not take turns, each could start from
// the old file and the later save would drop the other's text; repeated rounds give that more
// chances to show.
TEST_F(quillet_cli_concurrency, parallelRunsOnOneFileKeepEachOthersChanges) {
    const std::string file = Write("a.png", Png("old"));
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // New values each round, so a lost change shows up as the text of the round before.
        const std::string title = "Title=A" + std::to_string(round);
        const std::string author = "Author=B" + std::to_string(round);
        Process one({"set", "--set", title, file}, dir_.File("one.txt"));
        Process two({"set", "--set", author, file}, dir_.File("two.txt"));
        EXPECT_EQ(one.Wait(), 0) << ReadFileBytes(dir_.File("one.txt"));
        EXPECT_EQ(two.Wait(), 0) << ReadFileBytes(dir_.File("two.txt"));
        const auto texts = Texts(file);
        // Drops "Title=" (6 characters) here and "Author=" (7) below; round 3 must leave A3 and
        // B3.
        EXPECT_EQ(texts[0], title.substr(6));
        EXPECT_EQ(texts[1], author.substr(7));
        EXPECT_EQ(Leftovers(dir_.Path()), std::vector<std::string>{});
    }
}

TEST_F(quillet_cli_concurrency, aLockedFileIsWaitedForAndAnInterruptSaysWhatWasSaved) {
    const std::string first = Write("1.png", Png("one"));
    const std::string locked = Write("2.png", Png("two"));
    const std::string third = Write("3.png", Png("three"));
    // O_CLOEXEC keeps this descriptor, and with it a share in the lock, out of the started
    // program.
    const int held = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // as another run saving it would
    const std::string errPath = dir_.File("stderr.txt");
    Process run({"set", "--set", "Title=New", first, locked, third}, errPath);
    // The signal must arrive while the run is waiting for the lock, so its message is polled for
    // first. After 20 seconds the loop gives up, and a run that stays silent fails the checks
    // below instead of being polled forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFileBytes(errPath).find("waiting") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    run.Signal(SIGINT);
    // Wait gives this number both for a run killed by the signal and for one that exits with 130
    // itself.
    EXPECT_EQ(run.Wait(), 128 + SIGINT);
    ::close(held);
    EXPECT_EQ(ReadFileBytes(errPath), locked +
                                          ": waiting for another program to finish saving it\n"
                                          "quillet-cli: interrupted: 1 file saved; not saved: " +
                                          locked + " and the files after it\n");
    // The files must bear out the message: the one before the lock is saved, the locked one and
    // the one after it are as they were.
    EXPECT_EQ(Texts(first)[0], "New");
    EXPECT_EQ(Texts(locked)[0], "two");
    EXPECT_EQ(Texts(third)[0], "three");
    EXPECT_EQ(Leftovers(dir_.Path()), std::vector<std::string>{});
}

}  // namespace
