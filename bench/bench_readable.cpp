// The layouts the viewer of other texts shows: a workflow of the size generators store (about
// 200 KB) and one at the inflate ceiling (16 MiB), laid out as JSON, and a long parameters text
// split. Time is linear in the text: the same bytes a second at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "texts/generation_parameters.h"
#include "texts/json_layout.h"

namespace {

// One node of a ComfyUI workflow, one line, non-ASCII escaped as Python writes it.
constexpr char16_t kNode[] =
    u"{\"id\":4,\"type\":\"CLIPTextEncode\",\"pos\":[413,389],\"size\":{\"0\":425,\"1\":180},"
    u"\"flags\":{},\"order\":3,\"mode\":0,\"inputs\":[{\"name\":\"clip\",\"type\":\"CLIP\","
    u"\"link\":5}],\"outputs\":[{\"name\":\"CONDITIONING\",\"type\":\"CONDITIONING\","
    u"\"links\":[6],\"slot_index\":0}],\"widgets_values\":[\"\\u732b, C:\\\\models\\\\a\"]}";

std::u16string Workflow(std::size_t size) {
    std::u16string text = u"{\"nodes\":[";
    while (text.size() < size) {
        text += kNode;
        text += u',';
    }
    text += kNode;
    text += u"]}";
    return text;
}

void BM_LayOutJson(benchmark::State& state) {
    const std::u16string text = Workflow(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const JsonLayout layout = LayOutJson(text);
        if (layout.result != JsonLayoutResult::LaidOut) state.SkipWithError("not laid out");
        benchmark::DoNotOptimize(layout.text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}
BENCHMARK(BM_LayOutJson)->Arg(200 * 1024)->Arg(16 * 1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_SplitGenerationParameters(benchmark::State& state) {
    std::u16string text;
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += u"masterpiece, best quality, (a cat:1.2), sitting by the window\n";
    text +=
        u"Negative prompt: lowres, blurry\nSteps: 20, Sampler: Euler a, CFG scale: 7, "
        u"Lora hashes: \"cat: 1a2b, dog: 3c4d\", Version: v1.6.0";
    for (auto _ : state) {
        GenerationParameters parts;
        if (!SplitGenerationParameters(text, parts)) state.SkipWithError("not split");
        benchmark::DoNotOptimize(parts.prompt.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}
BENCHMARK(BM_SplitGenerationParameters)->Arg(16 * 1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
