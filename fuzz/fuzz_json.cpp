// The input of `set --json` on any bytes, read twice:
//   - as JSON: it gives edits or an error that says where the fault is, and the heap it holds
//     stays within a bound linear in its size;
//   - as a PNG: what `show --json` prints of it reads back as edits of that one file that
//     change nothing, and that bring in no NUL the file does not hold; what `show --json --all`
//     prints (when the input's size is odd) is refused at its "chunks", which set cannot use.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/json_input.h"
#include "cli/show_command.h"
#include "cli/show_format.h"
#include "editing/cquillet.h"
#include "heap_peak.h"
#include "scratch_dir.h"

namespace {

[[noreturn]] void Fail(const char* what, long detail = -1) {
    std::fprintf(stderr, "fuzz_json: %s (%ld)\n", what, detail);
    __builtin_trap();
}

[[noreturn]] void FailWith(const char* what, const std::string& error) {
    std::fprintf(stderr, "fuzz_json: %s: %s\n", what, error.c_str());
    __builtin_trap();
}

bool StartsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// An error names its place as jq would (".[1].texts[\"Title\"]: ..."), or the place of the
// parser's fault, or is about the whole input.
bool NamesItsPlace(const std::string& error) {
    return StartsWith(error, ".[") || StartsWith(error, "not valid JSON: parse error at ") ||
           StartsWith(error, "not a list of objects");
}

// Edits read without an error must each name a file and change only the slots they name.
void CheckEdits(const cli::JsonEdits& edits) {
    if (!edits.error.empty()) {
        if (!edits.edits.empty()) FailWith("edits kept beside an error", edits.error);
        if (!NamesItsPlace(edits.error)) FailWith("an error without its place", edits.error);
        return;
    }
    for (const cli::JsonEdit& edit : edits.edits) {
        if (edit.file.empty() || edit.file.find('\0') != std::string::npos)
            Fail("an edit names no file it could open");
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (edit.keys[slot].empty() != (edit.changes[slot].action == SlotAction::Keep))
                Fail("a slot changed without its keyword, or named and kept", slot);
    }
}

// What reading may hold at once: the parsed document, about 20 bytes of nodes for every byte
// of JSON, with its vectors' spare room, and the places of the keys.
constexpr std::size_t kHeapPerByte = 512;
constexpr std::size_t kHeapBase = 256 << 10;

void CheckAnyJson(const ScratchDir& dir, std::string_view bytes) {
    const std::string path = dir.File("edits.json");
    if (!WriteFile(path, bytes)) Fail("cannot write the JSON");
    cli::JsonEdits edits;
    std::size_t peak = 0;
    {
        const HeapPeak heap;
        if (!cli::ReadJsonEdits(path, edits, TextEncoding::Utf8))
            Fail("the JSON file could not be read");
        peak = heap.Peak();
    }
    if (peak > kHeapBase + kHeapPerByte * bytes.size())
        Fail("reading held too much", static_cast<long>(peak));
    CheckEdits(edits);
}

// What `show --json` prints of `path`, from the command itself for a file that loads. A file
// that does not load gets the same object in the list, built here so that no failure is
// reported on standard error at every run.
std::string ShowJson(const ScratchDir& dir, const std::string& path, bool all) {
    CQuillet document;
    const int result = document.LoadPNG(path);
    if (result != rcOK)
        return "[\n" + cli::FormatJson(path, result, document, cli::Arguments().encoding, {}) +
               "\n]\n";
    const std::string shown = dir.File("shown.json");
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int out = ::open(shown.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saved < 0 || out < 0 || ::dup2(out, STDOUT_FILENO) < 0) Fail("cannot catch the output");
    ::close(out);
    cli::Arguments arguments;
    arguments.command = cli::Command::Show;
    arguments.json = true;
    arguments.all = all;
    arguments.files = {path};
    const int status = cli::RunShow(arguments);
    std::fflush(stdout);
    if (::dup2(saved, STDOUT_FILENO) < 0) Fail("cannot give the output back");
    ::close(saved);
    if (status != 0) Fail("show failed on a file that loads", status);
    return ReadFile(shown);
}

void CheckShownReadsBack(const ScratchDir& dir, std::string_view bytes) {
    const std::string path = dir.File("image.png");
    if (!WriteFile(path, bytes)) Fail("cannot write the PNG");
    const std::string json = dir.File("shown-edits.json");
    const bool all = bytes.size() % 2 == 1;
    if (!WriteFile(json, ShowJson(dir, path, all))) Fail("cannot keep the JSON");

    cli::JsonEdits edits;
    if (!cli::ReadJsonEdits(json, edits, TextEncoding::Utf8))
        Fail("the shown JSON could not be read");
    if (all) {
        // A file that does not load has no chunks listed: its JSON reads back as any other.
        if (StartsWith(edits.error, ".[0].chunks: ")) return;
        CQuillet loads;
        if (loads.LoadPNG(path) == rcOK)
            FailWith("show --all's chunks are not refused", edits.error);
    }
    if (!edits.error.empty()) FailWith("show's JSON does not read back", edits.error);
    if (edits.edits.size() != 1 || edits.edits[0].file != path)
        Fail("show's JSON does not name the file", static_cast<long>(edits.edits.size()));
    // As set --json - judges it under the default encoding choice: it changes nothing.
    WriteRules rules;
    rules.choice = cli::Arguments().encoding;
    rules.bytesIn = TextEncoding::Utf8;
    CQuillet document;
    document.LoadPNG(path);
    const SlotWrites writes = ResolveWrites(document.Copies, edits.edits[0].changes, rules);
    if (writes.changesAny) Fail("show's JSON changes a text");
    const std::string nul = cli::FindTextNotStorable(edits.edits, rules);
    if (!nul.empty()) FailWith("show's JSON is refused", nul);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDir dir;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckAnyJson(dir, bytes);
    CheckShownReadsBack(dir, bytes);
    return 0;
}
