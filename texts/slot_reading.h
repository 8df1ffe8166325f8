// Which of a keyword's text chunks a field shows, in which encoding it is read, and in which
// form an edited text is written.
//
// A keyword may stand in tEXt, zTXt and iTXt chunks at once. The field shows the iTXt text
// when one reads whole (it inflates and is UTF-8): PNG recommends iTXt for text, and readers that
// follow it show that one. Otherwise the tEXt text (what this program always wrote), else the
// zTXt one, else an iTXt that is not UTF-8, its bytes carried. Within a kind the first chunk that
// inflates counts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "png/keyword_table.h"
#include "png/text_kind.h"
#include "texts/encoding_choice.h"
#include "texts/text_encoding.h"

// Every copy of one keyword's text as loaded (bytes, CR LF line ends), and where its zTXt and
// iTXt chunks start.
struct SlotCopies {
    std::optional<std::string> plain;          // the first tEXt
    std::optional<std::string> compressed;     // the first readable zTXt, inflated
    std::optional<std::string> international;  // the first readable iTXt (UTF-8, if well made)
    std::string language;                      // that iTXt's language tag, as stored
    std::string translatedKeyword;             // and its translated keyword
    std::vector<std::uint64_t> copyOffsets;    // every zTXt and iTXt chunk of the keyword
    bool repeatedPlain = false;                // more than one tEXt chunk
};
using LoadedCopies = std::array<SlotCopies, kSlotCount>;

// The text a field shows.
struct SlotReading {
    bool present = false;
    TextKind kind = TextKind::tEXt;  // the chunk it was read from
    std::string_view text;           // its bytes as loaded, in the copies it was read from
    TextEncoding encoding = TextEncoding::ShiftJis;
    bool readsWhole = true;  // every byte decodes in `encoding`
    // Another copy of the keyword reads as another text, or could not be read (a later tEXt,
    // which a save drops, is not counted: SlotCopies::repeatedPlain says so).
    bool copiesDiffer = false;
};
using SlotReadings = std::array<SlotReading, kSlotCount>;

// The encoding a tEXt or zTXt text is read in when each text has its own: code page 932 for
// plain ASCII (it reads as it always did); UTF-8 when the bytes are valid UTF-8 (text in the
// other two almost never is); else code page 932 when it reads them whole, unless Latin-1 does
// too and code page 932 would read a double-byte character (with no byte 0x80-0x9F only the
// rarer kanji or user-defined ones: how accented Latin-1 letters look in it, "Crème", "Jörg") or
// a lone half-width katakana against an ASCII letter ("Äpfel"); else Latin-1 when it reads them
// whole; else code page 932, the house encoding, with the bytes it cannot read carried.
TextEncoding AutomaticEncoding(std::string_view bytes);

// A reading refers to the text in `copies`: it is valid while they are.
SlotReading ReadSlot(const SlotCopies& copies, const EncodingChoice& choice);
SlotReadings ReadSlots(const LoadedCopies& copies, const EncodingChoice& choice);

// How an edited text is written: the chunk kind and the encoding of its text.
struct WrittenForm {
    TextKind kind = TextKind::tEXt;
    TextEncoding encoding = TextEncoding::ShiftJis;
};

// The form the standard recommends: a Latin-1 tEXt for a text Latin-1 holds, else an
// uncompressed iTXt (UTF-8; with an empty language tag and translated keyword unless the text
// was read from an iTXt, whose ResolveWrites keeps). A text that holds a byte no encoding read
// (carried) cannot be UTF-8: it stays a tEXt in `readIn`.
WrittenForm StandardForm(std::u16string_view text, TextEncoding readIn);

// The form an edited text takes: the standard one when `standard` is asked; else back in the
// encoding and kind it was read in (an iTXt stays an iTXt, a tEXt or zTXt text becomes a tEXt
// in its encoding), so that no text is saved half in one encoding and half in another; an iTXt
// text that holds a byte no encoding read becomes a tEXt (in UTF-8 where each text has its own
// encoding, else in the encoding named), since an iTXt holds only UTF-8; a new
// text (the slot was empty) a tEXt in the encoding named. Where each text has its own encoding
// (automatic), a text that its encoding cannot hold is written whole as a UTF-8 tEXt, which that
// choice reads back, rather than refused.
//
// The form is chosen from the text; ResolveWrites then makes sure that where each text has its
// own encoding, the bytes of a code page 932 or Latin-1 tEXt read back as that encoding.
WrittenForm EditedForm(const SlotReading& reading, std::u16string_view text,
                       const EncodingChoice& choice, bool standard);
