/*
 * Turns the outcome of a load, a save, a settings write or a check of a PNG's chunks into
 * sentences for a person. DescribeReason looks the step up in a constant table, joins the path,
 * the finding and the system's error to its words, and last tells where the earlier content of a
 * torn file lies. Findings, framing faults and text faults go through switches that return an
 * empty string when there is nothing to say, and the callers use that emptiness to leave out
 * brackets and separators. Nothing is kept between calls, so they need no order.
 */
#include "reasons/reason_text.h"

#include <cstring>

#include "png/inflate.h"
#include "png/keyword_table.h"

namespace {

// ---- Steps

// What a person reads for a step. English puts the file after the words; Japanese puts it where
// "%s" stands. `advice` says what to do about it, where there is something to do.
struct StepWords {
    Step step;
    // Goes straight into a std::string, so it must not be null. It ends in a colon where the path
    // cannot be the object of the words, as in "replacing a read-only file: a.png".
    const char* english;
    // Must not be null either. JapaneseReason fills in the first "%s" alone, so a second one in a
    // row would be shown as it stands.
    const char* japanese;
    // Null where there is no advice. The two languages are read independently, so a row may advise
    // in one of them alone, as BackupIsTarget does in Japanese.
    const char* adviceEnglish;
    const char* adviceJapanese;
};

// The None row has to stay first, because WordsOf falls back to row 0. The other rows may stand in
// any order: each step has one row and is found by its value.
const StepWords kStepWords[] = {
    {Step::None, "", "%s", nullptr, nullptr},
    {Step::OpenFile, "opening", "%s を開けません", nullptr, nullptr},
    {Step::ReadFile, "reading", "%s を読めません", nullptr, nullptr},
    // Not shown: the result code says what is wrong, the finding where.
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
    {Step::LookUp, "looking up the status of", "%s の状態を調べられません", nullptr, nullptr},
};

// The reference points into the constant table, so it stays valid after the call.
const StepWords& WordsOf(Step step) {
    for (const StepWords& words : kStepWords)
        if (words.step == step) return words;
    // A step without a row here, such as Lock or Rewrite, which the settings table words, reads as
    // None: no words of its own, just the path, the finding and the system's error.
    return kStepWords[0];
}

// The same steps as the settings file's message words them: the message names the file, so the
// words speak of "it".
struct SettingsStepWords {
    Step step;
    const char* english;
    const char* japanese;
};

// A step can mean something else here than in kStepWords: StageNew is about permission bits here
// and about placing the new file there, so a change to one table does not carry over to the other.
// These rows hold no "%s", since DescribeSettingsWrite fills nothing in.
const SettingsStepWords kSettingsStepWords[] = {
    {Step::Name, "checking the section and key names", "セクションかキーの名前が正しくありません"},
    {Step::MakeFolder, "creating its folder", "フォルダーを作れません"},
    {Step::Lock, "taking its lock", "ファイルをロックできません"},
    {Step::ReadOnly, "it is read-only", "読み取り専用のファイルです"},
    {Step::ReadFile, "reading it", "ファイルを読めません"},
    {Step::TempFile, "creating the new file beside it", "隣に新しいファイルを作れません"},
    {Step::StageNew, "giving the new file its permission bits",
     "新しいファイルにアクセス権を設定できません"},
    {Step::WriteNew, "writing the new file", "新しいファイルを書けません"},
    {Step::Flush, "flushing the new file to disk", "新しいファイルをディスクに書き出せません"},
    {Step::Attributes, "copying its extended attributes", "拡張属性をコピーできません"},
    {Step::Replace, "renaming the new file over it", "新しいファイルで置き換えられません"},
    {Step::Rewrite, "rewriting it in place (it has more than one name)",
     "ファイルをその場で書き換えられません (ハードリンクで別の名前もあります)"},
    {Step::SyncFolder, "making the rename durable", "フォルダーへの変更を確定できません"},
};

// ---- Findings

std::string Number(std::uint64_t n) {
    // The 64-bit parameter takes file offsets, chunk lengths and the small header fields alike. It
    // is unsigned, so a negative value passed in would come out as a huge number.
    return std::to_string(n);
}

// The offset counts from 0 at the start of the file. With offset 57 and left 1 the English reads
// "1 byte from byte 57 on that is no whole chunk", so both the noun and the verb follow the count.
std::string ShortTailWords(const FramingFault& fault, bool ja) {
    const std::uint64_t left = fault.left;
    if (ja)
        return Number(fault.offset) + " バイト目からの " + Number(left) +
               " バイトがチャンクになっていない (最後のチャンクの後に付け足されたか、"
               "ファイルが途中で切れている)";
    return Number(left) + (left == 1 ? " byte" : " bytes") + " from byte " + Number(fault.offset) +
           (left == 1 ? " on that is" : " on that are") +
           " no whole chunk (bytes added after the last chunk, or a file cut off)";
}

// Bytes past the end of the image are said to be so, whatever chunk they would frame as.
std::string AfterEndWords(const FramingFault& fault, bool ja) {
    const std::uint64_t left = fault.left;
    if (ja)
        return Number(fault.offset) + " バイト目からの " + Number(left) +
               " バイトは画像の終わり (IEND チャンク) の後にあり、チャンクになっていない";
    // The count picks "byte" or "bytes" here and "is" or "are" further on; the Japanese needs no
    // such choice.
    return Number(left) + (left == 1 ? " byte" : " bytes") + " from byte " + Number(fault.offset) +
           " on, after the end of the image (the IEND chunk), " + (left == 1 ? "is" : "are") +
           " no chunk";
}

// Prints the length as the chunk claims it, and does not compare it with the bytes left: a length
// beyond PNG's limit of 2147483647 is wrong whatever the size of the file.
std::string OverLimitWords(const FramingFault& fault, bool ja) {
    return ja ? Number(fault.offset) + " バイト目のチャンクの長さ " + Number(fault.length) +
                    " バイトは PNG の上限を超えている"
              : "the chunk at byte " + Number(fault.offset) + " claims a length of " +
                    Number(fault.length) + " bytes, more than PNG allows";
}

std::string PastEndWords(const FramingFault& fault, bool ja) {
    // What is left counts from the start of the chunk, so the chunk's own framing is taken off to
    // get the room for its data. With an overhead of 12 bytes (length, type and CRC), 100 bytes
    // left give room for 88. The caller must pass at least the overhead, or the unsigned
    // subtraction wraps to a huge number.
    const std::uint64_t room = fault.left - kChunkOverhead;
    return ja ? Number(fault.offset) + " バイト目のチャンクの長さは " + Number(fault.length) +
                    " バイトだが、ファイルには残り " + Number(room) + " バイトしかない"
              : "the chunk at byte " + Number(fault.offset) + " claims " + Number(fault.length) +
                    " bytes, but only " + Number(room) + " are left in the file";
}

std::string CRCFaultWords(const CRCFault& fault, bool ja) {
    // A negative slot stands for the image header; any other is an index into KeywordTable and
    // must lie within it. The keyword is put in quotes, so that it stands apart from the chunk
    // type before it.
    const std::string name =
        fault.slot < 0 ? "IHDR" : std::string("tEXt \"") + KeywordTable[fault.slot] + "\"";
    return ja ? Number(fault.offset) + " バイト目の " + name + " チャンク"
              : "the " + name + " chunk at byte " + Number(fault.offset);
}

// What was found, in a few words; empty for none.
std::string FindingWords(const Outcome& outcome, bool ja) {
    // There is no default case, so a compiler that checks switches over enums can point out a
    // Finding added without words. The return after the switch covers a value outside the enum.
    switch (outcome.found) {
        case Finding::None:
            return {};
        case Finding::NotRegularFile:
            return ja ? "通常のファイルではありません" : "not a regular file";
        case Finding::ChangedWhileRead:
            return ja ? "読み込み中にファイルが変更されました"
                      : "the file changed while it was read";
        case Finding::Removed:
            return ja ? "削除されました" : "removed";
        case Finding::Replaced:
            return ja ? "別のファイルに置き換えられました" : "replaced by another file";
        case Finding::ContentChanged:
            return ja ? "内容が変わりました" : "its content changed";
        case Finding::TimeChanged:
            return ja ? "更新日時が変わりました" : "its modification time changed";
        case Finding::ChangedAndBack:
            return ja ? "保存中に変更されました" : "changed while saving";
        case Finding::SameFileAs:
            return ja ? outcome.other + " と同じファイル" : "the same file as " + outcome.other;
        case Finding::Attribute:
            // Shown as it is in both languages, so whoever fills in the outcome decides what it
            // says.
            return outcome.other;
        case Finding::Framing:
            // Uses the public function, so a framing fault reads the same inside a reason as on
            // its own. It takes a Language, hence the step back from the flag.
            return DescribeFramingFault(outcome.framing,
                                        ja ? Language::Japanese : Language::English);
        case Finding::BadCRC:
            return CRCFaultWords(outcome.crc, ja);
    }
    return {};
}

// ---- Text chunks

std::string TextFaultWords(const TextFault& fault, bool ja) {
    // What the number means depends on the kind: a compression method, a compression flag, a code
    // from zlib or a count of bytes. The other kinds do not use it.
    const std::string number = std::to_string(fault.number);
    switch (fault.kind) {
        case TextFaultKind::None:
            return {};
        case TextFaultKind::BadCRC:
            return ja ? "チャンクの CRC が一致しない" : "the chunk's CRC does not match";
        case TextFaultKind::NoKeyword:
            return ja ? "キーワードがチャンクの中で終わっていない"
                      : "the keyword does not end inside the chunk";
        case TextFaultKind::NoMethod:
            return ja ? "圧縮方式がない" : "the compression method is missing";
        case TextFaultKind::UnknownMethod:
            return ja ? "未知の圧縮方式 " + number : "unknown compression method " + number;
        case TextFaultKind::NoFlag:
            return ja ? "圧縮フラグがない" : "the compression flag is missing";
        case TextFaultKind::UnknownFlag:
            return ja ? "未知の圧縮フラグ " + number : "unknown compression flag " + number;
        case TextFaultKind::NoLanguage:
            return ja ? "言語タグがチャンクの中で終わっていない"
                      : "the language tag does not end inside the chunk";
        case TextFaultKind::NoTranslatedKeyword:
            return ja ? "翻訳されたキーワードがチャンクの中で終わっていない"
                      : "the translated keyword does not end inside the chunk";
        case TextFaultKind::StreamTooLong:
            return ja ? "圧縮されたテキストが zlib の扱える長さを超えている"
                      : "the compressed text is too long for zlib";
        case TextFaultKind::StreamEndsEarly:
            return ja ? "圧縮されたテキストが途中で終わっている" : "the compressed text ends early";
        case TextFaultKind::StreamNeedsDictionary:
            return ja ? "圧縮されたテキストがプリセット辞書を必要としている"
                      : "the compressed text needs a preset dictionary";
        case TextFaultKind::StreamDamaged: {
            // The bracket is never empty: "invalid data" stands in when zlib gave no message. Its
            // content is not translated, so it is the same after the Japanese words as after the
            // English.
            const std::string what =
                " (" + (fault.zlibMessage.empty() ? "invalid data" : fault.zlibMessage) + ")";
            return (ja ? "圧縮されたテキストが壊れている" : "the compressed text is damaged") +
                   what;
        }
        case TextFaultKind::StreamFailed:
            return ja ? "zlib がコード " + number + " で失敗した"
                      : "zlib failed with code " + number;
        case TextFaultKind::BytesAfterStream:
            return ja ? "圧縮されたテキストの終わりの後に " + number + " バイトある"
                      : number + (fault.number == 1 ? " byte follows" : " bytes follow") +
                            " the end of the compressed text";
    }
    return {};
}

// ---- Whole reasons

std::string SystemError(int error) {
    // Brings its own ": ", so a caller can append the result without a test; error 0 adds nothing.
    // The text of strerror follows the C locale, not the language asked for.
    return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

// Builds the line in a fixed order: words, path, finding, system error, advice. ChangedSinceRead
// on a.png with ContentChanged and error 0 gives "changed by another program since its texts were
// read: a.png (its content changed); open it again to see its current texts".
std::string EnglishReason(const Outcome& outcome) {
    const StepWords& words = WordsOf(outcome.step);
    std::string text = words.english;
    // Step None has no words, so the line then starts with the path itself and not with a space.
    if (!outcome.path.empty()) text += (text.empty() ? "" : " ") + outcome.path;
    const std::string found = FindingWords(outcome, false);
    if (!found.empty()) text += " (" + found + ")";
    text += SystemError(outcome.error);
    // A failed Restore leaves the file in doubt, so the warning is given even when no copy was
    // kept. This names keptAt already, which is why DescribeReason adds nothing more for this
    // step.
    if (outcome.step == Step::Restore)
        text += outcome.keptAt.empty()
                    ? "; the file may be damaged"
                    : "; the file may be damaged, its old content is in " + outcome.keptAt;
    if (words.adviceEnglish) text += std::string("; ") + words.adviceEnglish;
    return text;
}

std::string JapaneseReason(const Outcome& outcome) {
    const StepWords& words = WordsOf(outcome.step);
    std::string text = words.japanese;
    const std::size_t at = text.find("%s");
    // Searched once, before the path goes in, so a "%s" within the path stays as it is. The test
    // matters because replace throws when its position is npos.
    if (at != std::string::npos) text.replace(at, 2, outcome.path);
    const std::string found = FindingWords(outcome, true);
    if (!found.empty()) text += " (" + found + ")";
    text += SystemError(outcome.error);
    if (outcome.step == Step::Restore)
        text += outcome.keptAt.empty() ? "。ファイルが壊れている可能性があります"
                                       : "。ファイルが壊れている可能性があります。元の内容は " +
                                             outcome.keptAt + " にあります";
    if (words.adviceJapanese) text += std::string("。") + words.adviceJapanese;
    return text;
}

}  // namespace

// Where the image ends counts for more than the kind of fault: bytes after the end get the same
// words whether they would frame as a short tail or as an oversized chunk.
std::string DescribeFramingFault(const FramingFault& fault, Language language) {
    const bool ja = language == Language::Japanese;
    // An endOfImage of 0 means that no end is known. With endOfImage 57, a fault at 57 already
    // lies after the end, hence "<=" and not "<".
    const bool afterEnd = fault.endOfImage != 0 && fault.endOfImage <= fault.offset;
    // Kind None has to reach the switch, which returns the empty string the header promises;
    // without this test, a None whose offset lies past the end would be described as a fault.
    if (afterEnd && fault.kind != FramingFaultKind::None) return AfterEndWords(fault, ja);
    switch (fault.kind) {
        case FramingFaultKind::None:
            return {};
        case FramingFaultKind::ShortFile:
            return ja ? "ファイルが PNG のシグネチャより短い"
                      : "the file is shorter than the PNG signature";
        case FramingFaultKind::ShortTail:
            return ShortTailWords(fault, ja);
        case FramingFaultKind::OverLimit:
            return OverLimitWords(fault, ja);
        case FramingFaultKind::PastEnd:
            return PastEndWords(fault, ja);
        case FramingFaultKind::Unreadable:
            return ja ? Number(fault.offset) + " バイト目のチャンクを読めない"
                      : "the chunk at byte " + Number(fault.offset) + " could not be read";
    }
    return {};
}

namespace {

// A damaged file with other names may have been torn by a rewrite through one of them, whose
// copy lies beside that name: the file's other names cannot be found, but the copy's inode can.
std::string CopyElsewhereWords(std::uint64_t inode, bool ja) {
    // 0 stands for no such copy; DescribeReason then gets an empty string and adds no sentence.
    if (inode == 0) return {};
    // The inode is the one part of the copy's name known here, and the two ellipses stand for the
    // rest: inode 4711 gives ".QLT…-copy4711-…", enough to find the copy in a listing of the
    // folder.
    const std::string copy = ".QLT…-copy" + std::to_string(inode) + "-…";
    return ja ? "このファイルには別の名前もあります。その名前で書き換える保存が途中で"
                "終わったのなら、元の内容はその名前のフォルダーの " +
                    copy + " にあります"
              : "the file has other names: if a save that rewrote it through one of them was "
                "cut short, its whole earlier content is in a " +
                    copy + " file in that name's folder";
}

}  // namespace

// Has two parts: what failed, then where the earlier content lies if a rewrite was cut short.
// Either can be missing, so the separator is added only between two that are there.
std::string DescribeReason(const Outcome& outcome, Language language) {
    if (outcome.Ok()) return {};
    const bool ja = language == Language::Japanese;
    // What is wrong with a file's chunks the result code says, and the finding where.
    std::string text = outcome.step == Step::ParseFile ? FindingWords(outcome, ja)
                       : ja                            ? JapaneseReason(outcome)
                                                       : EnglishReason(outcome);
    // The words for Restore have named the copy already, so going on would name it twice.
    if (outcome.step == Step::Restore) return text;
    // A copy whose path is known wins over one known only by its inode: the second is not even
    // looked at when keptAt is set.
    const std::string elsewhere =
        outcome.keptAt.empty() ? CopyElsewhereWords(outcome.keptElsewhereInode, ja) : "";
    if (outcome.keptAt.empty() && elsewhere.empty()) return text;
    // The text is empty when a ParseFile outcome has no finding; the sentence about the copy then
    // stands alone, without a leading separator.
    if (!text.empty()) text += ja ? "。" : "; ";
    if (!elsewhere.empty()) return text + elsewhere;
    // Reached only with keptAt set: the two returns above have dealt with no copy at all and with
    // a copy known by its inode.
    return text + (ja ? "ファイルを書き換える保存が途中で終わりました。元の内容は " +
                            outcome.keptAt + " にあります"
                      : "a save that rewrote it was cut short: its whole earlier content is in " +
                            outcome.keptAt);
}

std::string DescribeSettingsWrite(const platform::IniWrite& write, Language language) {
    if (write.Ok()) return {};
    std::string text;
    // There is no fallback row as in WordsOf: a step the table does not list leaves the text
    // empty, and only the notes added below remain. Each step has one row, so running on after a
    // match changes nothing.
    for (const SettingsStepWords& words : kSettingsStepWords)
        if (words.step == write.step)
            text = language == Language::Japanese ? words.japanese : words.english;
    // Added to the step's words, not put in their place: ReadFile gives "reading it (it is not a
    // regular file)", and the system's error, if there is one, follows the bracket.
    if (write.notRegularFile)
        text += language == Language::Japanese ? " (通常のファイルではありません)"
                                               : " (it is not a regular file)";
    return text + SystemError(write.error);
}

std::string DescribeTextChunk(const TextChunk& chunk, Language language) {
    const bool ja = language == Language::Japanese;
    // The chunk's fault is read only for status Damaged; the other statuses are described without
    // it.
    switch (chunk.status) {
        case TextChunk::Status::Ok:
            return {};
        case TextChunk::Status::Damaged:
            return TextFaultWords(chunk.fault, ja);
        case TextChunk::Status::TooLarge: {
            // Two limits lead to TooLarge: one on all the compressed texts of a file together, one
            // on a single text. When the total is what stopped it, this chunk may be small in
            // itself, so the message speaks of the file and adds the chunk's stored size.
            if (chunk.pastFileBudget) {
                // Shifting by 20 bits divides by 1048576, so 67108864 bytes show as 64 MiB. A
                // limit that is no whole number of MiB would be shown rounded down.
                const std::string all = std::to_string(kMaxInflatedPerFile >> 20);
                const std::string stored = std::to_string(chunk.storedSize);
                return ja ? "ファイルの圧縮テキストは展開すると合わせて " + all +
                                " MiB を超える (このチャンクは圧縮で " + stored + " バイト)"
                          : "the file's compressed texts inflate to more than " + all +
                                " MiB in all (this one from " + stored + " compressed bytes)";
            }
            const std::string mebibytes = std::to_string(kMaxInflatedSize >> 20);
            return ja ? "展開すると " + mebibytes + " MiB を超える"
                      : "the text inflates to more than " + mebibytes + " MiB";
        }
        case TextChunk::Status::NoMemory:
            return ja ? "テキストを保持するメモリが足りない"
                      : "there is not enough memory to hold the text";
    }
    return {};
}

// With a name, the sentence says that this file is damaged; without one, it can only say that some
// save was cut short. Where the copy is comes last in both cases.
std::string DescribeKeptCopy(const std::string& file, const std::string& copy, Language language) {
    if (language == Language::Japanese)
        return (file.empty() ? std::string("書き換え中に中断された保存のファイル")
                             : file + " を書き換える保存が途中で終わり、ファイルは壊れています") +
               "。元の内容は " + copy + " にあります (そのまま残します)";
    return (file.empty() ? std::string("a save that rewrote a file no longer in this folder was "
                                       "cut short")
                         : file + " is damaged: a save that rewrote it was cut short") +
           "; its whole earlier content is kept in " + copy;
}

namespace {

// The depths PNG allows for each colour type, worded to follow "allows" in the message about the
// bit depth. Only palette images, type 3, stop at 8 bits while also allowing the small depths.
const char* AllowedDepths(std::uint8_t colorType) {
    switch (colorType) {
        case 0:
            return "1, 2, 4, 8 or 16";
        case 3:
            return "1, 2, 4 or 8";
        case 2:
        case 4:
        case 6:
            return "8 or 16";
        default:
            // An unknown colour type sets no rule of its own, so this lists each depth PNG has for
            // some type.
            return "1, 2, 4, 8 or 16";
    }
}

}  // namespace

// Expects at least one fault to be set, or the text would end after its colon. Width 0 together
// with interlace method 2 gives "the image header (IHDR) is damaged: width 0 (PNG allows 1 to
// 2147483647); interlace method 2 (PNG knows 0 and 1)".
std::string DescribeHeaderFaults(const ImageHeader& header, const HeaderFaults& faults) {
    // Has to come first: without a header its fields describe nothing, so no other fault is
    // listed.
    if (faults.missing) return "no image header (IHDR)";
    std::vector<std::string> parts;
    if (faults.length) parts.push_back(Number(header.length) + " bytes long (PNG's is 13)");
    if (faults.width)
        parts.push_back("width " + Number(header.width) + " (PNG allows 1 to 2147483647)");
    if (faults.height)
        parts.push_back("height " + Number(header.height) + " (PNG allows 1 to 2147483647)");
    // The allowed depths depend on the colour type, so the message names it too, even when the
    // colour type is at fault itself and gets its own part next.
    if (faults.bitDepth)
        parts.push_back("bit depth " + Number(header.bitDepth) + " (colour type " +
                        Number(header.colorType) + " allows " + AllowedDepths(header.colorType) +
                        ")");
    if (faults.colorType)
        parts.push_back("colour type " + Number(header.colorType) +
                        " (PNG knows 0, 2, 3, 4 and 6)");
    if (faults.compression)
        parts.push_back("compression method " + Number(header.compression) + " (PNG knows 0)");
    if (faults.filter) parts.push_back("filter method " + Number(header.filter) + " (PNG knows 0)");
    if (faults.interlace)
        parts.push_back("interlace method " + Number(header.interlace) + " (PNG knows 0 and 1)");
    std::string text = "the image header (IHDR) is damaged: ";
    // The separator goes before each part but the first, so a single fault reads without a stray
    // "; ".
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "; " : "") + parts[i];
    return text;
}

// An empty list means there is nothing to note. The notes do not exclude one another, so a file
// can get all three, in this order.
std::vector<std::string> DescribeStructureNotes(const StructureNotes& notes) {
    std::vector<std::string> lines;
    if (notes.headers > 1)
        lines.push_back(Number(static_cast<std::uint64_t>(notes.headers)) +
                        " image headers (IHDR), where PNG allows one; the last is shown");
    // Offset 0 can stand for "none", because a PNG starts with its 8-byte signature and no chunk
    // can begin there. There is room for one such keyword in the notes, so one line is the most
    // this adds.
    if (notes.longKeywordAt != 0)
        lines.push_back("the keyword of the text chunk at byte " + Number(notes.longKeywordAt) +
                        " is " + Number(notes.longKeywordLength) +
                        " bytes long, more than the 79 PNG allows");
    if (!notes.hasEnd) lines.push_back("no IEND chunk: the file may have been cut off");
    return lines;
}
