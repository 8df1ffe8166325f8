// Writing: SavePNG's copy of a photo-sized file with new texts (file to file, page cache
// warm), and the tEXt chunk writer on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench_inputs.h"
#include "saving/png_write.h"
#include "platform/file.h"

namespace {

void BM_SavePNG(benchmark::State& state) {
    const int idatKiB = static_cast<int>(state.range(0));
    const std::string& source = BigPngFile(idatKiB);
    const std::string target = ScratchPath("saved.png");
    const TextRecords records = TenTexts(64);
    for (auto _ : state) {
        CQuillet document;
        if (document.SavePNG(source, target, records) != rcOK)
            state.SkipWithError("SavePNG failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BigPng(idatKiB).size()));
}
BENCHMARK(BM_SavePNG)->ArgName("idat_kib")->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

// Rewinds the file before each round, so the file stays one round long.
void BM_WriteTextChunks(benchmark::State& state) {
    const TextRecords records = TenTexts(static_cast<std::size_t>(state.range(0)));
    platform::File file = platform::File::Create(ScratchPath("texts.bin"));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        ::lseek(file.Descriptor(), 0, SEEK_SET);
        if (CQuillet().WriteTextChunks(file, records) != rcOK) state.SkipWithError("write failed");
    }
    for (int slot = 0; slot < kSlotCount; ++slot)
        bytes += static_cast<std::int64_t>(12 + MakeTextChunkData(slot, records[slot].Text).size());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_WriteTextChunks)->ArgName("text_bytes")->Arg(64)->Arg(4096);

}  // namespace
