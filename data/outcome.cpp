/*
 * Builds failure records and turns them into one line for a person, in English or Japanese.
 * Failure fills in the code, step, path and system error, and callers add details afterwards.
 * DescribeReason then picks the language, looks the step up in a table of phrases and adds the
 * path, detail, system error and advice to the phrase. Parse failures are the exception: for them
 * only the detail is given.
 */
#include "data/outcome.h"

#include <cstring>

namespace {

// What a person reads for a step. English puts the file after the words; Japanese puts it where
// "%s" stands. `advice` says what to do about it, where there is something to do.
struct StepTexts {
    Step step;
    const char* english;
    const char* japanese;
    const char* adviceEnglish;
    const char* adviceJapanese;
};

// Entries are found by their step, not by position, so their order is free except that None must
// stay first as the fallback. A new Step needs an entry here, or its failures are described
// without any words. The english and japanese fields must not be null, since strings are built
// from them unchecked; a null advice means there is none. Each Japanese phrase takes the path at
// its one "%s".
const StepTexts kStepTexts[] = {
    {Step::None, "", "%s", nullptr, nullptr},
    {Step::OpenFile, "opening", "%s を開けません", nullptr, nullptr},
    {Step::ReadFile, "reading", "%s を読めません", nullptr, nullptr},
    // Not shown: the result code says what is wrong, the detail where.
    {Step::ParseFile, "reading the chunks of", "%s のチャンクを読めません", nullptr, nullptr},
    {Step::TempFile, "creating the temporary file in", "%s に一時ファイルを作れません", nullptr,
     nullptr},
    {Step::WriteNew, "writing the new file", "新しいファイル %s を書けません", nullptr, nullptr},
    {Step::StageNew, "placing the new file beside the target",
     "新しいファイルを %s の隣に置けません", nullptr, nullptr},
    {Step::CheckNew, "checking the new file (it does not read back as written)",
     "新しいファイル %s を読み返すと、書いた内容と一致しません", nullptr, nullptr},
    {Step::NoHeader, "saving a file without an image header (IHDR), which would lose its texts:",
     "%s には画像ヘッダー (IHDR) がなく、保存するとテキストが失われます", nullptr, nullptr},
    {Step::ReadOnly, "replacing a read-only file:", "読み取り専用のファイル %s は置き換えません",
     nullptr, nullptr},
    {Step::BackupIsTarget, "making a backup whose name is the file itself:",
     "バックアップの名前がファイル %s 自身になります", nullptr,
     "バックアップをオフにすると保存できます"},
    {Step::BackupIsSaved, "making a backup over another file saved in the same run:",
     "バックアップ %s は、同時に保存する別のファイルを置き換えます",
     "save the two apart, or without backups",
     "別々に保存するか、バックアップをオフにすると保存できます"},
    {Step::Backup, "making the backup", "バックアップ %s を作れません", nullptr, nullptr},
    {Step::Flush, "flushing the new file to disk", "新しいファイル %s をディスクに書き出せません",
     nullptr, nullptr},
    {Step::Replace, "replacing", "%s を置き換えられません", nullptr, nullptr},
    {Step::Restore, "putting back the old content of", "%s の元の内容を戻せません", nullptr,
     nullptr},
    {Step::SyncFolder, "making the changes durable in the folder",
     "フォルダー %s への変更を確定できません", nullptr, nullptr},
    {Step::ChangedWhileSaving, "changed by another program while saving:",
     "保存中に他のプログラムが %s を変更しました", nullptr, nullptr},
    {Step::ChangedSinceRead, "changed by another program since its texts were read:",
     "テキストを読み込んだ後に他のプログラムが %s を変更しました",
     "open it again to see its current texts", "開き直すと現在のテキストが表示されます"},
    {Step::Locked, "another program is saving", "他のプログラムが %s を保存しています", nullptr,
     nullptr},
    {Step::Attributes, "copying the extended attributes to", "拡張属性を %s にコピーできません",
     nullptr, nullptr},
    {Step::SafetyCopy, "copying aside the old content of", "%s の元の内容を退避できません", nullptr,
     nullptr},
};

const StepTexts& TextsOf(Step step) {
    for (const StepTexts& texts : kStepTexts)
        if (texts.step == step) return texts;
    // A step without an entry gets the texts of None: no English words, and in Japanese the path
    // alone.
    return kStepTexts[0];
}

// The parts always come in this order: words, path, detail, system error, damage warning, advice.
// BackupIsSaved on a.bak with no system error gives "making a backup over another file saved in
// the same run: a.bak; save the two apart, or without backups".
std::string EnglishReason(const Outcome& outcome) {
    const StepTexts& texts = TextsOf(outcome.step);
    std::string text = texts.english;
    // The space is left out when the step has no words, so the line does not start with a blank.
    if (!outcome.path.empty()) text += (text.empty() ? "" : " ") + outcome.path;
    if (!outcome.detail.empty()) text += " (" + outcome.detail + ")";
    if (outcome.error != 0) text += std::string(": ") + std::strerror(outcome.error);
    // A failed Restore can leave the target damaged, so the reader is warned and, when a complete
    // copy of the old content exists, told where it is.
    if (outcome.step == Step::Restore)
        text += outcome.keptAt.empty()
                    ? "; the file may be damaged"
                    : "; the file may be damaged, its old content is in " + outcome.keptAt;
    if (texts.adviceEnglish) text += std::string("; ") + texts.adviceEnglish;
    return text;
}

std::string JapaneseReason(const Outcome& outcome) {
    const StepTexts& texts = TextsOf(outcome.step);
    std::string text = texts.japanese;
    const std::size_t at = text.find("%s");
    // A plain replacement rather than a printf format, so a percent sign in a file name has no
    // effect. OpenFile on a.png starts the line with "a.png を開けません".
    if (at != std::string::npos) text.replace(at, 2, outcome.path);
    // Falls back to the common detail, which is all that is set when it is just a name or a
    // number.
    const std::string& detail = outcome.detailJa.empty() ? outcome.detail : outcome.detailJa;
    if (!detail.empty()) text += " (" + detail + ")";
    if (outcome.error != 0) text += std::string(": ") + std::strerror(outcome.error);
    if (outcome.step == Step::Restore)
        text += outcome.keptAt.empty() ? "。ファイルが壊れている可能性があります"
                                       : "。ファイルが壊れている可能性があります。元の内容は " +
                                             outcome.keptAt + " にあります";
    if (texts.adviceJapanese) text += std::string("。") + texts.adviceJapanese;
    return text;
}

}  // namespace

// The detail fields and keptAt stay empty for the caller to fill, as LoadInto does after a failed
// parse. Copying the path can throw std::bad_alloc.
Outcome Failure(int code, Step step, const std::string& path, int error) {
    Outcome outcome;
    outcome.code = code;
    outcome.step = step;
    outcome.error = error;
    outcome.path = path;
    return outcome;
}

// Never null: an unlisted step gives the empty text of None. The pointer is to a string literal,
// so it stays valid and must not be freed.
const char* StepText(Step step) {
    return TextsOf(step).english;
}

std::string DescribeReason(const Outcome& outcome, Language language) {
    // An empty line does not prove success: a ParseFile failure without a detail, such as a wrong
    // signature, gives one too. Test Ok() instead.
    if (outcome.Ok()) return {};
    // What is wrong with a file's chunks the result code says, and the detail where found.
    if (outcome.step == Step::ParseFile)
        return language == Language::Japanese && !outcome.detailJa.empty() ? outcome.detailJa
                                                                           : outcome.detail;
    return language == Language::Japanese ? JapaneseReason(outcome) : EnglishReason(outcome);
}
