// The program's command line and console: arguments as UTF-8, and standard output and error
// that take UTF-8 bytes as they are, on every system.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The arguments as UTF-8, the program's name left out. On POSIX systems argv as it is; on
// Windows the UTF-16 command line the system keeps, since argv holds the ANSI code page's
// rendering, which loses every character that code page lacks.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Readies standard output and error for UTF-8 text. On Windows they are made binary (a "\n"
// stays one byte, so output is the same as on other systems) and the console shows UTF-8
// until the program ends. Nothing to do elsewhere.
void PrepareConsole();

}  // namespace platform
