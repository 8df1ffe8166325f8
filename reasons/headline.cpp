#include "reasons/headline.h"

#include "png/keyword_table.h"
#include "res/string_ids.h"
#include "res/strings.h"

namespace {

// The string table's text with each %s filled in turn.
std::string Filled(int id, std::initializer_list<std::string> values) {
    std::string text = LoadStr(id);
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

std::string FramingHeadline(const FramingFault& fault) {
    const std::uint64_t size = fault.offset + fault.left;
    if (fault.endOfImage != 0 && fault.endOfImage <= fault.offset)
        return Filled(sidBytesAfterEnd,
                      {Number(size - fault.endOfImage), Number(fault.endOfImage)});
    switch (fault.kind) {
        case FramingFaultKind::OverLimit:
        case FramingFaultKind::Unreadable:
            return Filled(sidBadChunkLength, {Number(fault.offset)});
        case FramingFaultKind::ShortFile:
        case FramingFaultKind::ShortTail:
        case FramingFaultKind::PastEnd:
            return Filled(sidFileCutShort, {Number(size), Number(fault.offset)});
        case FramingFaultKind::None:
            break;
    }
    return LoadStr(sidUnknownError);
}

std::string CRCHeadline(const CRCFault& fault) {
    const std::string name =
        fault.slot < 0 ? "IHDR" : std::string("tEXt \"") + KeywordTable[fault.slot] + "\"";
    return Filled(sidBadChunkCRC, {Number(fault.offset), name});
}

}  // namespace

std::string LoadHeadline(const Outcome& outcome) {
    switch (outcome.found) {
        case Finding::Framing:
            return FramingHeadline(outcome.framing) + "\n" + LoadStr(sidListReadable);
        case Finding::BadCRC:
            return CRCHeadline(outcome.crc) + "\n" + LoadStr(sidListReadable);
        default:
            return LoadStr(MessageIdForResult(outcome.code));
    }
}

std::string SaveHeadline(const Outcome& outcome) {
    if (outcome.step == Step::ChangedSinceRead || outcome.step == Step::ChangedWhileSaving)
        return LoadStr(sidChangedByOther);
    return LoadStr(MessageIdForSaveResult(outcome.code));
}
