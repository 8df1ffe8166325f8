#include "ui/text_fields.h"

#include <QChar>
#include <algorithm>

QString ShownText(const std::string& loaded, TextEncoding encoding) {
    return QString::fromStdU16String(EditableText(loaded, encoding));
}

bool FitsAField(const std::string& loaded) {
    return loaded.size() <= kLongestFieldText;
}

bool FitsTheMemo(const std::string& loaded) {
    return loaded.size() <= kLongestMemoText &&
           static_cast<std::size_t>(std::count(loaded.begin(), loaded.end(), '\n')) <=
               kMostMemoLines;
}
