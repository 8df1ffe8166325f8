// A file name's bytes as a person reads them. The name itself is never changed: the file is still
// opened and saved by its bytes; this is only what the title and the status line show.
#pragma once

#include <string>
#include <string_view>

// UTF-8. Each part between slashes that is UTF-8 stays as it is; one that is not but reads whole
// as code page 932 (a name unpacked from a zip made on Japanese Windows) is shown as that; any
// other shows the bytes that are not UTF-8 as \xNN. The bidirectional formatting characters
// (platform::utf8::IsBidiControl) show as the \xNN of their bytes, and a backslash that would
// read as such an escape (x and two hex digits follow it) as \x5C: each shown name is one name.
std::string ShownFileName(std::string_view bytes);
