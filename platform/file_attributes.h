// Extended attributes (access lists among them) that a replacement file takes over from the
// file it stands in for.
#pragma once

#include <string>

namespace platform {

class File;

// Gives `to` exactly the extended attributes of the file at `from` (access lists included:
// they are attributes too): each copied, and any other that `to` has (an access list inherited
// from its folder) removed. False, with errno set and the attribute's name in `failed`, when
// one cannot be read or set; a file system without extended attributes copies nothing.
bool CopyAttributes(const std::string& from, File& to, std::string& failed);

}  // namespace platform
