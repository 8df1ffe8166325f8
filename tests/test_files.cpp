/*
 * Gives tests one set of calls to make links, rename files, set modes and times, change the
 * environment and obtain process ids, with a Windows and a POSIX body chosen at compile time. File
 * calls report failure by returning false, though the POSIX symbolic link throws instead. On
 * Windows the two process helpers share a routine that starts a suspended copy of the test
 * program; whoever receives its handle must terminate the process, wait for it and close the
 * handle, in that order. On POSIX no process is held: one id comes from a child already reaped,
 * the other is init's.
 */
#include "test_files.h"

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
const char* const kTemporaryFolderVariable = "TMP";

std::string Native(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '/', '\\');
    return native;
}

// Success needs both no error and a link found afterwards, since a reported success alone does not
// prove that one was made.
bool MakeSymbolicLink(const std::string& target, const std::string& link) {
    std::error_code error;
    std::filesystem::create_symlink(Native(target), link, error);
    return !error && std::filesystem::is_symlink(link, error);
}

bool MakeHardLink(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::create_hard_link(from, to, error);
    if (error) errno = error.value();
    return !error;
}

bool RenameOver(const std::string& from, const std::string& to) {
    return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool SetMode(const std::string& path, unsigned mode) {
    // Any write bit, whoever it is for, makes the file writable: 0644 and 0200 do, while 0444 and
    // 0555 make it read-only.
    return ::_chmod(path.c_str(), (mode & 0222u) != 0 ? _S_IREAD | _S_IWRITE : _S_IREAD) == 0;
}

bool SetModifiedSeconds(const std::string& path, long long seconds) {
    // With no flags given, CreateFileA cannot open a folder, so path must name an existing file.
    const HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // FILETIME counts 100 ns from 1601.
    const unsigned long long ticks =
        (static_cast<unsigned long long>(seconds) + 11644473600ull) * 10000000ull;
    // FILETIME holds the count in two 32-bit halves. For seconds 0 the ticks are
    // 116444736000000000, hex 019DB1DED53E8000, so the low half is D53E8000 and the high half
    // 019DB1DE.
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    // The two null pointers leave the creation and access times as they are.
    const bool set = ::SetFileTime(file, nullptr, nullptr, &time) != 0;
    ::CloseHandle(file);
    return set;
}

namespace {

// A copy of this program, suspended before it runs anything; null when it cannot be started.
HANDLE StartSuspendedCopy() {
    wchar_t program[MAX_PATH];
    if (::GetModuleFileNameW(nullptr, program, MAX_PATH) == 0) return nullptr;
    // The quotes keep a path with spaces one argument. CreateProcessW may write into the command
    // line, so it gets a string's own buffer, not a literal.
    std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_list_tests";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                          nullptr, nullptr, &startup, &started))
        return nullptr;
    ::CloseHandle(started.hThread);
    return started.hProcess;
}

}  // namespace

// Waits after terminating, because TerminateProcess returns before the process has ended. Gives 0
// when no copy could be started.
long EndedProcessId() {
    const HANDLE process = StartSuspendedCopy();
    if (process == nullptr) return 0;
    const long id = static_cast<long>(::GetProcessId(process));
    ::TerminateProcess(process, 0);
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
    return id;
}

// id_ keeps its 0 when the copy could not be started, and the destructor then has nothing to end.
RunningProcess::RunningProcess() : process_(StartSuspendedCopy()) {
    if (process_ != nullptr) id_ = static_cast<long>(::GetProcessId(process_));
}

RunningProcess::~RunningProcess() {
    if (process_ == nullptr) return;
    ::TerminateProcess(process_, 0);
    ::WaitForSingleObject(process_, INFINITE);
    ::CloseHandle(process_);
}

void SetEnvironment(const std::string& name, const std::string& value) {
    ::_putenv_s(name.c_str(), value.c_str());
}

void UnsetEnvironment(const std::string& name) {
    ::_putenv_s(name.c_str(), "");  // an empty value removes the variable
}
#else
const char* const kTemporaryFolderVariable = "TMPDIR";

std::string Native(const std::string& path) {
    return path;
}

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
    std::filesystem::create_symlink(target, link);  // throws, and fails the test, when it cannot
    return true;
}

bool MakeHardLink(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) == 0;
}

bool RenameOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool SetMode(const std::string& path, unsigned mode) {
    return ::chmod(path.c_str(), mode) == 0;
}

bool SetModifiedSeconds(const std::string& path, long long seconds) {
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time, in whole seconds.
    timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

long EndedProcessId() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and does not flush output buffers copied from the parent,
    // which could print pending test output twice. The waitpid below reaps the child; until then
    // it would stay a zombie and its id would still be known.
    if (child == 0) _exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<long>(child);
}

RunningProcess::RunningProcess() : id_(1) {}

RunningProcess::~RunningProcess() = default;

void SetEnvironment(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnvironment(const std::string& name) {
    ::unsetenv(name.c_str());
}
#endif

std::string CurrentFolder() {
    return std::filesystem::current_path().string();
}
