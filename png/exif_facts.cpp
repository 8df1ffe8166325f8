/*
 * Picks a few entries out of TIFF data. ReadExifFacts wraps the bytes in one TiffBytes, whose
 * ReadOrder must run first because it sets the byte order that later numbers are read in.
 * ForEachEntry then walks the first directory, storing texts and remembering where the Exif and
 * GPS directories start; those two are walked afterwards. A value that cannot be read leaves its
 * text as it was, and the walk goes on.
 */
#include "png/exif_facts.h"

#include <optional>

namespace {

constexpr std::uint16_t kMake = 0x010F;
constexpr std::uint16_t kModel = 0x0110;
constexpr std::uint16_t kDateTime = 0x0132;
constexpr std::uint16_t kArtist = 0x013B;
constexpr std::uint16_t kExifDirectory = 0x8769;
constexpr std::uint16_t kGpsDirectory = 0x8825;
constexpr std::uint16_t kDateTimeOriginal = 0x9003;
constexpr std::uint16_t kGpsLatitude = 0x0002;
constexpr std::uint16_t kGpsLongitude = 0x0004;

constexpr std::uint16_t kTypeAscii = 2;
constexpr std::uint16_t kTypeLong = 4;
constexpr std::uint16_t kTypeIfd = 13;
constexpr std::size_t kEntrySize = 12;

// The data in the byte order its header names; every read says whether it lay inside.
class TiffBytes {
  public:
    TiffBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool ReadOrder() {
        // The header takes 8 bytes: the order mark, the number 42 and the first directory's
        // offset.
        if (size_ < 8) return false;
        if (data_[0] == 'I' && data_[1] == 'I') {
            little_ = true;
        } else if (!(data_[0] == 'M' && data_[1] == 'M')) {
            return false;
        }
        // Read only once little_ is set: 2A 00 after II and 00 2A after MM both give 42.
        std::uint16_t magic = 0;
        return U16(2, magic) && magic == 42;
    }

    bool Inside(std::uint64_t offset, std::uint64_t length) const {
        // The offset is tested first so that the subtraction cannot wrap. With 100 bytes, offset
        // 96 allows a length of 4 but not 5.
        return offset <= size_ && length <= size_ - offset;
    }
    bool U16(std::uint64_t offset, std::uint16_t& value) const {
        if (!Inside(offset, 2)) return false;
        const std::uint8_t* p = data_ + offset;
        value = little_ ? static_cast<std::uint16_t>(p[0] | p[1] << 8)
                        : static_cast<std::uint16_t>(p[0] << 8 | p[1]);
        return true;
    }
    bool U32(std::uint64_t offset, std::uint32_t& value) const {
        std::uint16_t first = 0;
        std::uint16_t second = 0;
        if (!U16(offset, first) || !U16(offset + 2, second)) return false;
        value =
            little_ ? (std::uint32_t{second} << 16 | first) : (std::uint32_t{first} << 16 | second);
        return true;
    }
    // Checks nothing itself: the caller must have passed the same range to Inside.
    const std::uint8_t* At(std::uint64_t offset) const { return data_ + offset; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool little_ = false;
};

struct Entry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::uint64_t valueAt = 0;  // where the value field lies (the value, or its offset)
};

// Calls `visit` for each entry of the directory at `offset` that lies inside the data. False when
// the directory's count does not.
template <typename Visit>
bool ForEachEntry(const TiffBytes& tiff, std::uint64_t offset, Visit&& visit) {
    std::uint16_t count = 0;
    if (!tiff.U16(offset, count)) return false;
    for (std::uint16_t index = 0; index < count; ++index) {
        // Entries follow the 2-byte count, 12 bytes apart: in a directory at 8, the entry of index
        // 2 starts at 8 + 2 + 24 = 34 and its value field at 42.
        const std::uint64_t at = offset + 2 + std::uint64_t{index} * kEntrySize;
        Entry entry;
        if (!tiff.U16(at, entry.tag) || !tiff.U16(at + 2, entry.type) ||
            !tiff.U32(at + 4, entry.count))
            return true;  // the entries before it stand
        entry.valueAt = at + 8;
        visit(entry);
    }
    return true;
}

// An ASCII entry's text up to its first NUL, or none where it does not lie inside the data.
std::optional<std::string> AsciiValue(const TiffBytes& tiff, const Entry& entry) {
    if (entry.type != kTypeAscii) return std::nullopt;
    std::uint64_t at = entry.valueAt;
    // Up to 4 bytes stand in the value field itself; a longer text leaves its offset there,
    // counted from the start of the data.
    if (entry.count > 4) {
        std::uint32_t offset = 0;
        if (!tiff.U32(entry.valueAt, offset)) return std::nullopt;
        at = offset;
    }
    // The whole stated count must fit, even though the loop may stop earlier at a NUL or at
    // kMaxExifText.
    if (!tiff.Inside(at, entry.count)) return std::nullopt;
    std::string text;
    for (std::uint32_t index = 0; index < entry.count && text.size() < kMaxExifText; ++index) {
        const char c = static_cast<char>(*tiff.At(at + index));
        if (c == '\0') break;
        text += c;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();  // padding some cameras add
    return text;
}

// Where the directory an entry points to starts, or none.
std::optional<std::uint32_t> DirectoryValue(const TiffBytes& tiff, const Entry& entry) {
    // A directory is given by exactly one 32-bit offset, which always fits the value field.
    if ((entry.type != kTypeLong && entry.type != kTypeIfd) || entry.count != 1)
        return std::nullopt;
    std::uint32_t offset = 0;
    if (!tiff.U32(entry.valueAt, offset)) return std::nullopt;
    return offset;
}

// Leaves the field alone when the value cannot be read. Of repeated entries the last readable one
// wins, even if its text is empty.
void SetText(const TiffBytes& tiff, const Entry& entry, std::string& field) {
    if (std::optional<std::string> text = AsciiValue(tiff, entry)) field = std::move(*text);
}

}  // namespace

ExifFacts ReadExifFacts(const std::uint8_t* data, std::size_t size) {
    ExifFacts facts;
    TiffBytes tiff(data, size);
    std::uint32_t first = 0;
    if (!tiff.ReadOrder() || !tiff.U32(4, first)) return facts;
    // Kept until the first directory is done, so the order of its entries does not matter.
    std::optional<std::uint32_t> exifDirectory;
    std::optional<std::uint32_t> gpsDirectory;
    std::string changed;
    facts.readable = ForEachEntry(tiff, first, [&](const Entry& entry) {
        if (entry.tag == kMake) SetText(tiff, entry, facts.make);
        if (entry.tag == kModel) SetText(tiff, entry, facts.model);
        if (entry.tag == kDateTime) SetText(tiff, entry, changed);
        if (entry.tag == kArtist) SetText(tiff, entry, facts.artist);
        if (entry.tag == kExifDirectory) exifDirectory = DirectoryValue(tiff, entry);
        if (entry.tag == kGpsDirectory) gpsDirectory = DirectoryValue(tiff, entry);
    });
    if (!facts.readable) return facts;
    // The result is not needed: a directory outside the data just adds no facts, and readable
    // stays true.
    if (exifDirectory)
        ForEachEntry(tiff, *exifDirectory, [&](const Entry& entry) {
            if (entry.tag == kDateTimeOriginal) SetText(tiff, entry, facts.date);
        });
    // Decided only after the Exif directory, so DateTimeOriginal takes precedence over DateTime
    // wherever either stands.
    if (facts.date.empty()) facts.date = std::move(changed);
    if (gpsDirectory)
        ForEachEntry(tiff, *gpsDirectory, [&](const Entry& entry) {
            // The presence of the tag is enough; the coordinates are not read.
            if (entry.tag == kGpsLatitude || entry.tag == kGpsLongitude) facts.gps = true;
        });
    return facts;
}
