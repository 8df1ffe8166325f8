// quillet_hostile_png: writes the PNGs bench/peaks.sh measures quillet-cli on, each a valid file
// built to cost memory or time: a text of many line feeds, a very long text, many compressed
// texts that inflate far beyond their size (as other chunks, or as the copies of the keywords
// that loading reads), a million tiny texts.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "usage: quillet_hostile_png KIND N [M] OUT.png\n"
    "  lf-text N          one tEXt Comment of N MiB of line feeds\n"
    "  long-text N        one tEXt Comment of N MB of letters, a line feed every 80\n"
    "  bombs N M          N zTXt chunks that inflate to M MiB each\n"
    "  copies N           a zTXt and a compressed iTXt of each of the ten keywords, each\n"
    "                     inflating to N MiB\n"
    "  tiny-texts N       N tEXt chunks of one byte each\n";

[[noreturn]] void Usage() {
    std::fputs(kUsage, stderr);
    std::exit(2);
}

void PutU32(std::string& out, std::uint32_t n) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((n >> shift) & 0xFF);
}

void Chunk(std::FILE* file, const char* type, const std::string& data) {
    std::string framed;
    PutU32(framed, static_cast<std::uint32_t>(data.size()));
    framed += type;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    std::fwrite(framed.data(), 1, framed.size(), file);
    std::fwrite(data.data(), 1, data.size(), file);
    std::string tail;
    PutU32(tail, static_cast<std::uint32_t>(crc));
    std::fwrite(tail.data(), 1, tail.size(), file);
}

void Header(std::FILE* file) {
    std::fwrite("\x89PNG\r\n\x1a\n", 1, 8, file);
    std::string ihdr;
    PutU32(ihdr, 16);
    PutU32(ihdr, 16);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    Chunk(file, "IHDR", ihdr);
}

void End(std::FILE* file) {
    Chunk(file, "IDAT", std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10));
    Chunk(file, "IEND", "");
}

std::string Deflated(std::size_t zeros) {
    const std::string input(zeros, '\0');
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(input.data()), static_cast<uLong>(input.size()), 9);
    out.resize(size);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) Usage();
    const std::string kind = argv[1];
    const long n = std::atol(argv[2]);
    const long m = argc > 4 ? std::atol(argv[3]) : 0;
    std::FILE* file = std::fopen(argv[argc - 1], "wb");
    if (file == nullptr || n <= 0) Usage();
    Header(file);
    if (kind == "lf-text") {
        Chunk(file, "tEXt", std::string("Comment\0", 8) + std::string(std::size_t(n) << 20, '\n'));
    } else if (kind == "long-text") {
        std::string text(std::size_t(n) * 1000000, 'a');
        for (std::size_t at = 80; at < text.size(); at += 81) text[at] = '\n';
        Chunk(file, "tEXt", std::string("Comment\0", 8) + text);
    } else if (kind == "bombs" && m > 0) {
        const std::string bomb = std::string("Bomb\0\0", 6) + Deflated(std::size_t(m) << 20);
        for (long i = 0; i < n; ++i) Chunk(file, "zTXt", bomb);
    } else if (kind == "copies") {
        const char* const keywords[] = {"Title",    "Author",     "Copyright", "Creation Time",
                                        "Software", "Disclaimer", "Warning",   "Source",
                                        "Comment",  "Description"};
        const std::string stream = Deflated(std::size_t(n) << 20);
        for (const char* keyword : keywords) {
            Chunk(file, "zTXt", keyword + std::string("\0\0", 2) + stream);
            Chunk(file, "iTXt", keyword + std::string("\0\1\0\0\0", 5) + stream);
        }
    } else if (kind == "tiny-texts") {
        for (long i = 0; i < n; ++i) Chunk(file, "tEXt", std::string("k\0v", 3));
    } else {
        Usage();
    }
    End(file);
    return std::fclose(file) == 0 ? 0 : 1;
}
