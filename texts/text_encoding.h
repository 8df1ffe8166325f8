// The encodings the ten keywords' texts may be read and written in. PNG defines tEXt as
// Latin-1; the house default is code page 932 (Shift_JIS with the Windows extensions), which is
// how the texts were always stored here; UTF-8 is what most image writers store today.
//
// Decoding never fails: a byte that does not decode is carried (platform/carried_byte.h), which
// encoding turns back into the same byte, so a text nobody edited is written back byte for
// byte in every encoding. Encoding never replaces a character: one the encoding cannot store
// makes the result not ok, naming it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec_loops.h"

enum class TextEncoding : std::uint8_t { ShiftJis, Utf8, Latin1 };

constexpr TextEncoding kDefaultEncoding = TextEncoding::ShiftJis;

// The name the settings file stores: "Shift_JIS", "UTF-8" or "Latin-1".
const char* SettingsName(TextEncoding encoding);
// The encoding a settings file's value names; anything but the three names is Shift_JIS.
TextEncoding EncodingFromSettings(std::string_view value);

// The encoding a command line names: shift_jis (also cp932, sjis), utf-8 or latin-1, in any
// case. False for any other name.
bool ParseEncodingName(std::string_view name, TextEncoding& encoding);
// "shift_jis, cp932, sjis, utf-8, latin-1", for a message that lists them.
const char* EncodingNameList();

// How a message names the encoding: "code page 932", "UTF-8", "Latin-1".
const char* EncodingLabel(TextEncoding encoding);

// The bytes as UTF-16, each byte that does not decode carried. Latin-1 as PNG defines it has no
// C1 controls: a byte 0x80-0x9F does not decode.
std::u16string DecodeText(TextEncoding encoding, std::string_view bytes);

// True when every byte decodes (nothing is carried).
bool DecodesWhole(TextEncoding encoding, std::string_view bytes);

// The bytes when ok; else the UTF-16 index of the first character the encoding cannot store,
// and that character.
using EncodedText = platform::EncodedText;

// Encodes UTF-16 text; a carried byte becomes its byte again.
EncodedText EncodeText(TextEncoding encoding, std::u16string_view text);

// The encoding a text stored in `chosen` seems to be written in instead, if any: UTF-8 for valid
// UTF-8 with a byte above 0x7F (which text in the other two encodings almost never is), else the
// first of UTF-8, Shift_JIS and Latin-1 in which the text decodes whole, when it does not in
// `chosen`.
std::optional<TextEncoding> LooksLike(TextEncoding chosen, std::string_view bytes);
