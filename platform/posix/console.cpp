/*
 * Copies the arguments after the program name; console setup does nothing.
 */
#include "platform/console.h"

namespace platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    // With argc 0, skipping one would put the start past the end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrepareConsole() {}

}  // namespace platform
