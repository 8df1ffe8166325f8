// The readers of the metadata chunks on arbitrary bytes: the Exif facts, the content credentials
// (JUMBF boxes, CBOR, a certificate's DER), a tIME chunk's time, and their wording. Beyond
// surviving, each text they return stays under its cap, and a time said valid is in range.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "png/content_credentials.h"
#include "png/exif_facts.h"
#include "png/metadata_chunks.h"
#include "reasons/metadata_text.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_metadata: %s\n", what);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MetadataChunk chunk;
    chunk.role = ChunkRole::Metadata;
    chunk.length = static_cast<std::uint32_t>(size);
    chunk.exif = ReadExifFacts(data, size);
    for (const std::string* text :
         {&chunk.exif.make, &chunk.exif.model, &chunk.exif.date, &chunk.exif.artist})
        if (text->size() > kMaxExifText) Fail("an Exif text past its cap");
    chunk.credentials = ReadCredentialFacts(data, size);
    if (chunk.credentials.claimGenerator.size() > kMaxCredentialText ||
        chunk.credentials.signer.size() > kMaxCredentialText)
        Fail("a credentials text past its cap");
    if (!chunk.credentials.manifestStore &&
        (chunk.credentials.manifests > 0 || !chunk.credentials.signer.empty()))
        Fail("facts of a manifest store that is none");
    chunk.time = ReadChunkTime(data, static_cast<std::uint32_t>(size));
    if (chunk.time.valid && (chunk.time.month < 1 || chunk.time.month > 12)) Fail("bad month");
    for (const char* type : {"eXIf", "tIME", "caBX"}) {
        chunk.type = type;
        DescribeMetadataChunk(chunk, Language::English);
        DescribeMetadataChunk(chunk, Language::Japanese);
    }
    return 0;
}
