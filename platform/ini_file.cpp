#include "platform/ini_file.h"

#include <cerrno>

#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/file_lock.h"
#include "platform/file_status.h"
#include "platform/folder.h"
#include "platform/ini_text.h"
#include "platform/replacement.h"

namespace platform {
namespace {

// The file's whole text; 0, or the errno of the step that failed (ENOENT: no file). `shared`:
// under the file's shared lock (not while this process holds it exclusively).
int ReadText(const std::string& path, std::string& text, FileStatus& status, bool shared) {
    File file = File::OpenForReading(path);
    if (!file.IsOpen() || !file.Status(status)) return errno;
    if (shared) WaitForSharedLock(file);
    char block[16384];
    for (;;) {
        const long long got = file.Read(block, sizeof block);
        if (got < 0) return errno;
        if (got == 0) return 0;
        text.append(block, static_cast<std::size_t>(got));
    }
}

// A line break would end the key's line early and let the rest of the value stand as a line of
// its own (a key or a section), so a value keeps only what stands before its first CR or LF.
std::string_view FirstLine(std::string_view value) {
    return value.substr(0, value.find_first_of("\r\n"));
}

// The value's first bytes up to `most`, never ending inside a character: a cut through a
// double-byte character would leave a lone lead byte that a save writes as it is.
std::string_view CutAtCharacter(std::string_view value, std::size_t most,
                                ini::TextEncoding encoding) {
    if (value.size() <= most) return value;
    std::size_t end = 0;
    if (encoding == ini::TextEncoding::Utf8) {
        // A character has at most three bytes after its first: a longer run of such bytes (in a
        // value that is not UTF-8) is no character, and is cut at the limit.
        const auto byte = [value](std::size_t at) { return static_cast<unsigned char>(value[at]); };
        std::size_t start = most;
        while (start > 0 && most - start < 3 && (byte(start) & 0xC0) == 0x80) --start;
        const std::size_t length = byte(start) >= 0xF0 ? 4 : byte(start) >= 0xE0 ? 3 : 2;
        return value.substr(0, byte(start) >= 0xC0 && start + length > most ? start : most);
    }
    while (end < most) {
        const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(value[end])) ? 2 : 1;
        if (end + step > most) break;
        end += step;
    }
    return value.substr(0, end);
}

// The step of a settings write that a failed replacement stands for.
// Writes `text` over the file's bytes and cuts it to that length; on a failure, puts `old` back.
// Used for a file with more than one name, which a rename would split. 0 or the errno.
int RewriteInPlace(const std::string& path, const std::string& old, const std::string& text) {
    File file = File::OpenForWriting(path);
    if (!file.IsOpen()) return errno;
    if (file.WriteAllAt(text.data(), text.size(), 0) && file.Truncate(text.size()) && file.Sync())
        return 0;
    const int error = errno;
    // Best effort: the failure reported is the rewrite's, whether or not this succeeds.
    if (file.WriteAllAt(old.data(), old.size(), 0) && file.Truncate(old.size())) file.Sync();
    return error;
}

}  // namespace

IniFile::IniFile(const std::string& path) : path_(AbsolutePath(path)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    std::string text;
    FileStatus status;
    std::optional<std::string_view> value;
    if (ReadText(path_, text, status, true) == 0) value = ini::FindValue(text, section, key);
    return std::string(CutAtCharacter(value.value_or(fallback), kMaxRead, ini::EncodingOf(text)));
}

ini::TextEncoding IniFile::Encoding() const {
    std::string text;
    FileStatus status;
    if (ReadText(path_, text, status, true) != 0) return ini::TextEncoding::Cp932;
    return ini::EncodingOf(text);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const std::string value = ReadString(section, key, "");
    return ini::ParseInteger(value).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

IniWrite IniFile::WriteBool(std::string_view section, std::string_view key, bool value) const {
    return WriteString(section, key, value ? "1" : "0");
}

IniWrite IniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) const {
    const auto failed = [this](Step step, int error) { return IniWrite{step, error, path_}; };
    if (!ini::ValidName(section) || !ini::ValidName(key)) return failed(Step::Name, EINVAL);
    if (path_.empty()) return failed(Step::MakeFolder, ENOENT);  // no place for settings is known

    std::string target;  // the file a link leads to: that file is replaced, the link stays
    if (!FollowLinks(path_, target)) return failed(Step::ReadFile, errno);
    const std::string folder = FolderOf(target);
    if (!MakeFolders(folder, 0700)) return failed(Step::MakeFolder, errno);
    // Held until the new text is in place: another writer reads the file only after that.
    const FileLock lock = FileLock::AcquireCreating(target);
    if (!lock.IsHeld()) return failed(Step::Lock, errno);
    // Refused by its mode as a read-only PNG is, even where the folder would let it be replaced.
    if (!CanWrite(target)) return failed(Step::ReadOnly, errno);
    std::string old;
    FileStatus status;
    const int readError = ReadText(target, old, status, false);
    if (readError != 0) {
        IniWrite refused = failed(Step::ReadFile, readError);
        // A FIFO or a device in its place: the system's EINVAL would say nothing.
        refused.notRegularFile = StatusOf(target).exists && !IsRegularFile(target);
        if (refused.notRegularFile) refused.error = 0;
        return refused;
    }
    const std::string text = ini::SetValue(old, section, key, FirstLine(value));
    if (status.links > 1) {
        const int error = RewriteInPlace(target, old, text);
        if (error != 0) return failed(Step::Rewrite, error);
        return IniWrite{Step::None, 0, path_};
    }

    const ReplacementResult replaced =
        ReplaceWithContent(target, "." + NameOf(target) + "-", status, text);
    if (!replaced.Ok()) return failed(replaced.step, replaced.error);
    return IniWrite{Step::None, 0, path_};
}

}  // namespace platform
