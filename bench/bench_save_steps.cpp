// The steps of a save from bytes already in memory, as quillet-cli set runs them: the new file
// written in one gathered write, the check that reads it back a window at a time against the
// bytes in memory (and, for comparison, against the source read again), and the flush of a
// batch of small files in one pass.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "platform/file.h"
#include "platform/file_sync.h"
#include "save_by_path.h"
#include "saving/png_write.h"
#include "saving/save_check.h"

namespace {

FileBytes LoadedBytes(const std::string& path) {
    FileBytes bytes;
    Outcome why;
    CQuillet document;
    if (document.LoadPNG(path, why, bytes) != rcOK) bytes = FileBytes();
    return bytes;
}

void BM_SaveFromMemory(benchmark::State& state) {
    const std::string& source = BigPngFile(8);
    const FileBytes bytes = LoadedBytes(source);
    const std::string target = ScratchPath("from-memory.png");
    const TextRecords records = TenTexts(64);
    for (auto _ : state) {
        if (!WriteNewFile(SourceBytes{source, bytes}, target, records).Ok())
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size));
}
BENCHMARK(BM_SaveFromMemory)->Unit(benchmark::kMillisecond);

// Argument 1: against the bytes in memory; 0: against the source read again from its file.
void BM_CheckSavedFile(benchmark::State& state) {
    const std::string& source = BigPngFile(8);
    const FileBytes bytes = LoadedBytes(source);
    const std::string saved = ScratchPath("checked.png");
    const TextRecords records = TenTexts(64);
    if (!WriteNewFile(SourceBytes{source, bytes}, saved, records).Ok())
        state.SkipWithError("save failed");
    const bool inMemory = state.range(0) == 1;
    for (auto _ : state) {
        const Outcome checked = inMemory
                                    ? CheckSavedPath(SourceBytes{source, bytes}, saved, records)
                                    : CheckSavedPath(SourceFile(source), saved, records);
        if (!checked.Ok()) state.SkipWithError("check failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size));
}
BENCHMARK(BM_CheckSavedFile)->ArgName("in_memory")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Rewrites N small files and makes them durable in one pass: the disk is part of the figure.
void BM_SyncFiles(benchmark::State& state) {
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    const std::string content(16 << 10, 'x');
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < count; ++i)
        paths.push_back(ScratchPath("sync-" + std::to_string(i)));
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& path : paths) {
            platform::File file = platform::File::Create(path);
            if (!file.WriteAll(content.data(), content.size())) state.SkipWithError("write");
        }
        state.ResumeTiming();
        for (const int error : platform::SyncFiles(paths))
            if (error != 0) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_SyncFiles)->ArgName("files")->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
