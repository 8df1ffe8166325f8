/*
 * Builds Outcome values: Failure records the failed step, and Found adds the finding to a copy and
 * keeps the rest.
 */
#include "reasons/outcome.h"

#include <utility>

Outcome Failure(int code, Step step, const std::string& path, int error) {
    Outcome outcome;
    outcome.code = code;
    outcome.step = step;
    outcome.error = error;
    outcome.path = path;
    return outcome;
}

Outcome Found(Outcome outcome, Finding found, std::string other) {
    outcome.found = found;
    outcome.other = std::move(other);
    return outcome;
}

Outcome ChangedWhileRead(const std::string& path) {
    // No error is given, so it stays 0.
    return Found(Failure(rcIOError, Step::ReadFile, path), Finding::ChangedWhileRead);
}
