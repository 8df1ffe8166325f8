/*
 * Decodes loaded bytes for a control and tells by size whether they can be edited.
 */
#include "ui/text_fields.h"

#include <QChar>
#include <algorithm>

QString ShownText(std::string_view loaded, TextEncoding encoding) {
    return QString::fromStdU16String(EditableText(loaded, encoding));
}

bool FitsAField(std::string_view loaded) {
    return loaded.size() <= kLongestFieldText;
}

// Counts line feeds: exactly 20000 still fit, 20001 do not.
bool FitsTheMemo(std::string_view loaded) {
    return loaded.size() <= kLongestMemoText &&
           static_cast<std::size_t>(std::count(loaded.begin(), loaded.end(), '\n')) <=
               kMostMemoLines;
}
