/*
 * Loads a PNG's slot texts and header summary into the document, and passes writing on to the PNG
 * writer. Both forms of LoadPNG end in LoadInto, which reads, parses, fills a second document and
 * only then swaps it in. Failures travel as an Outcome that LoadPNG reduces to its code, and
 * running out of memory becomes a result code instead of an exception.
 */
#include "editing/cquillet.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <utility>

#include "loading/png_read.h"
#include "reasons/reason_text.h"
#include "saving/png_write.h"
#include "saving/safety_copies.h"

namespace {

// A file torn by a rewrite that was cut short fails to load as damaged: its copy is then named.
bool IsDamage(int code) {
    return code == rcBroken || code == rcBadCRC || code == rcNotPNG;
}

// The figure is bits per pixel: the depth per sample times the samples of the colour type, so
// depth 8 with type 6 gives "32 bits". Types 0 and 3 have one sample, and only they can say "1
// bit".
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

// The colour type is the index, so the blanks at 1 and 5, which PNG does not define, keep the
// later names in place. The range test guards the array.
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

}  // namespace

// For callers that need only the code: the failed step and its file are dropped.
int CQuillet::LoadPNG(const std::string& path) {
    Outcome ignored;
    FileBytes bytes;  // let go once the texts are taken
    return LoadPNG(path, ignored, bytes);
}

int CQuillet::LoadPNG(const std::string& path, Outcome& why, FileBytes& bytes,
                      OpenedFile* openedAhead, TextsHeld held) {
    try {
        // Stands in when the caller opened nothing ahead, so that LoadInto can take a reference in
        // both cases.
        OpenedFile none;
        why = LoadInto(path, openedAhead ? *openedAhead : none, bytes, held);
    } catch (const std::bad_alloc&) {  // a path or a reason that could not be copied
        // Clears whatever an earlier call left in `why`; only numbers are then set, so no path has
        // to be copied while memory is short.
        why = Outcome();
        why.code = rcNoMemory;
        why.error = ENOMEM;
    }
    if (!why.Ok()) {
        bytes.size = 0;
        bytes.mapping.reset();
        bytes.status = platform::FileStatus();
    }
    return why.code;
}

Outcome CQuillet::LoadInto(const std::string& path, OpenedFile& opened, FileBytes& bytes,
                           TextsHeld held) {
    CPNGText png;
    Outcome step = ReadPNGFile(path, opened, bytes);
    if (step.Ok()) step = ParsePNGFile(bytes, path, png);
    // Only damage starts the search for a copy. The inode of one elsewhere is looked up only when
    // no safety copy is found by path.
    if (IsDamage(step.code)) {
        step.keptAt = FindSafetyCopy(path);
        if (step.keptAt.empty()) step.keptElsewhereInode = InodeOfCopyElsewhere(path);
    }
    if (!step.Ok()) return step;
    // Everything is built aside first, so that a failure leaves the document unchanged.
    try {
        CQuillet loaded;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const std::string* text = png.GetText(slot);
            // Copied before the moves below take the strings out of `png`.
            if (text && held == TextsHeld::FieldsAndCopies) loaded.Texts[slot] = *text;
            SlotCopies& copies = loaded.Copies[slot];
            copies.plain = std::move(png.Texts[slot]);
            copies.compressed = std::move(png.CompressedTexts[slot]);
            copies.international = std::move(png.InternationalTexts[slot]);
            copies.language = std::move(png.InternationalLanguages[slot]);
            copies.translatedKeyword = std::move(png.InternationalKeywords[slot]);
            copies.copyOffsets = std::move(png.CopyOffsets[slot]);
            copies.repeatedPlain = png.RepeatedTextChunks[slot];
        }
        // Built before the swaps because it may allocate; it uses the header fields, which the
        // moves above leave alone.
        loaded.BuildInfo(png);
        // From here the document itself changes. The old texts pass to `loaded` and are freed with
        // it.
        Texts.swap(loaded.Texts);
        Info.swap(loaded.Info);
        Copies.swap(loaded.Copies);
        OtherTextChunks = png.OtherTextChunks;
        RepeatedTextChunks = png.RepeatedTextChunks;
        Notes = png.Notes;
        LoadedFrom = bytes.status;
    } catch (const std::bad_alloc&) {
        // If building this reason runs out of memory as well, the exception leaves LoadInto and is
        // caught in LoadPNG.
        return Failure(rcNoMemory, Step::ReadFile, path, ENOMEM);
    }
    return {};
}

// Replaces what `text` held, even for a bad index, so no earlier slot's text lingers. After a load
// with CopiesOnly the result is empty for every slot.
void CQuillet::GetText(int slot, std::string& text) const {
    if (slot < 0 || slot >= kSlotCount) {
        text.clear();
        return;
    }
    text = Texts[slot];
}

void CQuillet::BuildInfo(const CPNGText& png) {
    // Fields no PNG may hold would print as nonsense: what is wrong with them is said instead.
    const HeaderFaults faults = FindHeaderFaults(png.Header);
    // One fault replaces the whole summary, so the line below is only built from a header without
    // any.
    if (faults.Any()) {
        Info = DescribeHeaderFaults(png.Header, faults);
        return;
    }
    // An 8-bit true colour image of 640 by 480 without interlace gives "640x480 / 24 bits True
    // Color / Interlace:None". snprintf would cut a longer line to fit instead of overrunning the
    // buffer.
    char line[160];
    std::snprintf(line, sizeof line, "%dx%d / %s %s / Interlace:%s", png.Width, png.Height,
                  BitText(png).c_str(), ColorName(png.ColorType), InterlaceName(png.Interlace));
    Info = line;
}

int CQuillet::SavePNG(const std::string& source, const std::string& target,
                      const TextRecords& texts) {
    try {
        platform::File out = platform::File::Create(target);
        if (!out.IsOpen()) return rcIOError;
        const Outcome written = WriteNewPNG(SourceFile(source), out, texts);
        // Only the code goes back to the caller; the rest of the reason is dropped.
        if (!written.Ok()) return written.code;
        // Closing can be the first to report a failed write, so success is claimed only after it.
        return out.Close() ? rcOK : rcIOError;
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
}

int CQuillet::WriteTextChunks(platform::File& file, const TextRecords& texts) {
    // The leading :: is needed: without it the name would find this method, which would call
    // itself without end.
    return ::WriteTextChunks(file, texts);
}
