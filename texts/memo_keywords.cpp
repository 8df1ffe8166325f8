/*
 * Decides which of Comment and Description the memo shows and what a save does to each. The rules
 * start from which of the two hold loaded bytes: that picks the slot on open and the effect of a
 * choice. ChangesOfMemo draws the same distinction at save time and hands each text to
 * KeywordChange, which keeps, copies or encodes it. A failed encoding is reported in `bad`, to be
 * tested before the changes are used.
 */
#include "texts/memo_keywords.h"

#include "png/keyword_table.h"

namespace {

int OtherKeyword(int slot) {
    return slot == kCommentSlot ? kDescriptionSlot : kCommentSlot;
}

SlotChange& ChangeOf(MemoChanges& changes, int slot) {
    return slot == kCommentSlot ? changes.comment : changes.description;
}

// The change of one keyword whose text came from the file's `loaded` bytes (empty: typed anew),
// its own (`own`) or the other keyword's. Its own text untouched is kept: a long memo is then
// neither copied nor decoded again to find it unchanged.
SlotChange KeywordChange(int slot, const MemoKeywordText& text, const std::string& loaded, bool own,
                         TextEncoding encoding, EncodedEdit& bad) {
    // An untouched text that moves is set as its loaded bytes, without passing through `encoding`.
    if (text.now == text.shown)
        return own ? SlotChange{SlotAction::Keep, {}} : SlotChange{SlotAction::Set, loaded};
    const EncodedEdit encoded =
        loaded.empty() ? EncodeEdit(slot, text.now, encoding)
                       : EncodeEditKeepingBreaks(slot, text.now, text.shown, loaded, encoding);
    // Only a failure writes `bad`, so a later call that succeeds does not clear an earlier
    // failure.
    if (!encoded.ok) {
        bad = encoded;
        return {};
    }
    return {SlotAction::Set, encoded.bytes};
}

}  // namespace

MemoHeld MemoHeldBy(const LoadedTexts& loaded) {
    return MemoHeldBy(loaded[kCommentSlot], loaded[kDescriptionSlot]);
}

MemoHeld MemoHeldBy(std::string_view comment, std::string_view description) {
    return {!comment.empty(), !description.empty()};
}

int MemoSlotOnOpen(const MemoHeld& held) {
    if (held.description) return kDescriptionSlot;
    if (held.comment) return kCommentSlot;
    return kNoMemoSlot;
}

MemoOutcome OutcomeOfChoice(const MemoHeld& held, int chosen) {
    if (held.Both())
        return {chosen == kNoMemoSlot ? MemoEffect::RemovesBoth : MemoEffect::KeepsBoth};
    const int holder = MemoSlotOnOpen(held);
    // The default outcome is KeepsBoth without slots; it also stands for no text held and for the
    // holder chosen again.
    if (holder == kNoMemoSlot || chosen == holder) return {};
    if (chosen == kNoMemoSlot) return {MemoEffect::Removes, holder};
    return {MemoEffect::Moves, holder, chosen};
}

bool TemplateKeepsMemoChoice(const MemoHeld& held) {
    return held.Any();
}

MemoChanges ChangesOfMemo(const LoadedTexts& loaded, const MemoAtSave& memo, TextEncoding commentIn,
                          TextEncoding descriptionIn) {
    auto in = [&](int slot) { return slot == kCommentSlot ? commentIn : descriptionIn; };
    MemoChanges changes;
    // Both start as Remove, so a keyword not assigned below goes: with only a Comment held and
    // Description chosen, Description takes the text and the Comment stays Remove.
    changes.comment = {SlotAction::Remove, {}};
    changes.description = {SlotAction::Remove, {}};
    if (memo.chosen == kNoMemoSlot) return changes;
    const MemoHeld held = MemoHeldBy(loaded);
    if (held.Both()) {
        const int other = OtherKeyword(memo.chosen);
        ChangeOf(changes, memo.chosen) = KeywordChange(memo.chosen, memo.memo, loaded[memo.chosen],
                                                       true, in(memo.chosen), changes.bad);
        // Stopping here keeps the chosen keyword's failure in `bad`, which the second call could
        // overwrite.
        if (!changes.bad.ok) return changes;
        ChangeOf(changes, other) =
            KeywordChange(other, memo.other, loaded[other], true, in(other), changes.bad);
        return changes;
    }
    // The one text, or none: it goes to the chosen keyword, edited or not.
    const int holder = MemoSlotOnOpen(held);
    // The conditional yields a temporary string, which this reference keeps alive until the
    // function returns.
    const std::string& from = holder == kNoMemoSlot ? std::string() : loaded[holder];
    ChangeOf(changes, memo.chosen) = KeywordChange(
        memo.chosen, memo.memo, from, holder == memo.chosen, in(memo.chosen), changes.bad);
    return changes;
}
