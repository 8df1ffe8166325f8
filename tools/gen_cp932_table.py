#!/usr/bin/env python3
"""Writes platform/cp932_table.inc, the double-byte tables of the code page 932 codec.

The mapping comes from Python's cp932 codec (Microsoft's table). Single bytes are not
tabulated: platform/cp932.cpp handles ASCII and half-width katakana by formula, and the
checks below make sure the formulas agree with the codec.

Where several byte pairs decode to the same character, the encoder writes the one Windows
writes: JIS X 0208 first, then NEC row 13, then the IBM extensions (0xFA40-0xFC4B), and
the NEC-selected IBM extensions (0xED40-0xEEFC) never. Python's encoder prefers the
NEC-selected pairs over the IBM ones, so its choice is not taken for those characters.

Usage: gen_cp932_table.py [output path]
"""

import os
import sys

LEAD_BYTES = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFC
TRAIL_COUNT = TRAIL_LAST - TRAIL_FIRST + 1

# Bytes Python decodes to U+0080 and U+F8F0-U+F8F3; the codec carries them instead, so
# those characters must not encode either.
UNDECODABLE_SINGLE_BYTES = [0x80, 0xA0, 0xFD, 0xFE, 0xFF]

DECODE_PER_LINE = 11
ENCODE_PER_LINE = 5


def decode_pair(lead, trail):
    try:
        text = bytes([lead, trail]).decode("cp932")
    except UnicodeDecodeError:
        return None
    assert len(text) == 1, (hex(lead), hex(trail), text)
    return ord(text)


def encode_char(code):
    try:
        return chr(code).encode("cp932")
    except UnicodeEncodeError:
        return None


def check_single_bytes():
    for byte in range(0x80):
        assert bytes([byte]).decode("cp932") == chr(byte), hex(byte)
        assert encode_char(byte) == bytes([byte]), hex(byte)
    for byte in range(0xA1, 0xE0):
        code = 0xFF61 + byte - 0xA1
        assert bytes([byte]).decode("cp932") == chr(code), hex(byte)
        assert encode_char(code) == bytes([byte]), hex(code)
    # A lead byte never pairs with a trail outside 0x40-0xFC.
    for lead in LEAD_BYTES:
        for trail in list(range(TRAIL_FIRST)) + list(range(TRAIL_LAST + 1, 0x100)):
            assert decode_pair(lead, trail) is None, (hex(lead), hex(trail))


def read_pairs():
    """Maps each decodable byte pair (as lead << 8 | trail) to its character."""
    pairs = {}
    for lead in LEAD_BYTES:
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            code = decode_pair(lead, trail)
            if code is not None:
                assert 0 < code < 0x10000 and not 0xD800 <= code < 0xE000, hex(code)
                pairs[lead << 8 | trail] = code
    return pairs


def windows_rank(pair):
    lead = pair >> 8
    if 0xED <= lead <= 0xEE:
        return 3  # NEC-selected IBM extensions
    if lead >= 0xFA:
        return 2  # IBM extensions
    if lead == 0x87:
        return 1  # NEC row 13
    return 0


def preferred_pairs(pairs):
    """Maps each character to the byte pair it encodes to."""
    candidates = {}
    for pair, code in pairs.items():
        candidates.setdefault(code, []).append(pair)
    preferred = {}
    for code, options in candidates.items():
        best = min(options, key=lambda pair: (windows_rank(pair), pair))
        python_choice = int.from_bytes(encode_char(code), "big")
        assert python_choice in options, hex(code)
        if best != python_choice:
            assert windows_rank(python_choice) == 3 and windows_rank(best) == 2, hex(code)
        preferred[code] = best
    return preferred


def one_way_pairs(pairs):
    """Characters Python's encoder writes as a pair although no pair decodes to them.

    These are the JIS X 0208 mappings of a few symbols (U+301C WAVE DASH for 0x8160 and
    the like): text from outside Windows encodes, and decodes back to the Windows form.
    """
    decoded = set(pairs.values())
    extra = {}
    for code in range(0x10000):
        if 0xD800 <= code < 0xE000 or code in decoded:
            continue
        encoded = encode_char(code)
        if encoded is None:
            continue
        if len(encoded) == 1:
            single = encoded[0]
            assert code < 0x80 or 0xFF61 <= code <= 0xFF9F or single in UNDECODABLE_SINGLE_BYTES
            continue
        pair = int.from_bytes(encoded, "big")
        assert pair in pairs, hex(code)
        extra[code] = pair
    return extra


def rows(items, per_line, indent):
    lines = []
    for start in range(0, len(items), per_line):
        lines.append(indent + ", ".join(items[start : start + per_line]) + ",")
    return lines


def decode_table_lines(pairs):
    lines = [
        "// Double-byte characters, indexed by lead byte (0x81-0x9F, then 0xE0-0xFC) and by",
        "// trail byte - 0x40. 0 means the pair is not a character.",
        "inline constexpr char16_t kDecode[%d][%d] = {" % (len(LEAD_BYTES), TRAIL_COUNT),
    ]
    for lead in LEAD_BYTES:
        values = [
            "0x%04X" % pairs.get(lead << 8 | trail, 0)
            for trail in range(TRAIL_FIRST, TRAIL_LAST + 1)
        ]
        lines.append("    {  // 0x%02X" % lead)
        lines += rows(values, DECODE_PER_LINE, " " * 8)
        lines.append("    },")
    lines.append("};")
    return lines


def encode_table_lines(entries):
    lines = [
        "struct EncodeEntry {",
        "    char16_t code;",
        "    unsigned short bytes;  // lead << 8 | trail",
        "};",
        "",
        "// Every character written as two bytes, sorted by character.",
        "inline constexpr EncodeEntry kEncode[%d] = {" % len(entries),
    ]
    values = ["{0x%04X, 0x%04X}" % entry for entry in sorted(entries.items())]
    lines += rows(values, ENCODE_PER_LINE, " " * 4)
    lines.append("};")
    return lines


def generate():
    check_single_bytes()
    pairs = read_pairs()
    encode = preferred_pairs(pairs)
    encode.update(one_way_pairs(pairs))
    # EM DASH is common in text typed outside Japan; like Windows, write it as the dash of
    # 0x815C (which decodes to HORIZONTAL BAR) instead of refusing it.
    assert 0x2014 not in encode and pairs[0x815C] == 0x2015
    encode[0x2014] = 0x815C
    for code in [0x80, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3]:
        assert code not in encode
    lines = [
        "// Generated by tools/gen_cp932_table.py from Python's cp932 codec. Do not edit.",
        "// clang-format off",
        "#pragma once",
        "",
        "namespace platform::cp932::table {",
        "",
    ]
    lines += decode_table_lines(pairs)
    lines.append("")
    lines += encode_table_lines(encode)
    lines += ["", "}  // namespace platform::cp932::table", "// clang-format on", ""]
    return "\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "platform", "cp932_table.inc")
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(generate())


if __name__ == "__main__":
    main()
