// One slot handed to the writer.
#pragma once

#include <string>

struct STextData {
    bool Use = false;  // write this slot
    std::string Text;  // CR LF line ends, as the window holds them
};
