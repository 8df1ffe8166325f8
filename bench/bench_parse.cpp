// Reading: the chunk walk of Parse over a photo-sized PNG in memory, and LoadPNG of the same
// bytes from a file (what `quillet-cli show` does per file).
#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "png/chunk.h"
#include "png/cpngtext.h"

namespace {

std::int64_t ChunkCount(const std::string& png) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.data());
    std::int64_t count = 0;
    ChunkWalk walk(bytes, png.size());
    Chunk chunk;
    while (walk.Next(chunk)) ++count;
    return count;
}

// The walk reads the chunk headers only, so chunks per second says more than bytes.
void BM_Parse(benchmark::State& state) {
    const std::string& png = BigPng(static_cast<int>(state.range(0)));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.data());
    for (auto _ : state) {
        CPNGText parsed;
        benchmark::DoNotOptimize(parsed.Parse(bytes, png.size(), 1));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * png.size()));
    state.SetItemsProcessed(state.iterations() * ChunkCount(png));
}
BENCHMARK(BM_Parse)->ArgName("idat_kib")->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_LoadPNG(benchmark::State& state) {
    const int idatKiB = static_cast<int>(state.range(0));
    const std::string& path = BigPngFile(idatKiB);
    for (auto _ : state) {
        CQuillet document;
        benchmark::DoNotOptimize(document.LoadPNG(path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BigPng(idatKiB).size()));
}
BENCHMARK(BM_LoadPNG)->ArgName("idat_kib")->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
