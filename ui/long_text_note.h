// The size a note of a text too long to edit names.
#pragma once

#include <QString>
#include <string_view>

// The size of a loaded text as the file stores it.
QString StoredSizeText(std::string_view loaded);
