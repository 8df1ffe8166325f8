#include "cli/output_pieces.h"

namespace cli {

void OutputPieces::Flush() {
    if (!write_ || text_.empty()) return;
    write_(text_);
    written_ += text_.size();
    text_.clear();  // the room stays for the next piece
}

}  // namespace cli
