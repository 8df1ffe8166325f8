// What a batch edit's changes are made of, before any file is written: texts typed for some
// keywords, the texts of another file, and the rule that none of them brings in a NUL that a
// file does not hold already.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "png/keyword_table.h"
#include "reasons/outcome.h"
#include "texts/copied_texts.h"
#include "texts/encoding_choice.h"
#include "texts/slot_writes.h"
#include "texts/text_edit.h"
#include "texts/text_encoding.h"

// Per slot, a text typed for it (LF or CR LF line breaks), or none to leave the slot as it is.
using TypedTexts = std::array<std::optional<std::u16string>, kSlotCount>;

// Turns each typed text into the change of its slot, over what `changes` held. Not ok, naming
// the slot and character, when one cannot be stored in `encoding`; `changes` may then be partly
// changed. A typed CR LF is stored as LF, as the window stores its line breaks.
EncodedEdit SetTypedTexts(const TypedTexts& texts, TextEncoding encoding, SlotChanges& changes);

// Every slot takes the text of `source` as its field shows it (from whichever chunk, read as
// `choice` says); an empty or missing one removes the keyword. The load's failure when the
// source cannot be read (`changes` unchanged then).
Outcome CopyTexts(const std::string& source, const EncodingChoice& choice, SlotChanges& changes);

// Every text chunk of `source` (--from-all), as texts/copied_texts.h holds them; the load's
// failure when the source cannot be read (`copied` empty then).
Outcome CopyAllTexts(const std::string& source, CopiedTexts& copied);

// The first slot whose change would bring a NUL into `file` (texts/text_nul.h), or -1. The file
// is read only when a change holds a NUL; one that does not load holds no text at all, so a NUL
// is refused (the save reports why it does not load).
int SlotGivenANul(const std::string& file, const SlotChanges& changes, TextEncoding encoding);

// What a save of `changes` into `file` would refuse (SlotWrites::Refused): a text that would
// bring in a NUL, or a character that the encoding its text is written in cannot hold, as
// ResolveWrites judges it against the file as it is now; one that does not load holds no text,
// so every text is new. The file is read only when a text set holds a NUL or a character
// `rules.choice.named` cannot store.
SlotWrites TextsRefused(const std::string& file, const SlotChanges& changes,
                        const WriteRules& rules);
