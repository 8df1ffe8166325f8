// Starts the real quillet-cli for end-to-end tests, its output streams going to files.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// How to start it, beyond its arguments and output files.
struct CliLaunch {
    std::string tempDir;                   // non-empty: its TMPDIR
    std::string inPath;                    // non-empty: its standard input
    std::vector<std::string> environment;  // "NAME=value" each, in place of what it would inherit
    std::string program;                   // non-empty: this copy of quillet-cli instead
};

// The process id of `quillet-cli ARGS...`, or -1 when it cannot be started. It inherits this
// process's environment and standard input except where `launch` says otherwise.
pid_t StartCli(const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath, const CliLaunch& launch);

// The same with a non-empty `tempDir` as its TMPDIR and a non-empty `inPath` as its standard
// input.
pid_t StartCli(const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath, const std::string& tempDir = std::string(),
               const std::string& inPath = std::string());

// What a finished run of quillet-cli printed and how it ended (-1: it did not end normally).
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs quillet-cli to its end with both streams captured in files of `scratchDir`, so that
// neither can block; a program that cannot be started fails the test.
RunResult RunCli(const std::vector<std::string>& args, const std::string& scratchDir,
                 const CliLaunch& launch = CliLaunch());
