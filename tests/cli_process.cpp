#include "cli_process.h"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace {

std::vector<std::string> Environment(const std::string& tempDir) {
    std::vector<std::string> variables;
    if (!tempDir.empty()) variables.push_back("TMPDIR=" + tempDir);
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (tempDir.empty() || std::string(*variable).rfind("TMPDIR=", 0) != 0)
            variables.push_back(*variable);
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

pid_t StartCli(const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath, const std::string& tempDir, const std::string& inPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!inPath.empty()) posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> words{QUILLET_CLI};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> variables = Environment(tempDir);
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(variables);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, QUILLET_CLI, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}
