// The exit statuses of quillet-cli.
#pragma once

namespace cli {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;  // some file could not be shown or saved
constexpr int kExitUsage = 2;    // the command line itself is wrong

}  // namespace cli
