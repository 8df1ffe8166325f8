/*
 * Keeps a small English table beside the Japanese one, under the same ids, and offers it both by
 * number and as a range of rows. Where a headline in both tables has %s marks, they stand for the
 * same values in the same order: sidBadChunkCRC takes the byte position, then the chunk's name.
 */
#include "res/strings_en.h"

#include <iterator>

// The English of the headlines of failures (reasons/headline.h), which the command line prints
// without Qt. The window's own translation (translations/quillet_en.ts) holds the same words.
constexpr StringResource kEnglishHeadlines[] = {
    {sidNotPNG, "This is not a PNG file."},
    {sidBadCRC, "The CRC does not match.\nThe file may be damaged."},
    {sidNoMemory, "There is not enough memory."},
    {sidIOError, "An error occurred while reading or writing the file."},
    {sidUnknownError, "An unknown error occurred."},
    {sidChangedByOther,
     "Another program changed the file, so it was not saved.\nWith “Save As”, the edits can be "
     "saved under another name."},
    {sidFileCutShort,
     "The file is cut short (it ends at byte %s; the chunk from byte %s is incomplete)."},
    {sidBytesAfterEnd,
     "Extra data follows the end of the image (the IEND chunk): %s byte(s), from byte %s."},
    {sidBadChunkCRC, "At byte %s, the CRC of the %s chunk does not match. The file is damaged."},
    {sidBadChunkLength, "The length of the chunk at byte %s is wrong. The file is damaged."},
    {sidListReadable, "Its readable texts are listed by “quillet-cli show --all FILE”."},
    {sidListedReadable,
     "The texts that could be read are listed; no save writes to the file while it is damaged."},
};

const char* LoadEnglishStr(int id) {
    for (const StringResource& row : kEnglishHeadlines)
        if (row.id == id) return row.text;
    // Null tells a caller that there is no English for this number, which an empty text would
    // leave unclear.
    return nullptr;
}

const StringResource* EnglishHeadlinesBegin() {
    return std::begin(kEnglishHeadlines);
}

// Points one past the last row, so it ends a loop from EnglishHeadlinesBegin and must not be read
// through.
const StringResource* EnglishHeadlinesEnd() {
    return std::end(kEnglishHeadlines);
}
