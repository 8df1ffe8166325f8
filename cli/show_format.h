// The two layouts of `show`, one block of output per file.
#pragma once

#include <string>
#include <vector>

#include "cli/output_pieces.h"
#include "editing/cquillet.h"
#include "texts/encoding_choice.h"
#include "texts/unread_copies.h"

namespace cli {

// Each takes the encoding the texts are decoded in.
//
// The summary line, then one line per non-empty text in slot order: keyword and text in two
// columns, continuation lines under the first; then the notes (a keyword also in other chunks,
// a text that looks like another encoding). `other` names what else the file holds
// (texts/other_contents.h), said in a line "  other: parameters, eXIf (GPS)" after the texts.
// `unread` says why a keyword that stands only in chunks that could not be read shows nothing
// (texts/unread_copies.h); without it the note says only that they cannot be read.
std::string FormatPlain(const std::string& file, const CQuillet& document,
                        const EncodingChoice& choice, const std::vector<std::u16string>& other,
                        const std::vector<UnreadCopy>& unread = {});
// The same into `out`, a line at a time.
void FormatPlain(const std::string& file, const CQuillet& document, const EncodingChoice& choice,
                 const std::vector<std::u16string>& other, OutputPieces& out,
                 const std::vector<UnreadCopy>& unread = {});

// One JSON object; `document` is read only when `result` is rcOK. "looksLike" maps each keyword
// whose text seems to be in another encoding to that encoding's name; it is there only when one
// does. "other" lists the names of `other`.
std::string FormatJson(const std::string& file, int result, const CQuillet& document,
                       const EncodingChoice& choice, const std::vector<std::u16string>& other);

// The same object without its closing brace, for a caller that adds fields.
std::string FormatJsonFields(const std::string& file, int result, const CQuillet& document,
                             const EncodingChoice& choice,
                             const std::vector<std::u16string>& other);
void FormatJsonFields(const std::string& file, int result, const CQuillet& document,
                      const EncodingChoice& choice, const std::vector<std::u16string>& other,
                      OutputPieces& out);

}  // namespace cli
