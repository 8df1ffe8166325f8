// The complete copy of a file's old content that stays on disk while the file is rewritten in
// place (a file with several names cannot be replaced by a rename). A run killed during the
// rewrite leaves the file torn and this copy as the only whole one, so the copy is named after
// the file it belongs to (".QLT<pid>-copy<inode>-XXXXXX" beside it) and removed only once that
// file is known whole again. Nothing here writes the torn file: which content to keep is the
// person's call, and every command that meets a torn file or its copy names the copy.
#pragma once

#include <string>
#include <vector>

#include "platform/file_status.h"

// ".QLT<pid>-copy<inode>-" for the copy of the file `of` describes.
std::string SafetyCopyPrefix(const platform::FileStatus& of);

// A copy left by a rewrite that did not finish, kept because its file is not known whole.
struct KeptCopy {
    std::string file;  // the file it belongs to, or empty when no name in its folder leads to it
    std::string copy;
};

// The copy left in the folder of `path` for the file there, or empty: asked once the file
// failed to load, to say where its whole content is.
std::string FindSafetyCopy(const std::string& path);

// For a file with more than one name and no copy beside `path`: its inode, which a copy left
// beside another of its names bears, or 0. Those names are not looked for: any folder may hold
// one, and only the inode ties them to the file.
std::uint64_t InodeOfCopyElsewhere(const std::string& path);

// Whether the file holds a whole PNG: its bytes are the copy's (the rewrite never began or was
// undone), or every chunk lies inside it with a matching CRC and the last is IEND. A rewrite
// cut short leaves a mix of new and old bytes that fails one of these.
bool IsKnownWhole(const std::string& file, const std::string& copy);

// For the copy `name` in `folder` of a process that no longer runs: removes it when its file is
// known whole, else keeps it and adds it to `kept`.
void SettleSafetyCopy(const std::string& folder, const std::string& name, std::uint64_t inode,
                      std::vector<KeptCopy>& kept);
