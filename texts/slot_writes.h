// What a save writes for each keyword, from every copy of its text the file holds.
//
// A keyword nobody changes keeps its chunks byte for byte (its first tEXt written back as it is,
// its zTXt and iTXt chunks where they lie). A keyword that is set to another text ends in
// exactly one chunk of the form EditedForm gives (an iTXt with the language tag and translated
// keyword of the iTXt its text was read from): its other tEXt, zTXt and iTXt copies go. A
// keyword removed goes from every kind of chunk. A text given back as the field shows it
// changes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "texts/slot_reading.h"
#include "texts/stext_data.h"
#include "texts/text_edit.h"

struct WriteRules {
    EncodingChoice choice;
    // The encoding of the bytes of a Set change that carries no text (copied from another file,
    // from the template): they are read in it and compared as text.
    TextEncoding bytesIn = TextEncoding::ShiftJis;
    bool standard = false;  // write edited texts in the form the standard recommends
    // Write every present text anew in the chosen form: the standard one, or a tEXt in the
    // encoding named. Each is read in the encoding that reads it (as automatic does).
    bool recode = false;
    // The chunks a removal takes first (ascending): a text set for a keyword that loses a copy
    // there is written even when it reads as that copy, and a kept text read from a copy there
    // is written anew unless a tEXt that reads the same stays.
    std::vector<std::uint64_t> droppedFirst;
    // The keywords a removal takes first: a text set for one is written as a new text.
    std::array<bool, kSlotCount> removedFirst{};
};

struct SlotWrites {
    TextRecords records;      // the writer's records, its copies to drop among the dropped chunks
    bool changesAny = false;  // some keyword's chunks change
    int nulSlot = -1;         // a text set that would bring a NUL in
    int badSlot = -1;         // a text set that its form's encoding cannot hold
    std::size_t badIndex = 0;
    char32_t badChar = 0;
    TextEncoding badEncoding = TextEncoding::ShiftJis;

    bool Refused() const { return nulSlot >= 0 || badSlot >= 0; }
};

SlotWrites ResolveWrites(const LoadedCopies& copies, const SlotChanges& changes,
                         const WriteRules& rules);
// The same, moving the kept tEXt texts out of `copies` instead of copying them.
SlotWrites ResolveWrites(LoadedCopies&& copies, const SlotChanges& changes,
                         const WriteRules& rules);

// Which keywords `writes` changes: a record other than the loaded tEXt, or a copy dropped.
std::array<bool, kSlotCount> ChangedSlots(const LoadedCopies& copies, const SlotWrites& writes);
