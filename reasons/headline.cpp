/*
 * Builds the message for a failed load or save from templates in the string table. LoadHeadline
 * goes by what was found: a framing fault or a wrong CRC gets its place in the file and a second
 * line of advice, anything else the message of its result code. SaveHeadline looks at the step
 * before the code. Text chooses the language for them all.
 */
#include "reasons/headline.h"

#include "png/keyword_table.h"
#include "res/string_ids.h"
#include "res/strings.h"
#include "res/strings_en.h"

namespace {

// The string table's text in `language`; Japanese where the English table has none.
std::string Text(int id, Language language) {
    const char* english = language == Language::English ? LoadEnglishStr(id) : nullptr;
    return english != nullptr ? english : LoadStr(id);
}

// The text with each %s filled in turn.
std::string Filled(int id, Language language, std::initializer_list<std::string> values) {
    std::string text = Text(id, language);
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        // Going on behind the inserted value keeps a "%s" inside it from being taken for the next
        // place to fill.
        from = at + value.size();
    }
    return text;
}

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

std::string FramingHeadline(const FramingFault& fault, Language language) {
    // The walk stopped at `offset` with `left` bytes to go: 1000 and 24 make a file of 1024 bytes.
    const std::uint64_t size = fault.offset + fault.left;
    // The image ended before the fault, so the trouble is what follows it, whatever the kind. With
    // the end at 900 in that file, 124 bytes follow byte 900.
    if (fault.endOfImage != 0 && fault.endOfImage <= fault.offset)
        return Filled(sidBytesAfterEnd, language,
                      {Number(size - fault.endOfImage), Number(fault.endOfImage)});
    switch (fault.kind) {
        case FramingFaultKind::OverLimit:
        case FramingFaultKind::Unreadable:
            return Filled(sidBadChunkLength, language, {Number(fault.offset)});
        case FramingFaultKind::ShortFile:
        case FramingFaultKind::ShortTail:
        case FramingFaultKind::PastEnd:
            return Filled(sidFileCutShort, language, {Number(size), Number(fault.offset)});
        case FramingFaultKind::None:
            break;
    }
    return Text(sidUnknownError, language);
}

std::string CRCHeadline(const CRCFault& fault, Language language) {
    // A negative slot means IHDR and must be sorted out before it could index KeywordTable.
    const std::string name =
        fault.slot < 0 ? "IHDR" : std::string("tEXt \"") + KeywordTable[fault.slot] + "\"";
    return Filled(sidBadChunkCRC, language, {Number(fault.offset), name});
}

}  // namespace

std::string LoadHeadline(const Outcome& outcome, Language language, bool textsListed) {
    const std::string advice = Text(textsListed ? sidListedReadable : sidListReadable, language);
    switch (outcome.found) {
        case Finding::Framing:
            return FramingHeadline(outcome.framing, language) + "\n" + advice;
        case Finding::BadCRC:
            return CRCHeadline(outcome.crc, language) + "\n" + advice;
        default:
            return Text(MessageIdForResult(outcome.code), language);
    }
}

std::string SaveHeadline(const Outcome& outcome, Language language) {
    if (outcome.step == Step::ChangedSinceRead || outcome.step == Step::ChangedWhileSaving)
        return Text(sidChangedByOther, language);
    return Text(MessageIdForSaveResult(outcome.code), language);
}
