// The window's OpenFile and SaveFile on the 48 MiB photo-sized PNG, offscreen, with every
// dialog answered through the scripted seam, beside the core calls they are made of: loading
// (what `quillet-cli show` does) and loading plus the shared save path (what `set` does).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QtGlobal>

#include <fstream>
#include <memory>
#include <string>

#include "bench_inputs.h"
#include "map_floor.h"
#include "saving/save_path.h"
#include "scripted_dialogs.h"
#include "synthetic_png.h"
#include "texts/text_edit.h"
#include "ui/other_texts_window.h"
#include "ui/quillet_form.h"
#include "ui/text_fields.h"

namespace {

constexpr int kIdatKiB = 64;

std::unique_ptr<TQuilletForm> MakeForm(bool backup) {
    auto form = std::make_unique<TQuilletForm>(std::make_unique<ScriptedDialogs>(),
                                               ScratchPath("quillet.ini"));
    form->findChild<QAction*>("Menu_BuckUp")->setChecked(backup);
    return form;
}

void BM_CoreLoad(benchmark::State& state) {
    const std::string& path = BigPngFile(kIdatKiB);
    for (auto _ : state) {
        CQuillet document;
        benchmark::DoNotOptimize(document.LoadPNG(path));
    }
}
BENCHMARK(BM_CoreLoad)->Unit(benchmark::kMillisecond);

void BM_WindowOpenFile(benchmark::State& state) {
    const std::string& path = BigPngFile(kIdatKiB);
    const auto form = MakeForm(true);
    for (auto _ : state) form->OpenFile(path);
    if (form->CurrentPath() != path) state.SkipWithError("OpenFile failed");
}
BENCHMARK(BM_WindowOpenFile)->Unit(benchmark::kMillisecond);

// The file of 8 KiB IDAT chunks, as libpng writes them: the one named by QUILLET_DENSE_PNG
// (compare.sh names its own input, so that its floor and the window open one file), else the
// benchmarks' own.
std::string DenseFile() {
    const QByteArray named = qgetenv("QUILLET_DENSE_PNG");
    return named.isEmpty() ? BigPngFile(8) : named.toStdString();
}

// The window's open of the dense file, against the floor below: compare.sh's goal is the ratio
// of the two medians. Both run in this process, so neither counts a start-up: the window may
// take 1.5 times the floor for the open, and its start-up on top.
void BM_WindowOpenDenseFile(benchmark::State& state) {
    const std::string path = DenseFile();
    const auto form = MakeForm(true);
    for (auto _ : state) form->OpenFile(path);
    if (form->CurrentPath() != path) state.SkipWithError("OpenFile failed");
}
BENCHMARK(BM_WindowOpenDenseFile)->Unit(benchmark::kMillisecond);

// The floor of that open: quillet_map_floor's walk of the same file (a mapping, its chunk
// headers, IHDR and the tEXt chunks), here without the start-up of a process.
void BM_MapFloorDenseFile(benchmark::State& state) {
    const std::string path = DenseFile();
    MapFloorCount count{};
    for (auto _ : state) {
        if (MapFloorWalk(path.c_str(), &count) != 0) state.SkipWithError("the walk failed");
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_MapFloorDenseFile)->Unit(benchmark::kMillisecond);

// A fresh copy of the big file to save over, so every round replaces a 48 MiB file.
std::string SaveTarget() {
    const std::string target = ScratchPath("window-save.png");
    CQuillet document;
    document.LoadPNG(BigPngFile(kIdatKiB));
    SaveTextsToFile(BigPngFile(kIdatKiB), target,
                    MakeRecords(document.Texts, {}, TextEncoding::ShiftJis), false);
    return target;
}

// What `quillet-cli set --set Title=...` does for one file.
void BM_CoreLoadAndSave(benchmark::State& state) {
    const bool backup = state.range(0) != 0;
    const std::string target = SaveTarget();
    int round = 0;
    for (auto _ : state) {
        CQuillet document;
        document.LoadPNG(target);
        SlotChanges changes;
        changes[0] = {SlotAction::Set, "Title " + std::to_string(++round)};
        if (!SaveTextsToFile(target, target,
                             MakeRecords(document.Texts, changes, TextEncoding::ShiftJis), backup)
                 .Ok())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_CoreLoadAndSave)->ArgName("backup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Save with a changed title: the save, the notice, and the open of the saved file.
void BM_WindowSaveFile(benchmark::State& state) {
    const std::string target = SaveTarget();
    const auto form = MakeForm(state.range(0) != 0);
    form->OpenFile(target);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form->Fields().FieldEdit(0)->setText(QString("Title %1").arg(++round));
        state.ResumeTiming();
        form->SaveFile(target);
    }
    if (form->IsModified()) state.SkipWithError("SaveFile failed");
}
BENCHMARK(BM_WindowSaveFile)->ArgName("backup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Texts of millions of characters: a 5 MB Title and 10 MB of line breaks in the Description,
// which the window shows as notes and writes back unchanged; and the longest memo text it
// still offers for editing. The peak memory of the process is reported beside the time.
std::string LongTextsFile(std::size_t titleBytes, std::size_t descriptionBytes, char filler) {
    PngRecipe recipe;
    recipe.textsBefore = {{"Title", std::string(titleBytes, 't')},
                          {"Description", std::string(descriptionBytes, filler)}};
    const std::string path = ScratchPath("long-texts-" + std::to_string(descriptionBytes) + ".png");
    WriteWholeFile(path, MakeSyntheticPng(recipe));
    return path;
}

void ReportPeakMemory(benchmark::State& state) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Opens the file once a round, closed between rounds so that every round fills the controls
// anew; then the process's peak memory.
void OpenEachRound(benchmark::State& state, const std::string& path) {
    const auto form = MakeForm(true);
    for (auto _ : state) {
        form->OpenFile(path);
        state.PauseTiming();
        form->Menu_CloseClick();
        state.ResumeTiming();
    }
    ReportPeakMemory(state);
}

void BM_WindowOpenLongTexts(benchmark::State& state) {
    const std::string path = LongTextsFile(5'000'000, 10'000'000, '\n');
    OpenEachRound(state, path);
}
BENCHMARK(BM_WindowOpenLongTexts)->Unit(benchmark::kMillisecond);

void BM_WindowOpenLongestEditableMemo(benchmark::State& state) {
    const std::string path = LongTextsFile(kLongestFieldText, kMostMemoLines, '\n');
    OpenEachRound(state, path);
}
BENCHMARK(BM_WindowOpenLongestEditableMemo)->Unit(benchmark::kMillisecond);

// Each under a keyword of its own when `distinct`, as a file of many generators' texts would be
// (the names of the file's other contents are listed once each).
// Save with a changed title beside a Comment of 10 MiB, which is written back as it was: the
// peak memory of the process beside the time.
void BM_WindowSaveBesideALongText(benchmark::State& state) {
    PngRecipe recipe;
    std::string comment(10u << 20, 'c');
    for (std::size_t at = 79; at < comment.size(); at += 80) comment[at] = '\n';
    recipe.textsBefore = {{"Title", "t"}, {"Comment", comment}};
    const std::string path = ScratchPath("long-comment.png");
    WriteWholeFile(path, MakeSyntheticPng(recipe));
    const auto form = MakeForm(false);
    form->OpenFile(path);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form->Fields().FieldEdit(0)->setText(QString("Title %1").arg(++round));
        state.ResumeTiming();
        form->SaveFile(path);
    }
    if (form->IsModified()) state.SkipWithError("SaveFile failed");
    ReportPeakMemory(state);
}
BENCHMARK(BM_WindowSaveBesideALongText)->Unit(benchmark::kMillisecond);

std::string TinyTextsFile(std::size_t count, bool distinct = false) {
    PngRecipe recipe;
    recipe.textsBefore.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        recipe.textsBefore.push_back({distinct ? "k" + std::to_string(i) : "k", "v"});
    const std::string path =
        ScratchPath("tiny-texts-" + std::to_string(count) + (distinct ? "-distinct" : "") + ".png");
    WriteWholeFile(path, MakeSyntheticPng(recipe));
    return path;
}

// The open of a file of many tiny tEXt chunks, each listed among the other texts: under one
// keyword, and each under its own.
void BM_WindowOpenManyTexts(benchmark::State& state) {
    const std::string path =
        TinyTextsFile(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    OpenEachRound(state, path);
}
BENCHMARK(BM_WindowOpenManyTexts)
    ->ArgNames({"texts", "distinct"})
    ->Args({100'000, 0})
    ->Args({1'000'000, 0})
    ->Args({100'000, 1})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond);

// The list of other texts of a file of many tiny tEXt chunks, each a row: its fill, and the
// peak memory of the process with the list shown.
void BM_WindowListManyTexts(benchmark::State& state) {
    const std::string path = TinyTextsFile(static_cast<std::size_t>(state.range(0)));
    const auto form = MakeForm(true);
    form->OpenFile(path);
    form->findChild<QAction*>("Menu_OtherTexts")->trigger();
    OtherTextsWindow* list = form->OtherTexts();
    if (list == nullptr) {
        state.SkipWithError("no list of other texts");
        return;
    }
    for (auto _ : state) list->Refresh();
    ReportPeakMemory(state);
}
BENCHMARK(BM_WindowListManyTexts)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
