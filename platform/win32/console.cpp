#include "platform/console.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win32/wide.h"

namespace platform {
namespace {

UINT originalOutputPage = 0;

void RestoreOutputPage() {
    if (originalOutputPage != 0) ::SetConsoleOutputCP(originalOutputPage);
}

}  // namespace

std::vector<std::string> CommandLineArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(win32::Narrow(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

// The console's code page is the console's, shared with the shell that started the program:
// it is put back at the end. A console that refuses UTF-8 keeps its own.
void PrepareConsole() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT page = ::GetConsoleOutputCP();
    if (page != 0 && page != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        originalOutputPage = page;
        std::atexit(RestoreOutputPage);
    }
}

}  // namespace platform
