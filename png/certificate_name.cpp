/*
 * Walks a certificate's DER with a pair of pointers: Next reads one element and moves past it, and
 * Enter narrows the pair to that element's contents. CertificateSubjectName descends this way to
 * the subject, whose sets NameAttribute then searches. Nothing is copied until a value matches,
 * and an element that overruns its parent ends the walk.
 */
#include "png/certificate_name.h"

#include <cstring>

namespace {

constexpr std::uint8_t kSequence = 0x30;
constexpr std::uint8_t kSet = 0x31;
constexpr std::uint8_t kObjectId = 0x06;
constexpr std::uint8_t kVersionTag = 0xA0;  // [0] EXPLICIT
constexpr std::uint8_t kCommonName[] = {0x55, 0x04, 0x03};
constexpr std::uint8_t kOrganisation[] = {0x55, 0x04, 0x0A};

// One DER element: its tag, and where its contents lie.
struct Element {
    std::uint8_t tag = 0;
    const std::uint8_t* contents = nullptr;
    std::size_t length = 0;
};

// Reads the element at the front of [at, end), moving `at` past it.
bool Next(const std::uint8_t*& at, const std::uint8_t* end, Element& element) {
    if (end - at < 2) return false;
    element.tag = at[0];
    std::size_t length = at[1];
    const std::uint8_t* contents = at + 2;
    // A set top bit makes the low seven bits a count of big-endian length bytes: 82 01 0A gives
    // width 2 and length 0x010A, 266.
    if (length & 0x80) {
        const std::size_t width = length & 0x7F;
        // Width 0 would be the indefinite form, which DER forbids; the limit of four keeps the
        // shifts below within 32 bits.
        if (width == 0 || width > 4 || static_cast<std::size_t>(end - contents) < width)
            return false;
        length = 0;
        for (std::size_t index = 0; index < width; ++index) length = length << 8 | contents[index];
        contents += width;
    }
    // Compared with the bytes left, so a huge length never forms a pointer outside the data. `at`
    // moves only after this test.
    if (static_cast<std::size_t>(end - contents) < length) return false;
    element.contents = contents;
    element.length = length;
    at = contents + length;
    return true;
}

bool Enter(const Element& element, const std::uint8_t*& at, const std::uint8_t*& end) {
    at = element.contents;
    end = element.contents + element.length;
    return true;
}

bool IsOid(const Element& element, const std::uint8_t (&oid)[3]) {
    return element.tag == kObjectId && element.length == 3 &&
           std::memcmp(element.contents, oid, 3) == 0;
}

// The value of the attribute `oid` in a Name (a sequence of sets of type-value sequences).
std::string NameAttribute(const Element& name, const std::uint8_t (&oid)[3], std::size_t cap) {
    const std::uint8_t* at = nullptr;
    const std::uint8_t* end = nullptr;
    Enter(name, at, end);
    Element set;
    while (Next(at, end, set)) {
        if (set.tag != kSet) return {};
        const std::uint8_t* inner = set.contents;
        const std::uint8_t* innerEnd = set.contents + set.length;
        Element pair;
        while (Next(inner, innerEnd, pair)) {
            // Gives up on this set alone; the outer loop goes on with the next one.
            if (pair.tag != kSequence) break;
            const std::uint8_t* field = pair.contents;
            const std::uint8_t* fieldEnd = pair.contents + pair.length;
            Element type;
            Element value;
            if (!Next(field, fieldEnd, type) || !Next(field, fieldEnd, value)) continue;
            if (!IsOid(type, oid)) continue;
            return std::string(reinterpret_cast<const char*>(value.contents),
                               value.length < cap ? value.length : cap);
        }
    }
    return {};
}

}  // namespace

std::string CertificateSubjectName(const std::uint8_t* der, std::size_t size, std::size_t cap) {
    const std::uint8_t* at = der;
    const std::uint8_t* end = der + size;
    Element certificate;
    Element tbs;
    if (!Next(at, end, certificate) || certificate.tag != kSequence) return {};
    Enter(certificate, at, end);
    if (!Next(at, end, tbs) || tbs.tag != kSequence) return {};
    Enter(tbs, at, end);
    // version (optional), serial number, signature algorithm, issuer, validity, subject
    Element field;
    if (!Next(at, end, field)) return {};
    // The version is optional: without it, `field` already holds the serial number, and otherwise
    // one more read reaches it.
    if (field.tag == kVersionTag && !Next(at, end, field)) return {};
    // From the serial number, three reads pass the algorithm, issuer and validity, leaving the
    // subject next.
    for (int skipped = 0; skipped < 3; ++skipped)
        if (!Next(at, end, field)) return {};
    Element subject;
    if (!Next(at, end, subject) || subject.tag != kSequence) return {};
    std::string name = NameAttribute(subject, kOrganisation, cap);
    // An organisation that is present but empty falls back too.
    return name.empty() ? NameAttribute(subject, kCommonName, cap) : name;
}
