/*
 * Gathers the changes of a batch edit, from typed texts or from another PNG, and checks them
 * against the file they are meant for. Both sources end as typed changes that hold a text with its
 * bytes. The checks look at the changes alone first and load the target only when those cannot
 * settle the answer. Nothing here writes a file.
 */
#include "editing/edit_sources.h"

#include <cerrno>
#include <utility>

#include "editing/cquillet.h"
#include "texts/slot_reading.h"
#include "texts/text_nul.h"

EncodedEdit SetTypedTexts(const TypedTexts& texts, TextEncoding encoding, SlotChanges& changes) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!texts[slot]) continue;  // the file's own text stays, byte for byte
        // Encoding comes before the assignment, so a refusal at slot 2 leaves slot 2 and later
        // ones untouched, while typed texts for slots 0 and 1 are already in `changes`.
        EncodedEdit encoded = EncodeEdit(slot, *texts[slot], encoding);
        if (!encoded.ok) return encoded;
        changes[slot] = SlotChange::Typed(*texts[slot], std::move(encoded.bytes));
    }
    return {};
}

Outcome CopyTexts(const std::string& source, const EncodingChoice& choice, SlotChanges& changes) {
    CQuillet document;
    Outcome why;
    FileBytes bytes;
    if (document.LoadPNG(source, why, bytes, nullptr, TextsHeld::CopiesOnly) != rcOK) return why;
    // Each text as its field shows it, from whichever chunk and in whichever encoding.
    const SlotReadings readings = ReadSlots(document.Copies, choice);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotReading& reading = readings[slot];
        // The bytes are kept as read, not encoded again from the decoded text.
        changes[slot] = SlotChange::Typed(DecodeText(reading.encoding, reading.text),
                                          std::string(reading.text));
    }
    return why;
}

Outcome CopyAllTexts(const std::string& source, CopiedTexts& copied) {
    CQuillet document;
    Outcome why;
    FileBytes bytes;
    if (document.LoadPNG(source, why, bytes, nullptr, TextsHeld::CopiesOnly) != rcOK) return why;
    // Walks the bytes that the load filled in, so it must follow a successful load.
    if (CopyTextChunks(bytes.Walk(), copied) != rcOK)
        return Failure(rcNoMemory, Step::ReadFile, source, ENOMEM);
    return why;
}

int SlotGivenANul(const std::string& file, const SlotChanges& changes, TextEncoding encoding) {
    if (SlotSetWithNul(changes) < 0) return -1;
    CQuillet document;
    document.LoadPNG(file);
    // Calls the overload that takes loaded texts; this is no recursion.
    return SlotGivenANul(document.Texts, changes, encoding);
}

namespace {

// Whether every text set can be judged without the file: it holds no NUL, and the encoding
// named can store it.
bool JudgedWithoutTheFile(const SlotChanges& changes, const WriteRules& rules) {
    for (const SlotChange& change : changes) {
        if (change.action != SlotAction::Set || !change.hasText) continue;
        if (change.text.find(u'\0') != std::u16string::npos) return false;
        // Failing here refuses nothing yet; it only sends the decision to ResolveWrites.
        if (!EncodeText(rules.choice.named, change.text).ok) return false;
    }
    return true;
}

}  // namespace

SlotWrites TextsRefused(const std::string& file, const SlotChanges& changes,
                        const WriteRules& rules) {
    // This empty result says only that nothing is refused; it does not list the writes to make.
    if (JudgedWithoutTheFile(changes, rules)) return {};
    CQuillet document;
    document.LoadPNG(file);
    return ResolveWrites(document.Copies, changes, rules);
}
