/*
 * Starts the program under test as a child process and, in RunCli, waits for it and collects its
 * exit code and output. RunCli goes through StartCli, which opens the output files as the child's
 * descriptors 1 and 2 and builds its environment and argument arrays with Environment and
 * Pointers. A process id from StartCli is the caller's to wait for. RunCli does so itself and
 * reads the output files only afterwards, when they are complete.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "png_builder.h"

extern char** environ;

namespace {

// Without an '=', find gives npos and the whole string is the name.
std::string NameOf(const std::string& variable) {
    return variable.substr(0, variable.find('='));
}

// Adds `variable` unless one of its name is there already.
void AddFirst(std::vector<std::string>& variables, const std::string& variable) {
    for (const std::string& present : variables)
        if (NameOf(present) == NameOf(variable)) return;
    variables.push_back(variable);
}

// This process's environment with the overrides in place of the variables they name; of two
// overrides of one name, the later wins.
std::vector<std::string> Environment(const CliLaunch& launch) {
    // The order of adding is the priority, since AddFirst keeps the first of a name: `tempDir`,
    // then the overrides from last to first, then what this process has. Overrides `A=1` and `A=2`
    // give `A=2`.
    std::vector<std::string> variables;
    if (!launch.tempDir.empty()) variables.push_back("TMPDIR=" + launch.tempDir);
    for (auto variable = launch.environment.rbegin(); variable != launch.environment.rend();
         ++variable)
        AddFirst(variables, *variable);
    for (char** variable = environ; *variable != nullptr; ++variable)
        AddFirst(variables, *variable);
    return variables;
}

// The pointers lead into `words`, which must outlive them unchanged. The null ends the array, as
// argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

pid_t StartCli(const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath, const CliLaunch& launch) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!launch.inPath.empty())
        posix_spawn_file_actions_addopen(&actions, 0, launch.inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // posix_spawn takes this as a path and does not search PATH for it.
    const std::string program = launch.program.empty() ? QUILLET_CLI : launch.program;
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> variables = Environment(launch);
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(variables);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

pid_t StartCli(const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath, const std::string& tempDir, const std::string& inPath) {
    CliLaunch launch;
    launch.tempDir = tempDir;
    launch.inPath = inPath;
    return StartCli(args, outPath, errPath, launch);
}

RunResult RunCli(const std::vector<std::string>& args, const std::string& scratchDir,
                 const CliLaunch& launch) {
    const std::string outPath = scratchDir + "/stdout.txt";
    const std::string errPath = scratchDir + "/stderr.txt";
    RunResult result;
    const pid_t pid = StartCli(args, outPath, errPath, launch);
    if (pid < 0) {
        ADD_FAILURE() << "cannot start quillet-cli";
        // exitCode is still -1 here, the same value as for a run ended by a signal.
        return result;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFileBytes(outPath);
    result.err = ReadFileBytes(errPath);
    return result;
}
