// Why a text under another keyword cannot be set or written, in the window's words: the core
// decides (texts/keyword_rules.h, texts/other_text_writes.h); this only says it.
#pragma once

#include <QString>
#include <string>

struct OtherTextResult;
struct OtherTextWrites;

// Why `keyword` cannot be a keyword this list sets, or empty when it can.
QString KeywordProblem(const std::u16string& keyword);

// The message of a refused text: which keyword, and why.
QString TextRefusal(const OtherTextResult& result);

// What a save did to the texts besides writing them as they were, a line each: a text its
// chunk's kind could not hold written as a UTF-8 iTXt, a keyword's other chunks removed.
QString TextWriteNotes(const OtherTextWrites& writes);
