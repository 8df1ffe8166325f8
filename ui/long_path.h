// A path with each component spelled as it stands on disk.
#pragma once

#include <string>

// Makes a relative path absolute (from the current directory), then walks it from the root:
// each component that exists is kept in its on-disk spelling (on a file system that ignores
// case, "PHOTO.PNG" comes back as the "Photo.png" stored there). The first component that
// does not exist ends the walk; it and the rest come back as given.
std::string GetLongPath(const std::string& path);
