// What a drop from a file manager carries: the first local file of its URI list.
#pragma once

#include <optional>
#include <string>

class QMimeData;

// The bytes of the first local file as the URL holds them: a name need not be UTF-8, and
// decoding it to text would lose the bytes that are not.
std::optional<std::string> FirstLocalFile(const QMimeData* data);

bool HoldsLocalFile(const QMimeData* data);
