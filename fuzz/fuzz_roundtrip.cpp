// SavePNG on arbitrary files with arbitrary slot texts, judged against a model built with the
// independent chunk reader: the saved file must be the source with its managed tEXt chunks
// dropped and the used slots written after every IHDR, and must read back to the same texts.
// The save from bytes in memory must write the same file. The save check, against the source
// on disk and against the bytes in memory, must judge the saved file and a damaged copy of it
// as the model does.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editing/cquillet.h"
#include "fuzz_input.h"
#include "loading/mapped_read.h"
#include "loading/png_read.h"
#include "platform/file.h"
#include "raw_png.h"
#include "reasons/reason_text.h"
#include "save_by_path.h"
#include "saving/png_write.h"
#include "saving/save_check.h"
#include "scratch_dir.h"
#include "texts/other_text_writes.h"
#include "texts/other_texts.h"
#include "texts/text_encoding.h"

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
        if (chunk.type != "IHDR" || chunk.afterEnd) continue;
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
        if (chunk.type == "IHDR" && !chunk.afterEnd) return true;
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

// The reason the save check owes `saved` when the texts in `records` were written into
// `source`, judged by loading it whole and by the independent walker: the texts must read back,
// then every chunk but the managed tEXt chunks must be the source's, in order.
Step ExpectedCheckStep(std::string_view source, const std::vector<RawChunk>& sourceChunks,
                       const std::string& saved, const TextRecords& records) {
    std::vector<RawChunk> chunks;
    const bool framed = rawpng::SplitChunks(saved, chunks);
    CPNGText png;
    bool textsBack =
        png.Parse(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size(), 1) == rcOK;
    for (int slot = 0; slot < kSlotCount && textsBack; ++slot) {
        const std::string* text = png.GetText(slot);
        if (!IsSlotWritten(records[slot])) {
            textsBack = text == nullptr;
        } else {
            textsBack = text && *text == rawpng::WithCRs(StoredText(records[slot].Text));
        }
    }
    if (!textsBack) return HasIHDR(chunks) ? Step::CheckNew : Step::NoHeader;
    std::vector<std::string_view> kept;
    for (const RawChunk& chunk : sourceChunks)
        if (rawpng::ManagedSlot(chunk) < 0) kept.push_back(chunk.whole);
    std::vector<std::string_view> keptInSaved;
    for (const RawChunk& chunk : chunks)
        if (rawpng::ManagedSlot(chunk) < 0) keptInSaved.push_back(chunk.whole);
    const bool sameStart = saved.size() >= 8 && saved.compare(0, 8, source.substr(0, 8)) == 0;
    return framed && sameStart && kept == keptInSaved ? Step::None : Step::CheckNew;
}

// Both checks on `saved` must give the model's reason.
void CheckBothWays(const std::string& source, const FileBytes& loaded, std::string_view file,
                   const std::vector<RawChunk>& chunks, const std::string& savedPath,
                   const TextRecords& records) {
    const Step expected = ExpectedCheckStep(file, chunks, ReadFile(savedPath), records);
    const Outcome onDisk = CheckSavedPath(SourceFile(source), savedPath, records);
    const Outcome inMemory = CheckSavedPath(SourceBytes{source, loaded}, savedPath, records);
    if (onDisk.step != expected)
        Fail("check against the file gives the wrong step", static_cast<long>(onDisk.step));
    if (inMemory.step != expected)
        Fail("check against memory gives the wrong step", static_cast<long>(inMemory.step));
    if (onDisk.Ok() != (expected == Step::None) || inMemory.Ok() != (expected == Step::None))
        Fail("check result disagrees with its step");
}

// The keyword of the source's first text chunk outside the ten (Latin-1, as a chunk holds it),
// or none.
std::u16string FirstOtherKeyword(const FileBytes& loaded) {
    std::vector<OtherText> texts;
    if (ListOtherTexts(loaded.Walk(), TextEncoding::Latin1, texts) != rcOK) return {};
    for (const OtherText& text : texts)
        if (text.copyOfSlot < 0 && CheckKeyword(KeywordOf(text)).Ok()) return KeywordOf(text);
    return {};
}

// Texts under other keywords, one the source holds and a new one, each given the first slot's
// text read as Latin-1: where the save of the records alone passes its check, the save with
// them passes too (unless the file has no IHDR), and each reads back as set.
void CheckOtherTexts(const std::string& source, const FileBytes& loaded,
                     const std::string& savedPath, const TextRecords& records, bool plainPasses) {
    const std::u16string text = DecodeText(TextEncoding::Latin1, records[0].Text);
    std::vector<OtherTextEdit> edits = {{u"fuzzed text", text}};
    const std::u16string held = FirstOtherKeyword(loaded);
    if (!held.empty()) edits.push_back({held, text});
    OtherTextWrites writes = PlanOtherTextWrites(loaded.Walk(), edits);
    if (writes.Refused()) return;
    const std::vector<OtherTextResult> results = writes.results;
    TextRecords withOthers = records;
    ApplyOtherTextWrites(writes, withOthers);
    if (!WriteNewFile(SourceBytes{source, loaded}, savedPath, withOthers).Ok())
        Fail("a save with other texts fails to write");
    const Outcome checked = CheckSavedPath(SourceBytes{source, loaded}, savedPath, withOthers);
    if (!plainPasses) return;
    // A file without IHDR may be refused once texts change: an added text has no place after
    // it, and a removal may leave bytes that no longer read as a PNG at all.
    if (checked.step == Step::NoHeader) return;
    if (!checked.Ok())
        Fail("a save with other texts fails its check", static_cast<long>(checked.step));
    const std::string saved = ReadFile(savedPath);
    std::vector<OtherText> back;
    ListOtherTexts(ChunkWalk(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size()),
                   TextEncoding::Latin1, back);
    for (const OtherTextResult& result : results) {
        if (result.action == OtherTextResult::Action::Unchanged) continue;
        const OtherText* first = nullptr;
        for (const OtherText& listed : back)
            if (first == nullptr && KeywordOf(listed) == result.keyword) first = &listed;
        if (result.action == OtherTextResult::Action::Removed) {
            if (first != nullptr) Fail("a removed keyword stays");
            continue;
        }
        if (first == nullptr || !first->Ok() || TextOf(*first) != text)
            Fail("an other text does not read back as set");
    }
}

// The saved file with one byte changed, or cut short, as the input's first bytes choose.
std::string Damaged(const std::string& saved, const std::uint8_t* data, std::size_t size) {
    if (saved.empty() || size < 4) return saved;
    const std::size_t at = (std::size_t{data[0]} << 8 | data[1]) % saved.size();
    std::string damaged = saved;
    if (data[2] & 1) {
        damaged.resize(at);
    } else {
        damaged[at] = static_cast<char>(damaged[at] ^ (data[3] | 1));
    }
    return damaged;
}

// Loading through a mapping and by reading must agree on everything: the result, the texts,
// the summary, and the file saved from the bytes each hands over. Returns the mapped bytes
// (empty when the load failed).
FileBytes LoadBothWays(const std::string& source, const std::string& savedPrefix,
                       const TextRecords& records) {
    CQuillet documents[2];
    FileBytes bytes[2];
    Outcome why[2];
    const LoadWay ways[2] = {LoadWay::ReadAll, LoadWay::Map};
    std::string saved[2];
    for (int i = 0; i < 2; ++i) {
        SetLoadWay(ways[i]);
        documents[i].LoadPNG(source, why[i], bytes[i]);
        if (!why[i].Ok()) continue;
        const std::string path = savedPrefix + std::to_string(i) + ".png";
        const Outcome written = WriteNewFile(SourceBytes{source, bytes[i]}, path, records);
        saved[i] = written.Ok() ? ReadFile(path) : std::string("failed");
    }
    SetLoadWay(LoadWay::ReadAll);
    if (why[0].code != why[1].code || DescribeReason(why[0]) != DescribeReason(why[1]))
        Fail("mapping and reading load differently", why[1].code);
    if (documents[0].Texts != documents[1].Texts || documents[0].Info != documents[1].Info ||
        documents[0].OtherTextChunks != documents[1].OtherTextChunks)
        Fail("mapping and reading give other documents");
    if (saved[0] != saved[1]) Fail("mapped and read bytes save differently");
    if (why[1].Ok() && bytes[1].mapping == nullptr) Fail("the file was not mapped");
    return std::move(bytes[1]);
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
    FileBytes loaded;
    if (!ReadWholeFile(source, loaded).Ok()) Fail("cannot read the source back");
    const std::string fromMemory = dir.File("from-memory.png");
    const Outcome written = WriteNewFile(SourceBytes{source, loaded}, fromMemory, input.records);
    if (written.code != result) Fail("save from memory gives another result", written.code);
    const FileBytes mapped = LoadBothWays(source, dir.File("from-way-"), input.records);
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

    if (ReadFile(fromMemory) != saved) Fail("save from memory wrote other bytes");

    CheckBothWays(source, loaded, input.file, chunks, target, input.records);
    if (mapped.mapping) CheckBothWays(source, mapped, input.file, chunks, target, input.records);
    const bool plainPasses = CheckSavedPath(SourceFile(source), target, input.records).Ok();
    CheckOtherTexts(source, loaded, dir.File("other-texts.png"), input.records, plainPasses);
    const std::string damaged = dir.File("damaged.png");
    if (!WriteFile(damaged, Damaged(saved, data, size))) Fail("cannot write the damaged file");
    CheckBothWays(source, loaded, input.file, chunks, damaged, input.records);
    if (mapped.mapping) CheckBothWays(source, mapped, input.file, chunks, damaged, input.records);
    return 0;
}
