#include "test_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
const char* const kTemporaryFolderVariable = "TMP";

std::string Native(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '/', '\\');
    return native;
}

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
