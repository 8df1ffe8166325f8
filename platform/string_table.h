// Texts of the string table by number, as the window and the command line show them.
#pragma once

#include "png/result_code.h"

namespace platform {

// The text with that number (UTF-8), or an empty text for a number the table lacks.
const char* LoadStr(int id);

// The number of the failure message for a result code of the loader or the writer.
int MessageIdForResult(int code);

}  // namespace platform
