#include "ui/document.h"

#include <algorithm>
#include <utility>

#include "loading/content_digest.h"
#include "loading/file_bytes.h"
#include "saving/save_path.h"

Outcome Document::Load(const std::string& path, TextEncoding encoding) {
    CQuillet document;
    Outcome why;
    std::vector<OtherText> others;
    std::optional<ContentDigest> content;
    {
        // The bytes are needed only for the list: the mapping of a big file is let go at once.
        FileBytes bytes;
        document.LoadPNG(path, why, bytes);
        if (!why.Ok()) return why;
        if (ListOtherTexts(bytes.Walk(), encoding, others) != rcOK) {
            why.code = rcNoMemory;
            why.path = path;
            return why;
        }
        content = DigestOf(bytes);  // tells a touch from a change at the next save
    }
    loaded_ = std::move(document);
    path_ = path;
    encoding_ = encoding;
    otherTexts_ = std::move(others);
    content_ = content;
    marked_.clear();
    undo_.clear();
    return why;
}

void Document::Close() {
    loaded_ = CQuillet();
    path_.clear();
    otherTexts_.clear();
    content_.reset();
    marked_.clear();
    undo_.clear();
}

Outcome Document::Save(const std::string& target, const SlotChanges& changes,
                       bool makeBackup) const {
    TextRecords records = MakeRecords(loaded_.Texts, changes, encoding_);
    for (const std::uint64_t offset : marked_) records.DropChunk(offset);
    return SaveEditedTexts({path_, loaded_.LoadedFrom, content_}, target, records, makeBackup);
}

bool Document::IsMarked(std::uint64_t offset) const {
    return std::binary_search(marked_.begin(), marked_.end(), offset);
}

bool Document::Mark(const std::vector<std::uint64_t>& offsets, bool remove) {
    std::vector<std::uint64_t> marks = marked_;
    for (const std::uint64_t offset : offsets) {
        const auto at = std::lower_bound(marks.begin(), marks.end(), offset);
        const bool there = at != marks.end() && *at == offset;
        if (remove && !there) marks.insert(at, offset);
        if (!remove && there) marks.erase(at);
    }
    if (marks == marked_) return false;
    undo_.push_back(std::move(marked_));
    marked_ = std::move(marks);
    return true;
}

void Document::UndoRemoval() {
    if (undo_.empty()) return;
    marked_ = std::move(undo_.back());
    undo_.pop_back();
}
