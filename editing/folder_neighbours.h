// The PNG files beside an open one, for going through a folder of images: the next or the
// previous by name, in the order a file manager lists them (a run of digits compares as a number,
// so img2.png comes before img10.png).
#pragma once

#include <optional>
#include <string>
#include <vector>

// Whether `a` comes before `b` in that order; names equal in it compare by their bytes.
bool ComesBeforeByName(const std::string& a, const std::string& b);

// The names of the folder's PNG files (".png" in any case, regular files and links to them), in
// that order.
std::vector<std::string> PngNamesIn(const std::string& folder);

// The path of the PNG file `step` places after (+1) or before (-1) `path` in its folder, found
// also when `path` itself is gone; none at either end or when the folder cannot be read.
std::optional<std::string> NeighbourPng(const std::string& path, int step);
