// Starts the real quillet-cli for end-to-end tests, its output streams going to files.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The process id of `quillet-cli ARGS...`, or -1 when it cannot be started. A non-empty
// `tempDir` is its TMPDIR; otherwise it inherits this process's environment. A non-empty
// `inPath` is its standard input; otherwise it inherits this process's.
pid_t StartCli(const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath, const std::string& tempDir = std::string(),
               const std::string& inPath = std::string());
