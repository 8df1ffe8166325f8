// The chunk CRC over 1 MiB: the cost every loaded IHDR and text, and every written chunk, pays
// per byte.
#include <benchmark/benchmark.h>

#include <vector>

#include "png/crc32.h"

namespace {

void BM_CRC32(benchmark::State& state) {
    CRCTable table;
    MakeCRCTable(table);
    std::vector<std::uint8_t> data(std::size_t{1} << 20);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 131u);
    for (auto _ : state) benchmark::DoNotOptimize(CRC32(table, data.data(), data.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_CRC32);

void BM_MakeCRCTable(benchmark::State& state) {
    CRCTable table;
    for (auto _ : state) {
        MakeCRCTable(table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_MakeCRCTable);

}  // namespace
