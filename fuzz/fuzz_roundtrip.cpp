// SavePNG on arbitrary files with arbitrary slot texts, judged against a model built with the
// independent chunk reader: the saved file must be the source with its managed tEXt chunks
// dropped and the used slots written after every IHDR, and must read back to the same texts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "data/cquillet.h"
#include "fuzz_input.h"
#include "raw_png.h"
#include "scratch_dir.h"

namespace {

using rawpng::RawChunk;

[[noreturn]] void Fail(const char* what, long detail = -1) {
    std::fprintf(stderr, "fuzz_roundtrip: %s (%ld)\n", what, detail);
    __builtin_trap();
}

bool IsSlotWritten(const STextData& record) {
    return record.Use && !record.Text.empty();
}

// What a slot's text looks like once stored: each CR that stands before an LF is dropped.
std::string StoredText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

std::string ExpectedFile(std::string_view source, const std::vector<RawChunk>& chunks,
                         const TextRecords& records) {
    std::string out(source.substr(0, rawpng::kSignature.size()));
    for (const RawChunk& chunk : chunks) {
        if (rawpng::ManagedSlot(chunk) >= 0) continue;
        out += chunk.whole;
        if (chunk.type != "IHDR") continue;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!IsSlotWritten(records[slot])) continue;
            const std::string data =
                std::string(rawpng::kKeywords[slot]) + '\0' + StoredText(records[slot].Text);
            out += rawpng::MakeChunk("tEXt", data);
        }
    }
    return out;
}

// The code Parse owes the saved file. Only IHDR can carry a bad CRC: the managed chunks in it
// are the freshly written ones and no other chunk's CRC is looked at.
int ExpectedParseCode(std::string_view saved, const std::vector<RawChunk>& chunks) {
    if (saved.size() < 32 || saved.substr(0, 8) != rawpng::kSignature) return rcNotPNG;
    for (const RawChunk& chunk : chunks)
        if (chunk.type == "IHDR" && chunk.storedCRC != rawpng::ChunkCRC(chunk.type, chunk.data))
            return rcBadCRC;
    return rcOK;
}

bool HasIHDR(const std::vector<RawChunk>& chunks) {
    for (const RawChunk& chunk : chunks)
        if (chunk.type == "IHDR") return true;
    return false;
}

void CheckReadBack(const std::string& saved, const std::string& path, const TextRecords& records,
                   const std::vector<RawChunk>& chunks) {
    const int expected = ExpectedParseCode(saved, chunks);
    const bool written = HasIHDR(chunks);
    for (const int convert : {0, 1}) {
        CPNGText png;
        const int result =
            png.Parse(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size(), convert);
        if (result != expected) Fail("saved file parses with an unexpected code", result);
        if (result != rcOK) continue;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const std::string* text = png.GetText(slot);
            if (!written || !IsSlotWritten(records[slot])) {
                if (text != nullptr) Fail("slot not written reads back a text", slot);
                continue;
            }
            const std::string stored = StoredText(records[slot].Text);
            if (text == nullptr || *text != (convert == 1 ? rawpng::WithCRs(stored) : stored))
                Fail("text does not read back", slot);
        }
    }
    CQuillet document;
    if (document.LoadPNG(path) != expected) Fail("LoadPNG disagrees with Parse");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDir dir;
    const FuzzInput input = SplitFuzzInput(data, size);
    const std::string source = dir.File("source.png");
    const std::string target = dir.File("target.png");
    if (!WriteFile(source, input.file)) Fail("cannot write the source file");

    std::vector<RawChunk> chunks;
    const bool framed = rawpng::SplitChunks(input.file, chunks);
    const int result = CQuillet().SavePNG(source, target, input.records);
    if (result != (framed ? rcOK : rcBroken)) Fail("SavePNG result", result);
    if (!framed) return 0;

    const std::string saved = ReadFile(target);
    const std::string expected = ExpectedFile(input.file, chunks, input.records);
    if (saved != expected) {
        std::size_t at = 0;
        while (at < saved.size() && at < expected.size() && saved[at] == expected[at]) ++at;
        Fail("saved bytes differ from the model at offset", static_cast<long>(at));
    }
    std::vector<RawChunk> savedChunks;
    if (!rawpng::SplitChunks(saved, savedChunks)) Fail("saved file is not framed");
    CheckReadBack(saved, target, input.records, savedChunks);
    return 0;
}
