// Runs another program to its end, without a shell, its output captured.
#pragma once

#include <string>
#include <vector>

// What a program printed on its standard output and error, and how it ended (a status of
// waitpid; -1 when it could not be started at all, `err` saying why).
struct PeerRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `argv` (its first word found on PATH) without a shell, so that a file name is only ever
// an argument.
PeerRun RunPeer(const std::vector<std::string>& argv);
