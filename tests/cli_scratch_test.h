// A test of the real quillet-cli run on files of a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "png_builder.h"

class CliScratchTest : public ::testing::Test {
  protected:
    // Runs quillet-cli with `inPath`, when given, as its standard input.
    RunResult Run(const std::vector<std::string>& args, const std::string& inPath = "") {
        CliLaunch launch;
        launch.inPath = inPath;
        return RunCli(args, dir_.Path(), launch);
    }

    // Writes `bytes` to a file of the scratch folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_.File(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    // Whether the save left a backup of `path` (its name with the last character "_").
    bool HasBackup(const std::string& path) {
        return !ReadFileBytes(path.substr(0, path.size() - 1) + "_").empty();
    }

    TempDir dir_;
};
