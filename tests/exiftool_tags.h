// The tags exiftool prints with -j -t (JSON, each tag an object of its id, table, language and
// value).
#pragma once

#include <string>
#include <vector>

struct ExiftoolTag {
    std::string id, table, lang, val;
};

// Reads them from `json` into `tags`, or says in `error` why it cannot. exiftool prints a value
// that looks like a number bare, so a number is taken as the digits it printed (an integer, which
// it prints bare only without leading zeros, has no other form), and a text true or false, in any
// case, as the JSON literal it turns it into.
bool ReadExiftoolTags(const std::string& json, std::vector<ExiftoolTag>& tags, std::string& error);
