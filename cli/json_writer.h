// JSON string literals for the --json output.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// `utf8` as a quoted JSON string: quote and backslash escaped, control characters as \n, \r,
// \t or \u00XX (DEL and the C1 controls U+0080-U+009F too, which some terminals obey). The
// text must already be valid UTF-8; other characters pass unchanged.
std::string JsonString(std::string_view utf8);

// The same, appended to `out`.
void AppendJsonString(std::string_view utf8, std::string& out);

// What stands between the quotes, appended to `out`: a long text is written a piece at a time
// (pieces split where no character or escape is cut, such as after a line feed).
void AppendJsonStringBody(std::string_view utf8, std::string& out);

// The fewest bytes the body of `bytes` takes as JSON (each byte at least one, a control
// character or a quote or backslash at least two), so that an output is made room for once.
std::size_t JsonSizeAtLeast(std::string_view bytes);

}  // namespace cli
