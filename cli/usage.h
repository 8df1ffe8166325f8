// The help text of quillet-cli.
#pragma once

#include <string>

namespace cli {

// The full help, for --help.
std::string UsageText();

// The first lines of the help, shown after a usage error.
std::string Synopsis();

}  // namespace cli
