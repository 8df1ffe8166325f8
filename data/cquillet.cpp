/*
 * Loads the comment texts and a one-line header summary of a PNG file into a CQuillet. Every
 * LoadPNG form ends in LoadInto, which tests the signature on a small read, reads or maps the file
 * into a FileBytes, parses it and only then swaps the result into the document. The helpers report
 * failures as an Outcome, and LoadPNG reduces that to its code and turns running out of memory
 * into rcNoMemory. A caller that passes the same FileBytes to load after load lets its buffer be
 * reused.
 */
#include "data/cquillet.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>
#include <utility>

#include "data/mapped_read.h"
#include "platform/file.h"
#include "png/chunk.h"

namespace {

constexpr std::size_t kProbeSize = 64;

// PNG bit depth counts one sample, so it is multiplied by the samples per pixel: depth 8 gives 24
// bits for type 2, 16 for type 4 and 32 for type 6. Types 0 and 3 have one sample per pixel and
// allow depth 1, hence the singular.
std::string BitText(const CPNGText& png) {
    char text[32] = "";
    switch (png.ColorType) {
        case 0:
        case 3:
            std::snprintf(text, sizeof text, "%d bit%s", png.BitDepth,
                          png.BitDepth == 1 ? "" : "s");
            break;
        case 2:
            std::snprintf(text, sizeof text, "%d bits", png.BitDepth * 3);
            break;
        case 4:
            std::snprintf(text, sizeof text, "%d bits", png.BitDepth * 2);
            break;
        case 6:
            std::snprintf(text, sizeof text, "%d bits", png.BitDepth * 4);
            break;
        default:
            break;  // not a PNG colour type: no bit text
    }
    return text;
}

// The empty names at 1 and 5, which are not PNG colour types, keep the other names at their own
// index.
const char* ColorName(int colorType) {
    static const char* const kNames[] = {"Gray Scale",
                                         "",
                                         "True Color",
                                         "Indexed Color",
                                         "Gray Scale(with Alpha)",
                                         "",
                                         "True Color(with Alpha)"};
    return colorType >= 0 && colorType <= 6 ? kNames[colorType] : "";
}

const char* InterlaceName(int interlace) {
    if (interlace == 0) return "None";
    if (interlace == 1) return "Adam7";
    return "";
}

// Tests the signature on the first bytes before the whole file is read, so a large file that
// is not a PNG costs one small read.
Outcome ProbeSignature(platform::File& file, std::uint8_t* probe) {
    const long long got = file.Read(probe, kProbeSize);
    if (got < 0) return Failure(rcIOError, Step::ReadFile, file.Path(), errno);
    if (CPNGText::CheckSignature(probe, static_cast<std::size_t>(got)) != 0)
        return Failure(rcNotPNG, Step::ParseFile, file.Path());
    return {};
}

// A buffer for `size` bytes (and one more): the one `bytes` has when it is large enough. The
// old buffer goes before a larger one is made, so a run never holds two.
bool MakeRoom(FileBytes& bytes, std::size_t size) {
    // Strictly greater, because of the extra byte: a file of 100 bytes needs a capacity of at
    // least 101.
    if (bytes.data && bytes.capacity > size) return true;
    bytes.data.reset();
    // Cleared together with the buffer, so a failed allocation leaves no capacity claimed for a
    // null buffer.
    bytes.capacity = 0;
    bytes.data = CQuillet::AllocBuffer(size);
    if (!bytes.data) return false;
    const std::size_t mapped = bytes.data.get_deleter().mappedSize;
    bytes.capacity = mapped != 0 ? mapped : size + 1;
    return true;
}

// `mayMap`: a PNG being loaded, which may go through a mapping (see mapped_read.h).
Outcome ReadOpenFile(platform::File& file, FileBytes& bytes, bool mayMap) {
    bytes.size = 0;
    bytes.mapping.reset();
    if (!file.Status(bytes.status)) return Failure(rcIOError, Step::ReadFile, file.Path(), errno);
    const std::uint64_t size = bytes.status.size;
    // The largest size_t is refused as well, since the extra byte would wrap the buffer size to 0.
    if (size >= std::numeric_limits<std::size_t>::max())
        return Failure(rcNoMemory, Step::ReadFile, file.Path(), ENOMEM);
    if (mayMap) {
        bool mapped = false;
        const Outcome loaded = LoadThroughMapping(file, bytes, mapped);
        // Not mapped and no failure means the file did not suit a mapping, and the plain read
        // below takes over.
        if (!loaded.Ok() || mapped) return loaded;
    }
    if (!MakeRoom(bytes, static_cast<std::size_t>(size)))
        return Failure(rcNoMemory, Step::ReadFile, file.Path(), ENOMEM);
    // Reads from offset 0 explicitly, so it does not matter that the signature probe has already
    // read from this file.
    const long long got = file.ReadAt(bytes.data.get(), static_cast<std::size_t>(size), 0);
    if (got < 0) return Failure(rcIOError, Step::ReadFile, file.Path(), errno);
    bytes.size = static_cast<std::size_t>(got);  // a file that shrank is parsed as read
    return {};
}

Outcome OpenToRead(const std::string& path, platform::File& file) {
    file = platform::File::OpenForReading(path);
    if (!file.IsOpen()) return Failure(rcIOError, Step::OpenFile, path, errno);
    return {};
}

}  // namespace

Outcome ReadWholeFile(const std::string& path, FileBytes& bytes) {
    platform::File file;
    const Outcome opened = OpenToRead(path, file);
    if (!opened.Ok()) return opened;
    // Without a mapping the buffer holds the complete content, whatever the file's size. No
    // signature is tested here. If the open fails, `bytes` is untouched, so look at the outcome
    // before using it.
    return ReadOpenFile(file, bytes, false);
}

int CQuillet::LoadPNG(const std::string& path) {
    Outcome ignored;
    return LoadPNG(path, ignored);
}

int CQuillet::LoadPNG(const std::string& path, Outcome& why) {
    try {
        why = LoadInto(path, nullptr);
    } catch (const std::bad_alloc&) {  // a path or a reason that could not be copied
        // Starts from an empty Outcome and sets only numbers, so reporting the shortage needs no
        // copy of the path.
        why = Outcome();
        why.code = rcNoMemory;
        why.error = ENOMEM;
    }
    return why.code;
}

int CQuillet::LoadPNG(const std::string& path, Outcome& why, FileBytes& bytes) {
    try {
        why = LoadInto(path, &bytes);
    } catch (const std::bad_alloc&) {
        why = Outcome();
        why.code = rcNoMemory;
        why.error = ENOMEM;
    }
    if (!why.Ok()) {
        // LoadInto can fail after the file was read, for instance in parsing, so the size, mapping
        // and status of the rejected file are dropped here.
        bytes.size = 0;
        bytes.mapping.reset();
        bytes.status = platform::FileStatus();
    }
    return why.code;
}

Outcome CQuillet::LoadInto(const std::string& path, FileBytes* handOver) {
    CPNGText png;
    FileBytes own;
    FileBytes& bytes = handOver != nullptr ? *handOver : own;
    {
        Buffer probe = AllocBuffer(kProbeSize);
        if (!probe) return Failure(rcNoMemory, Step::ReadFile, path, ENOMEM);
        platform::File file;
        Outcome step = OpenToRead(path, file);
        if (step.Ok()) step = ProbeSignature(file, probe.get());
        if (!step.Ok()) return step;
        probe.reset();
        step = ReadOpenFile(file, bytes, true);
        if (!step.Ok()) return step;
    }
    // Parses `data`, not Whole(): for a mapped file it holds the parts the walk copied, at their
    // real offsets, and the mapping itself may only be read under a guard.
    const int parsed = png.Parse(bytes.data.get(), bytes.size, 1);
    if (parsed != rcOK) {
        Outcome failed = Failure(parsed, Step::ParseFile, path);
        if (parsed == rcBroken) {
            failed.detail = DescribeFramingFault(bytes.data.get(), bytes.size);
            failed.detailJa =
                DescribeFramingFault(bytes.data.get(), bytes.size, Language::Japanese);
        } else if (parsed == rcBadCRC) {
            failed.detail = DescribeCRCFault(bytes.data.get(), bytes.size);
            failed.detailJa = DescribeCRCFault(bytes.data.get(), bytes.size, Language::Japanese);
        }
        return failed;
    }
    // Everything is built aside first, so that a failure leaves the document unchanged.
    try {
        CQuillet loaded;
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (const std::string* text = png.GetText(slot)) loaded.Texts[slot] = *text;
        loaded.BuildInfo(png);
        // From here on nothing allocates: the strings are swapped and the rest is plain values, so
        // the document cannot end up half replaced.
        Texts.swap(loaded.Texts);
        Info.swap(loaded.Info);
        OtherTextChunks = png.OtherTextChunks;
        LoadedFrom = bytes.status;
    } catch (const std::bad_alloc&) {
        // If copying the path throws again, the handler in LoadPNG catches it.
        return Failure(rcNoMemory, Step::ReadFile, path, ENOMEM);
    }
    return {};
}

void CQuillet::GetText(int slot, std::string& text) const {
    if (slot < 0 || slot >= kSlotCount) {
        // Cleared so that the caller's earlier text is not taken for the slot's.
        text.clear();
        return;
    }
    text = Texts[slot];
}

void CQuillet::BuildInfo(const CPNGText& png) {
    char line[160];
    // A 640 by 480 file of colour type 2, depth 8, not interlaced gives "640x480 / 24 bits True
    // Color / Interlace:None".
    std::snprintf(line, sizeof line, "%dx%d / %s %s / Interlace:%s", png.Width, png.Height,
                  BitText(png).c_str(), ColorName(png.ColorType), InterlaceName(png.Interlace));
    Info = line;
}

Buffer CQuillet::AllocBuffer(std::size_t n) {
    // n + 1 would wrap to 0 for this value.
    if (n == std::numeric_limits<std::size_t>::max()) return nullptr;
    return platform::AllocateBuffer(n + 1);
}
