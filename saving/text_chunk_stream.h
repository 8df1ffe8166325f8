// The text chunks a save writes after IHDR (see MakeTextChunks in png_write.h), made a piece
// at a time into a buffer of the caller's, so that a long text goes out without being held a
// second time as its chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "png/crc32.h"
#include "texts/stext_data.h"

class TextChunkStream {
  public:
    explicit TextChunkStream(const TextRecords& texts);

    // The bytes of all the chunks, as MakeTextChunks makes them.
    std::uint64_t Size() const { return size_; }
    // The length of the longest chunk's data.
    std::uint64_t LongestData() const { return longest_; }

    // Fills `out` with the next bytes of the chunks, at most `n` of them; 0 once all were
    // given.
    std::size_t Fill(std::uint8_t* out, std::size_t n);

  private:
    enum class Part { Head, Text, CRC };

    // Moves to the next used, non-empty slot (the head of its chunk); slot_ is kSlotCount when
    // none is left.
    void NextChunk();
    std::size_t FillHead(std::uint8_t* out, std::size_t n);
    std::size_t FillText(std::uint8_t* out, std::size_t n);
    std::size_t FillCRC(std::uint8_t* out, std::size_t n);

    const TextRecords& texts_;
    CRCTable table_;
    std::uint64_t size_ = 0;
    std::uint64_t longest_ = 0;
    bool started_ = false;
    int slot_ = -1;
    Part part_ = Part::Head;
    std::string head_;    // length, type, keyword, NUL, an iTXt's fields
    std::size_t at_ = 0;  // in the head, the text or the CRC
    std::uint32_t crc_ = 0;
    std::uint8_t crcBytes_[4] = {};
};
