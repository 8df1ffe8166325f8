/*
 * Assembles binary test data by joining strings from the inside out: an inner block is made before
 * the one around it, whose header needs its size. Exif directories come from Tiff, which holds the
 * byte order and computes offsets from the place a directory is given, so each must be made for
 * where it will stand. JUMBF boxes, CBOR items and DER elements nest through their calls instead
 * and hold sizes but no offsets. SharingTrialFile puts such blocks into the chunks of one PNG.
 */
#include "metadata_builder.h"

#include "png_builder.h"

namespace {

// The value's bytes must already be in the directory's byte order, since Directory copies them
// unchanged. The count is in units of the type: three RATIONALs take 24 bytes and count 3.
struct TiffEntry {
    std::uint16_t tag;
    std::uint16_t type;  // 2 ASCII, 4 LONG, 5 RATIONAL
    std::string value;   // ASCII text with its NUL; or the bytes of the value
    std::uint32_t count;
};

class Tiff {
  public:
    explicit Tiff(bool little) : little_(little) {}
    std::string U16(std::uint16_t v) const {
        return little_ ? std::string{char(v & 0xFF), char(v >> 8)}
                       : std::string{char(v >> 8), char(v & 0xFF)};
    }
    std::string U32(std::uint32_t v) const {
        return little_ ? U16(v & 0xFFFF) + U16(v >> 16) : U16(v >> 16) + U16(v & 0xFFFF);
    }
    // A directory at `at`, its values after it; `pointers` are patched to point past `at`.
    std::string Directory(std::uint32_t at, const std::vector<TiffEntry>& entries) const {
        std::string head = U16(static_cast<std::uint16_t>(entries.size()));
        std::string values;
        // The entry count takes 2 bytes, each entry 12 and the offset of the next directory 4. One
        // entry in a directory at 8 puts the first value at 8 + 2 + 12 + 4 = 26.
        const std::uint32_t valuesAt = at + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
        for (const TiffEntry& entry : entries) {
            head += U16(entry.tag) + U16(entry.type) + U32(entry.count);
            // Up to four bytes stand in the entry itself, padded with NULs; a longer value leaves
            // its offset there. "N" with its NUL stays inside, "Canon" with its NUL is six bytes
            // and goes after the entries.
            if (entry.value.size() <= 4) {
                head += entry.value + std::string(4 - entry.value.size(), '\0');
            } else {
                head += U32(valuesAt + static_cast<std::uint32_t>(values.size()));
                values += entry.value;
            }
        }
        return head + U32(0) + values;
    }

  private:
    bool little_;
};

TiffEntry Ascii(std::uint16_t tag, const std::string& text) {
    return {tag, 2, text + '\0', static_cast<std::uint32_t>(text.size() + 1)};
}

}  // namespace

std::string ExifData(const ExifFields& f) {
    const Tiff tiff(f.littleEndian);
    std::string out = (f.littleEndian ? "II" : "MM") + tiff.U16(42) + tiff.U32(8);
    // IFD0 at 8, then the Exif and GPS directories after it.
    std::vector<TiffEntry> first;
    if (!f.make.empty()) first.push_back(Ascii(0x010F, f.make));
    if (!f.model.empty()) first.push_back(Ascii(0x0110, f.model));
    if (!f.dateTime.empty()) first.push_back(Ascii(0x0132, f.dateTime));
    if (!f.artist.empty()) first.push_back(Ascii(0x013B, f.artist));
    const bool exif = !f.dateTimeOriginal.empty();
    const std::size_t pointers = (exif ? 1 : 0) + (f.gps ? 1 : 0);
    // The size of IFD0 is known once its entries are: pointers follow it.
    std::string sized = tiff.Directory(8, first);
    // A pointer adds a 12-byte entry and no value, as its LONG fits inside. With just the make
    // "Canon" and GPS, 24 bytes become 36, so the GPS directory starts at 8 + 36 = 44.
    const std::uint32_t firstSize = static_cast<std::uint32_t>(sized.size() + 12 * pointers);
    std::uint32_t next = 8 + firstSize;
    std::string later;
    if (exif) {
        const std::string directory = tiff.Directory(next, {Ascii(0x9003, f.dateTimeOriginal)});
        first.push_back({0x8769, 4, tiff.U32(next), 1});
        next += static_cast<std::uint32_t>(directory.size());
        later += directory;
    }
    if (f.gps) {
        const std::string rational =
            tiff.U32(35) + tiff.U32(1) + tiff.U32(0) + tiff.U32(1) + tiff.U32(0) + tiff.U32(1);
        const std::string directory = tiff.Directory(next, {{0x0001, 2, std::string("N\0", 2), 2},
                                                            {0x0002, 5, rational, 3},
                                                            {0x0003, 2, std::string("E\0", 2), 2},
                                                            {0x0004, 5, rational, 3}});
        first.push_back({0x8825, 4, tiff.U32(next), 1});
        later += directory;
    }
    // IFD0 is made again, not taken from `sized`: each pointer entry moves the values, and so
    // their offsets, 12 bytes further.
    return out + tiff.Directory(8, first) + later;
}

namespace {

std::string U32BE(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
}

}  // namespace

std::string Box(const std::string& type, const std::string& contents) {
    // The length counts its own four bytes and the type's four, so three bytes of contents give
    // 11.
    return U32BE(static_cast<std::uint32_t>(8 + contents.size())) + type + contents;
}

// `uuidTag` must be four bytes for the UUID to come to 16. The constant tail is built with an
// explicit length because it starts with a NUL.
std::string Superbox(const std::string& uuidTag, const std::string& label,
                     const std::vector<std::string>& children) {
    // The C2PA UUIDs: four letters, then 0011-0010-8000-00AA00389B71.
    const std::string uuid =
        uuidTag + std::string("\x00\x11\x00\x10\x80\x00\x00\xAA\x00\x38\x9B\x71", 12);
    std::string contents = Box("jumd", uuid + '\x03' + label + '\0');
    for (const std::string& child : children) contents += child;
    return Box("jumb", contents);
}

std::string ManifestStore(const std::string& claim, const std::string& signature) {
    std::vector<std::string> parts = {Superbox("c2as", "c2pa.assertions", {})};
    if (!claim.empty()) parts.push_back(Superbox("c2cl", "c2pa.claim", {Box("cbor", claim)}));
    if (!signature.empty())
        parts.push_back(Superbox("c2cs", "c2pa.signature", {Box("cbor", signature)}));
    return Superbox("c2pa", "c2pa", {Superbox("c2ma", "urn:uuid:0", parts)});
}

namespace cbor_out {
namespace {
// The major type fills the top three bits; the low five hold a value below 24, or 24, 25 or 26 for
// one, two or four bytes that follow. Text of 15 bytes starts with 6F, and the number 33 becomes
// 18 21.
std::string Head(int major, std::uint64_t value) {
    const char m = static_cast<char>(major << 5);
    if (value < 24) return std::string(1, static_cast<char>(m | value));
    if (value < 256) return std::string{char(m | 24), char(value)};
    if (value < 65536) return std::string{char(m | 25), char(value >> 8), char(value & 0xFF)};
    return std::string(1, char(m | 26)) + U32BE(static_cast<std::uint32_t>(value));
}
}  // namespace
std::string Text(const std::string& text) {
    return Head(3, text.size()) + text;
}
std::string Bytes(const std::string& bytes) {
    return Head(2, bytes.size()) + bytes;
}
std::string Map(std::size_t entries) {
    return Head(5, entries);
}
std::string Array(std::size_t items) {
    return Head(4, items);
}
std::string Uint(std::uint64_t value) {
    return Head(0, value);
}
}  // namespace cbor_out

namespace {

std::string Der(std::uint8_t tag, const std::string& contents) {
    std::string out(1, static_cast<char>(tag));
    // Below 128 the length is a single byte. From there on 82 announces two length bytes, so 300
    // is written 82 01 2C and contents must stay below 65536.
    if (contents.size() < 128) {
        out += static_cast<char>(contents.size());
    } else {
        out += '\x82';
        out += static_cast<char>(contents.size() >> 8);
        out += static_cast<char>(contents.size() & 0xFF);
    }
    return out + contents;
}

std::string Attribute(char oidLast, const std::string& value) {
    return Der(0x31, Der(0x30, Der(0x06, std::string("\x55\x04", 2) + oidLast) + Der(0x0C, value)));
}

}  // namespace

std::string Certificate(const std::string& o, const std::string& cn) {
    std::string subject;
    if (!cn.empty()) subject += Attribute('\x03', cn);
    if (!o.empty()) subject += Attribute('\x0A', o);
    const std::string algorithm = Der(0x30, Der(0x06, "\x2A\x86\x48"));
    // The issuer has a common name of its own, so a reader that takes the first name it meets
    // returns "Issuer CA" and not the subject's.
    const std::string tbs = Der(0xA0, Der(0x02, "\x02")) + Der(0x02, "\x01") + algorithm +
                            Der(0x30, Attribute('\x03', "Issuer CA")) +
                            Der(0x30, Der(0x17, "240101000000Z")) + Der(0x30, subject);
    return Der(0x30, Der(0x30, tbs) + algorithm + Der(0x03, std::string("\x00\x01", 2)));
}

std::string SharingTrialFile(const std::vector<std::pair<std::string, std::string>>& texts) {
    using namespace cbor_out;
    using namespace std::string_literals;
    PngBuilder png;
    // The s suffix keeps the NULs: as a plain literal this data would end before its first byte.
    png.IHDR().Chunk("gAMA", "\x00\x00\xB1\x8F"s);
    for (const auto& [keyword, text] : texts) png.Text(keyword, text);
    return png
        .Chunk("eXIf", ExifData({false, "Canon", "Canon EOS R5", "", "2024:01:02 10:00:00",
                                 "Jane Doe", true}))
        .Chunk("tIME", "\x07\xE8\x09\x19\x08\x1D\x07"s)
        .Chunk("caBX", ManifestStore(Map(1) + Text("claim_generator") + Text("Gen/2"), ""))
        .Chunk("prVt", "private")
        .Chunk("pHYs", "\x00\x00\x0B\x13\x00\x00\x0B\x13\x01"s)
        .IDAT()
        .IEND()
        .Bytes();
}
