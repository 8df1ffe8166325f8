// What tests do to files and processes from outside the program under test, the same way on
// every system: links, renames, modes, the environment.
#pragma once

#include <string>

// The path with the system's own separators: "\" for "/" on Windows, as the paths the program
// makes itself are spelled there.
std::string Native(const std::string& path);

// Makes `link` a symbolic link to `target`. False where the system makes none: Windows makes
// them only with a privilege or in developer mode, and Wine 8 reports one made and makes none.
bool MakeSymbolicLink(const std::string& target, const std::string& link);

// Gives the file `from` the further name `to` (a hard link); false, with errno set, on failure.
bool MakeHardLink(const std::string& from, const std::string& to);

// Renames `from` to `to`, replacing a file there as another program's rename does.
bool RenameOver(const std::string& from, const std::string& to);

// Sets the file's permission bits; on Windows a mode without write bits sets the read-only
// attribute, and any other clears it. False, with errno set, on failure.
bool SetMode(const std::string& path, unsigned mode);

// Sets the file's modification time to `seconds` after the epoch; the access time stays.
bool SetModifiedSeconds(const std::string& path, long long seconds);

// The id of a process that has ended: the system knows no process by it now.
long EndedProcessId();

// A process that runs while the object lives: init (1), which always runs, on POSIX systems; on
// Windows a copy of this program started suspended, which runs nothing.
class RunningProcess {
  public:
    RunningProcess();
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    long Id() const { return id_; }

  private:
    long id_ = 0;
    void* process_ = nullptr;
};

// Sets or removes an environment variable of this process.
void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);

// The variable that names the temporary folder: TMPDIR, on Windows TMP.
extern const char* const kTemporaryFolderVariable;

// The current folder, as the system spells it.
std::string CurrentFolder();
