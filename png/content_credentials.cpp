#include "png/content_credentials.h"

#include <cstring>
#include <string>

#include "png/bytes.h"
#include "png/cbor.h"
#include "png/certificate_name.h"

namespace {

// One box of a JUMBF box list: its type and contents.
struct Box {
    const std::uint8_t* type = nullptr;
    const std::uint8_t* contents = nullptr;
    std::size_t length = 0;

    bool Is(const char* fourCC) const { return std::memcmp(type, fourCC, 4) == 0; }
};

// The boxes of a list, one after the other (ISO/IEC 14496-12 framing: a 32-bit size with the
// header, 1 for a 64-bit size after the type, 0 for "to the end").
class Boxes {
  public:
    Boxes(const std::uint8_t* data, std::size_t size) : at_(data), left_(size) {}
    explicit Boxes(const Box& box) : Boxes(box.contents, box.length) {}

    bool Next(Box& box) {
        if (left_ < 8) return false;
        std::uint64_t size = ReadU32BE(at_);
        std::size_t header = 8;
        if (size == 1) {
            if (left_ < 16) return false;
            size = std::uint64_t{ReadU32BE(at_ + 8)} << 32 | ReadU32BE(at_ + 12);
            header = 16;
        } else if (size == 0) {
            size = left_;
        }
        if (size < header || size > left_) return false;
        box.type = at_ + 4;
        box.contents = at_ + header;
        box.length = static_cast<std::size_t>(size) - header;
        at_ += size;
        left_ -= static_cast<std::size_t>(size);
        return true;
    }

  private:
    const std::uint8_t* at_;
    std::size_t left_;
};

constexpr std::size_t kUuidSize = 16;
constexpr std::uint8_t kLabelPresent = 0x02;

// The label of a superbox's description box (its first box), or empty.
std::string LabelOf(const Box& superbox) {
    Boxes boxes(superbox);
    Box description;
    if (!boxes.Next(description) || !description.Is("jumd")) return {};
    if (description.length < kUuidSize + 1) return {};
    if ((description.contents[kUuidSize] & kLabelPresent) == 0) return {};
    const std::uint8_t* label = description.contents + kUuidSize + 1;
    const std::size_t room = description.length - kUuidSize - 1;
    const void* nul = std::memchr(label, 0, room);
    if (nul == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(label),
                       static_cast<const std::uint8_t*>(nul) - label);
}

// The superbox within `parent` whose label starts with `prefix`.
bool FindLabelled(const Box& parent, const std::string& prefix, Box& found) {
    Boxes boxes(parent);
    Box box;
    while (boxes.Next(box))
        if (box.Is("jumb") && LabelOf(box).compare(0, prefix.size(), prefix) == 0) {
            found = box;
            return true;
        }
    return false;
}

// The contents of a superbox's 'cbor' box.
bool CborOf(const Box& superbox, cbor::Span& span) {
    Boxes boxes(superbox);
    Box box;
    while (boxes.Next(box))
        if (box.Is("cbor")) {
            span = {box.contents, box.length};
            return true;
        }
    return false;
}

// The claim's generator: claim_generator, else the name of the first claim_generator_info.
std::string ClaimGenerator(const cbor::Span& claim) {
    std::string text;
    if (cbor::Reader reader(claim);
        reader.FindKey("claim_generator") && reader.Text(text, kMaxCredentialText))
        return text;
    cbor::Reader reader(claim);
    if (reader.FindKey("claim_generator_info") && reader.EnterArray() && reader.FindKey("name") &&
        reader.Text(text, kMaxCredentialText))
        return text;
    return {};
}

// The first certificate of the x5chain header (label 33; "x5chain" in older manifests).
bool FirstCertificate(const cbor::Span& header, cbor::Span& certificate) {
    for (int form = 0; form < 2; ++form) {
        cbor::Reader reader(header);
        const bool found = form == 0 ? reader.FindKey(std::int64_t{33}) : reader.FindKey("x5chain");
        if (!found) continue;
        cbor::Reader single = reader;
        if (single.Bytes(certificate)) return true;
        return reader.EnterArray() && reader.Bytes(certificate);
    }
    return false;
}

// Who signed: COSE_Sign1 is [protected header (a map in a byte string), unprotected map, ...].
std::string Signer(const cbor::Span& signature) {
    cbor::Reader reader(signature);
    cbor::Span protectedHeader;
    if (!reader.EnterArray() || !reader.Bytes(protectedHeader)) return {};
    cbor::Span certificate;
    if (!FirstCertificate(protectedHeader, certificate)) {
        // the unprotected header follows as the array's next item
        const std::uint8_t* rest = protectedHeader.data + protectedHeader.size;
        const std::size_t left = static_cast<std::size_t>(signature.data + signature.size - rest);
        if (!FirstCertificate({rest, left}, certificate)) return {};
    }
    return CertificateSubjectName(certificate.data, certificate.size, kMaxCredentialText);
}

}  // namespace

CredentialFacts ReadCredentialFacts(const std::uint8_t* data, std::size_t size) {
    CredentialFacts facts;
    Boxes top(data, size);
    Box store;
    if (!top.Next(store) || !store.Is("jumb") || LabelOf(store) != "c2pa") return facts;
    facts.manifestStore = true;
    Boxes manifests(store);
    Box box;
    Box active;
    manifests.Next(box);  // the description
    while (manifests.Next(box))
        if (box.Is("jumb")) {
            active = box;
            ++facts.manifests;
        }
    if (facts.manifests == 0) return facts;
    Box claim;
    cbor::Span span;
    if (FindLabelled(active, "c2pa.claim", claim) && CborOf(claim, span))
        facts.claimGenerator = ClaimGenerator(span);
    Box signature;
    if (FindLabelled(active, "c2pa.signature", signature) && CborOf(signature, span))
        facts.signer = Signer(span);
    return facts;
}
