#include "ui/document.h"

#include <algorithm>
#include <utility>

#include "loading/content_digest.h"
#include "loading/file_bytes.h"
#include "saving/save_path.h"

// The bytes read whole are digested at once; a mapped (big) file is read again on the
// document's digest thread, so that its load never waits for every page of it.
std::shared_future<std::optional<ContentDigest>> Document::StartDigest(const FileBytes& bytes,
                                                                       const std::string& path) {
    if (!bytes.mapping) {
        digests_.Stop();  // of the file open before
        std::promise<std::optional<ContentDigest>> done;
        done.set_value(DigestOf(bytes));
        return done.get_future().share();
    }
    return digests_.Start(path, bytes.status);  // stops the digest of the file open before
}

Outcome Document::Load(const std::string& path, const EncodingChoice& choice) {
    const TextEncoding encoding = choice.named;
    CQuillet document;
    Outcome why;
    std::vector<OtherText> others;
    std::shared_future<std::optional<ContentDigest>> content;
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
        content = StartDigest(bytes, path);  // tells a touch from a change at a save
    }
    loaded_ = std::move(document);
    path_ = path;
    encoding_ = encoding;
    readings_ = ReadSlots(loaded_.Copies, choice);
    for (int slot = 0; slot < kSlotCount; ++slot) shown_[slot] = readings_[slot].text;
    otherTexts_ = std::move(others);
    content_ = std::move(content);
    marked_.clear();
    undo_.clear();
    return why;
}

void Document::Close() {
    loaded_ = CQuillet();
    path_.clear();
    otherTexts_.clear();
    readings_ = {};
    shown_ = {};
    digests_.Stop();
    content_ = {};
    marked_.clear();
    undo_.clear();
}

Outcome Document::Save(const std::string& target, TextRecords records, bool makeBackup) const {
    for (const std::uint64_t offset : marked_) records.DropChunk(offset);
    const std::optional<ContentDigest> content =
        content_.valid() ? content_.get() : std::optional<ContentDigest>();
    return SaveEditedTexts({path_, loaded_.LoadedFrom, content}, target, records, makeBackup);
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
