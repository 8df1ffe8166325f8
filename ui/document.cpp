/*
 * Holds one open PNG: its loaded copies, the lists read from its chunks, and the marks that say
 * what a save drops or rewrites. Load gathers its results in locals and then replaces the members.
 * Edits such as Mark, MarkStrip and SetText change a copy of the marks and pass it to ChangeMarks,
 * which records the undo step. Save and SaveBreaksCredentials apply the marked chunks to their own
 * copy of the records. Chunk offsets tie all this to the file as loaded.
 */
#include "ui/document.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "loading/content_digest.h"
#include "loading/file_bytes.h"
#include "saving/png_write.h"
#include "saving/save_path.h"
#include "texts/credentials_kept.h"
#include "texts/keyword_rules.h"
#include "texts/other_contents.h"

// The bytes read whole are digested at once; a mapped (big) file is read again on the
// document's digest thread, so that its load never waits for every page of it.
std::shared_future<std::optional<ContentDigest>> Document::StartDigest(const FileBytes& bytes,
                                                                       const std::string& path) {
    if (!bytes.mapping) {
        digests_.Stop();  // of the file open before
        // A promise kept on the spot gives a future that is ready at once, so Save can treat small
        // and mapped files alike.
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
    std::vector<MetadataChunk> metadata;
    std::u16string otherContents;
    RemovalPlan strip;
    std::shared_future<std::optional<ContentDigest>> content;
    {
        // The bytes are needed only for the list: the mapping of a big file is let go at once.
        FileBytes bytes;
        // The fields show the readings of the copies: a second copy of each text is not held.
        document.LoadPNG(path, why, bytes, nullptr, TextsHeld::CopiesOnly);
        if (!why.Ok()) return why;
        if (ListOtherTexts(bytes.Walk(), encoding, others) != rcOK) {
            why.code = rcNoMemory;
            why.path = path;
            return why;
        }
        metadata = ListMetadataChunks(bytes.Walk());
        otherContents = OtherContentsLine(OtherContentNames(bytes.Walk()));
        // The plan for a full strip is worked out while the bytes are at hand; MarkStrip and
        // StrippedChanges use it later without walking the file again.
        TextRemoval stripping;
        stripping.strip = true;
        strip = PlanRemoval(bytes.Walk(), stripping);
        content = StartDigest(bytes, path);  // tells a touch from a change at a save
    }
    // The members change only from here on, after the last return on failure. StartDigest also had
    // to come after those returns, since it stops the digest of the document still open.
    loaded_ = std::move(document);
    path_ = path;
    encoding_ = encoding;
    readings_ = ReadSlots(loaded_.Copies, choice);
    otherTexts_ = std::move(others);
    metadata_ = std::move(metadata);
    otherContents_ = std::move(otherContents);
    strip_ = std::move(strip);
    content_ = std::move(content);
    // Marks and undo steps hold offsets into the file open before, which would point at other
    // chunks in this one.
    marks_ = {};
    undo_.clear();
    return why;
}

void Document::Close() {
    loaded_ = CQuillet();
    path_.clear();
    otherTexts_.clear();
    metadata_.clear();
    otherContents_.clear();
    strip_ = {};
    readings_ = {};
    digests_.Stop();
    content_ = {};
    marks_ = {};
    undo_.clear();
}

Outcome Document::Save(const std::string& target, TextRecords records, bool makeBackup,
                       std::vector<KeptCopy>& keptCopies) const {
    // The records came by value, so the caller's own set keeps these chunks.
    for (const std::uint64_t offset : marks_.chunks) records.DropChunk(offset);
    // For a mapped file, get waits until the digest is done. Calling it on an invalid future is
    // undefined, hence the check.
    const std::optional<ContentDigest> content =
        content_.valid() ? content_.get() : std::optional<ContentDigest>();
    return SaveEditedTexts({path_, loaded_.LoadedFrom, content}, target, records, makeBackup,
                           &keptCopies);
}

LoadedTexts Document::ShownTexts() const {
    LoadedTexts shown;
    for (int slot = 0; slot < kSlotCount; ++slot) shown[slot] = readings_[slot].text;
    return shown;
}

bool Document::IsMarked(std::uint64_t offset) const {
    // The search relies on ascending offsets, an order that Mark and MarkStrip both keep.
    return std::binary_search(marks_.chunks.begin(), marks_.chunks.end(), offset);
}

bool Document::Mark(const std::vector<std::uint64_t>& offsets, bool remove) {
    Marks marks = marks_;
    for (const std::uint64_t offset : offsets) {
        // lower_bound finds the place that keeps the list ascending: marking 30 in {10, 50}
        // inserts it before 50, and marking it again finds it there and adds nothing.
        const auto at = std::lower_bound(marks.chunks.begin(), marks.chunks.end(), offset);
        const bool there = at != marks.chunks.end() && *at == offset;
        if (remove && !there) marks.chunks.insert(at, offset);
        if (!remove && there) marks.chunks.erase(at);
    }
    return ChangeMarks(std::move(marks));
}

bool Document::MarkStrip() {
    if (!strip_.takesAny) return false;
    Marks marks = marks_;
    std::vector<std::uint64_t> chunks;
    // Both lists must be ascending, and an offset in both is taken once: {10, 50} with {10, 30}
    // gives {10, 30, 50}.
    std::set_union(marks.chunks.begin(), marks.chunks.end(), strip_.chunks.begin(),
                   strip_.chunks.end(), std::back_inserter(chunks));
    marks.chunks = std::move(chunks);
    // PlanRemoval files managed tEXt chunks under their slots and not in its chunk list, so the
    // offsets above do not cover them.
    marks.theTen = true;
    return ChangeMarks(std::move(marks));
}

bool Document::MarkCredentials() {
    return Mark(CredentialChunks(metadata_), true);
}

SlotChanges Document::StrippedChanges() const {
    SlotChanges changes;
    ApplyRemoval(strip_, changes);
    return changes;
}

bool Document::SaveBreaksCredentials(TextRecords records) const {
    // With no credentials left in the file there is nothing to break. Otherwise a save breaks them
    // unless it would write the source out unchanged, which is judged after dropping the same
    // chunks as Save.
    if (!KeepsCredentials(metadata_, marks_.chunks)) return false;
    for (const std::uint64_t offset : marks_.chunks) records.DropChunk(offset);
    return !WritesSourceAsItIs(SourceFile(path_, loaded_.LoadedFrom), records);
}

bool Document::Marks::operator==(const Marks& other) const {
    if (theTen != other.theTen || chunks != other.chunks || texts.size() != other.texts.size())
        return false;
    // The sizes are equal by now, so one index serves both lists. Order counts: the same edits in
    // another order are unequal.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].keyword != other.texts[i].keyword || texts[i].text != other.texts[i].text)
            return false;
    return true;
}

// A text given back as the list shows it, never edited before, is no edit.
bool Document::SetText(const std::u16string& keyword, const std::u16string& text) {
    Marks marks = marks_;
    const auto same = [&](const OtherTextEdit& edit) { return edit.keyword == keyword; };
    const auto at = std::find_if(marks.texts.begin(), marks.texts.end(), same);
    // An earlier edit is replaced in place, which keeps one entry for each keyword. It stays an
    // edit even if the text is again the one the list shows.
    if (at != marks.texts.end()) {
        at->text = text;
    } else {
        const auto shown = [&](const OtherText& other) {
            return other.Ok() && KeywordOf(other) == keyword && TextOf(other) == text;
        };
        if (std::any_of(otherTexts_.begin(), otherTexts_.end(), shown)) return false;
        marks.texts.push_back({keyword, text});
    }
    return ChangeMarks(std::move(marks));
}

bool Document::HasText(const std::u16string& keyword) const {
    const auto reads = [&](const OtherText& text) {
        return text.Ok() && KeywordOf(text) == keyword;
    };
    // EditedText returns a pointer, so an edit to an empty text still counts as having one.
    return EditedText(keyword) || std::any_of(otherTexts_.begin(), otherTexts_.end(), reads);
}

std::optional<std::u16string> Document::KeywordInAnotherCase(const std::u16string& keyword) const {
    const std::string typed = KeywordBytes(keyword);
    const auto variant = [&](std::string_view stored) {
        // For a typed "title", a stored "Title" is a variant and "title" itself is not.
        return stored != typed && EqualIgnoringCase(stored, typed);
    };
    for (const OtherTextEdit& edit : marks_.texts)
        if (variant(KeywordBytes(edit.keyword))) return edit.keyword;
    for (const OtherText& text : otherTexts_)
        if (variant(text.Keyword())) return KeywordOf(text);
    return std::nullopt;
}

const std::u16string* Document::EditedText(const std::u16string& keyword) const {
    // The pointer returned leads into marks_, so it must not be kept past the next edit, undo,
    // load or close.
    for (const OtherTextEdit& edit : marks_.texts)
        if (edit.keyword == keyword) return &edit.text;
    return nullptr;
}

Outcome Document::PlanTextWrites(OtherTextWrites& writes) const {
    // Cleared first, so that the caller finds no old writes after an early return or a failed
    // load.
    writes = {};
    if (marks_.texts.empty()) return {};
    // Load let the file's bytes go, and the plan needs a walk over them, so the file is read
    // again.
    CQuillet again;
    Outcome why;
    FileBytes bytes;
    if (again.LoadPNG(path_, why, bytes, nullptr, TextsHeld::CopiesOnly) != rcOK) return why;
    writes = PlanOtherTextWrites(bytes.Walk(), marks_.texts, marks_.chunks);
    return why;
}

bool Document::ChangeMarks(Marks marks) {
    // Marks that come out the same add no undo step, so each step taken back changes something.
    if (marks == marks_) return false;
    undo_.push_back(std::move(marks_));
    marks_ = std::move(marks);
    return true;
}

void Document::UndoRemoval() {
    if (undo_.empty()) return;
    // The marks being undone are overwritten and not kept, so there is no way to redo them.
    marks_ = std::move(undo_.back());
    undo_.pop_back();
}
