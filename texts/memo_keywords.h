// Comment and Description share one memo: which of them it shows, and what a save does with the
// two. The window asks these rules instead of deciding them, so that no text the person has not
// seen is lost: where the file holds both, each keeps its own text and the choice only says
// which the memo shows; where it holds one, choosing the other keyword moves the text there.
#pragma once

#include <string>
#include <string_view>

#include "texts/text_edit.h"

// The memo's choice when it holds neither keyword (Not Use).
constexpr int kNoMemoSlot = -1;

// Which of the two keywords the open file holds a text for.
struct MemoHeld {
    bool comment = false;
    bool description = false;

    bool Both() const { return comment && description; }
    bool Any() const { return comment || description; }
};
MemoHeld MemoHeldBy(const LoadedTexts& loaded);
MemoHeld MemoHeldBy(std::string_view comment, std::string_view description);

// The keyword the memo shows after an open: the Description, else the Comment, else none.
int MemoSlotOnOpen(const MemoHeld& held);

// What a save does to the two keywords with the memo's choice `chosen`, before any edit of the
// memo's text is counted.
enum class MemoEffect {
    KeepsBoth,    // each keyword is written from its own text (unchanged when nobody edited it)
    Moves,        // the one text goes from `from` to the chosen keyword
    Removes,      // the one text the file holds is removed
    RemovesBoth,  // both texts are removed: ask before choosing this
};
struct MemoOutcome {
    MemoEffect effect = MemoEffect::KeepsBoth;
    int from = kNoMemoSlot;  // Moves and Removes: the keyword the file holds the text in
    int to = kNoMemoSlot;    // Moves: the chosen keyword
};
MemoOutcome OutcomeOfChoice(const MemoHeld& held, int chosen);

// Insert Template leaves the memo's choice as it is while the file holds a Comment or a
// Description, as the command line's template keeps both texts: a template never moves or
// removes a text the person sees. Without either, the template's choice is taken.
bool TemplateKeepsMemoChoice(const MemoHeld& held);

// One of the two keywords as the window has it when a save starts.
struct MemoKeywordText {
    std::u16string now;    // the text the person has for it
    std::u16string shown;  // the text the control showed right after the open filled it
};

// The memo's state when a save starts.
struct MemoAtSave {
    int chosen = kNoMemoSlot;
    MemoKeywordText memo;  // the memo's text; shown: as filled from the keyword of the open
    // Where the file holds both: the text of the keyword not chosen (the last one shown while
    // Not Use is chosen, which then goes too).
    MemoKeywordText other;
};

// The changes of Comment and Description: with both held, each keyword from its own text; else
// the memo's text to the chosen keyword and the other removed. An unchanged text keeps the bytes
// it was loaded with (also where it moves); an edited one keeps the line breaks of the lines
// nobody touched. Each keyword's edit is encoded in its own encoding (`commentIn`,
// `descriptionIn`): not ok, with the character, when that cannot hold it.
struct MemoChanges {
    EncodedEdit bad;  // ok unless a typed character cannot be stored
    SlotChange comment;
    SlotChange description;
};
MemoChanges ChangesOfMemo(const LoadedTexts& loaded, const MemoAtSave& memo, TextEncoding commentIn,
                          TextEncoding descriptionIn);
