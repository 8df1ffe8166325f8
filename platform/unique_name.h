// Fresh names for new files: a base (folder and prefix) followed by six random letters or
// digits, the way mkstemp names its files.
#pragma once

#include <functional>
#include <string>

#include "platform/file_faults.h"

namespace platform {

// Tries fresh names BASEXXXXXX until `place` succeeds on one; `place` fails with errno EEXIST
// for a name that is taken, and the next is tried. The name placed, or empty when the fault hook
// refuses `op`, `place` fails for another reason, or a hundred names were all taken.
std::string PlaceAtUniqueName(FileOp op, const std::string& base,
                              const std::function<bool(const std::string&)>& place);

}  // namespace platform
