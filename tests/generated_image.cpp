/*
 * Builds the data of compressed and international text chunks by hand and puts together one sample
 * PNG that carries them. Ztxt and Itxt return chunk data alone, and PngBuilder adds the framing
 * around it.
 */
#include "generated_image.h"

#include <zlib.h>

#include "png_builder.h"

using namespace std::string_literals;

// compressBound gives the room needed in the worst case. compress2 then stores the real length in
// size, and the string is cut to it.
std::string Deflated(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::string stream(size, '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
    stream.resize(size);
    return stream;
}

// The first NUL ends the keyword and the second is compression method 0, deflate. Without the s
// suffix the literal would be taken as an empty string.
std::string Ztxt(const std::string& keyword, const std::string& text) {
    return keyword + "\0\0"s + Deflated(text);
}

// The three NULs end the keyword, say "not compressed" and give method 0. The language and the
// translated keyword each end in a NUL, while the text runs to the end of the chunk.
std::string Itxt(const std::string& keyword, const std::string& language,
                 const std::string& translated, const std::string& text) {
    return keyword + "\0\0\0"s + language + '\0' + translated + '\0' + text;
}

const std::string kXmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF/></x:xmpmeta>";
const std::string kJapaneseUtf8 = "\xE5\xA4\x95\xE7\x84\xBC\xE3\x81\x91";

std::string GeneratedImage() {
    return PngBuilder()
        .IHDR()
        .Chunk("gAMA", "\x00\x00\xB1\x8F"s)
        .Text("parameters", "a cat, Steps: 20, Sampler: Euler a")
        .Text("prompt", "{\"3\":{\"class_type\":\"KSampler\"}}")
        .Text("workflow", "{\"nodes\":[]}")
        .Text("Title", kJapaneseUtf8)
        .Chunk("iTXt", Itxt("Title", "ja", "\xE9\xA1\x8C", kJapaneseUtf8))
        .Chunk("iTXt", Itxt("XML:com.adobe.xmp", "", "", kXmp))
        .Chunk("zTXt", Ztxt("Comment", "made by hand"))
        .Chunk("eXIf", "MM\x00\x2A\x00\x00\x00\x08\x00\x00"s)
        .Chunk("pHYs", "\x00\x00\x0B\x13\x00\x00\x0B\x13\x01"s)
        .Chunk("quIt", "unknown, kept")
        .IDAT()
        .IEND()
        .Bytes();
}
