// Output made a piece at a time: a formatter appends to Text() and says where a piece may end
// (after a line); once a piece's worth is held it is written and let go, so that a long text is
// never held whole as output beside the text itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace cli {

class OutputPieces {
  public:
    using Write = std::function<void(const std::string& piece)>;
    static constexpr std::size_t kPieceSize = std::size_t{256} << 10;

    // Without `write`, everything is held for the caller to take whole.
    explicit OutputPieces(Write write = nullptr, std::size_t pieceSize = kPieceSize)
        : write_(std::move(write)), pieceSize_(pieceSize) {}

    std::string& Text() { return text_; }

    // A piece may end here: what is held goes out once it is a piece's worth.
    void MayEnd() {
        if (write_ && text_.size() >= pieceSize_) Flush();
    }
    // Writes what is held.
    void Flush();
    // Forgets what is held and not yet written (a part that could not be made whole).
    void Drop() { std::string().swap(text_); }
    // Room for `n` more bytes, where everything is held: a text is then made room for once.
    void Reserve(std::size_t n) {
        if (!write_) text_.reserve(text_.size() + n);
    }
    // The bytes written so far.
    std::uint64_t Written() const { return written_; }
    // Everything, where it was held.
    std::string Take() { return std::move(text_); }

  private:
    Write write_;
    std::size_t pieceSize_;
    std::string text_;
    std::uint64_t written_ = 0;
};

}  // namespace cli
