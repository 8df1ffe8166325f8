/*
 * Puts the facts of a metadata chunk into one line of English or Japanese. DescribeMetadataChunk
 * chooses the table of words once and passes it down, so the functions for each type need no test
 * of the language. They collect the parts that are present, pass the file's own strings through
 * FileText, and let Joined set the separators. DescribeCredentialsRefusal stands apart with whole
 * sentences of its own.
 */
#include "reasons/metadata_text.h"

#include <cstdio>
#include <vector>

#include "platform/utf8.h"

namespace {

// The pieces of a line in one language. Both tables are filled by position, so a new member needs
// its text at the same place in each; one left out at the end would be null, which must not be
// appended to a string. Labels that come before a value carry their own trailing space.
struct Words {
    const char* camera;
    const char* taken;
    const char* artist;
    const char* gps;
    const char* noFacts;
    const char* exifUnread;
    const char* changed;
    const char* timeUnread;
    const char* credentials;
    const char* signedBy;
    const char* madeWith;
    const char* breaks;
    const char* credentialsUnread;
    const char* unknown;
    const char* unheld;
    const char* separator;
};

constexpr Words kEnglish = {
    "camera ",
    "taken ",
    "artist ",
    "GPS position",
    "no camera, date, artist or GPS position",
    "Exif data that cannot be read",
    "last changed ",
    "a time that cannot be read",
    "content credentials (C2PA)",
    "signed by ",
    "made with ",
    "; they no longer verify once anything else in the file changes",
    "content credentials that cannot be read",
    "a chunk of a type this program does not know",
    "not read",
    ", ",
};

constexpr Words kJapanese = {
    "カメラ ",
    "撮影日時 ",
    "作者 ",
    "GPS 位置情報あり",
    "カメラ・日時・作者・GPS 位置情報なし",
    "読めない Exif データ",
    "最終更新 ",
    "読めない時刻",
    "コンテンツ認証情報 (C2PA)",
    "署名 ",
    "作成 ",
    "。ファイルをほかに変更すると検証できなくなります",
    "読めないコンテンツ認証情報",
    "このプログラムが知らない種類のチャンク",
    "未読",
    "、",
};

const Words& WordsOf(Language language) {
    return language == Language::Japanese ? kJapanese : kEnglish;
}

// A text of the file as UTF-8: as it is when valid, else each byte as Latin-1.
std::string FileText(const std::string& bytes) {
    if (platform::utf8::IsValid(bytes)) return bytes;
    std::string utf8;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. A lone 0xE9 is
    // not valid UTF-8 and becomes U+00E9, the two bytes C3 A9.
    for (const char c : bytes) platform::utf8::AppendUtf8(static_cast<unsigned char>(c), utf8);
    return utf8;
}

std::string Joined(const std::vector<std::string>& parts, const Words& words) {
    std::string line;
    // An empty line means that no part came yet, so the parts given should not be empty.
    for (const std::string& part : parts) line += (line.empty() ? "" : words.separator) + part;
    return line;
}

// The model alone when it names the make already ("Canon" and "Canon EOS R5").
std::string Camera(const ExifFacts& exif) {
    if (exif.make.empty()) return FileText(exif.model);
    if (exif.model.empty()) return FileText(exif.make);
    // The make must open the model byte for byte: "Abc" with "Abc 5" gives "Abc 5", but with "ABC
    // 5" it gives "Abc ABC 5".
    if (exif.model.compare(0, exif.make.size(), exif.make) == 0) return FileText(exif.model);
    return FileText(exif.make) + ' ' + FileText(exif.model);
}

std::string DescribeExif(const ExifFacts& exif, const Words& words) {
    if (!exif.readable) return words.exifUnread;
    std::vector<std::string> parts;
    if (const std::string camera = Camera(exif); !camera.empty())
        parts.push_back(words.camera + camera);
    if (!exif.date.empty()) parts.push_back(words.taken + FileText(exif.date));
    if (!exif.artist.empty()) parts.push_back(words.artist + FileText(exif.artist));
    if (exif.gps) parts.push_back(words.gps);
    return parts.empty() ? words.noFacts : Joined(parts, words);
}

std::string DescribeTime(const ChunkTime& time, const Words& words) {
    if (!time.valid) return words.timeUnread;
    // Enough for the longest time: a year from two bytes is at most 65535, which makes 24
    // characters and the NUL.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return words.changed + std::string(text);
}

std::string DescribeCredentials(const CredentialFacts& credentials, const Words& words) {
    if (!credentials.manifestStore) return words.credentialsUnread;
    std::vector<std::string> parts = {words.credentials};
    if (!credentials.signer.empty()) parts.push_back(words.signedBy + FileText(credentials.signer));
    if (!credentials.claimGenerator.empty())
        parts.push_back(words.madeWith + FileText(credentials.claimGenerator));
    // Added after joining, because this text brings its own punctuation.
    return Joined(parts, words) + words.breaks;
}

}  // namespace

std::string DescribeMetadataChunk(const MetadataChunk& chunk, Language language) {
    const Words& words = WordsOf(language);
    // The order matters. An unknown type reads the same whether its data is held or not, and a
    // chunk that is not held must be caught before its default facts are described: a tIME chunk
    // would otherwise be told as a time that cannot be read.
    if (chunk.role == ChunkRole::Unknown) return words.unknown;
    if (!chunk.held) return words.unheld;
    if (chunk.type == "eXIf") return DescribeExif(chunk.exif, words);
    if (chunk.type == "tIME") return DescribeTime(chunk.time, words);
    if (chunk.type == "caBX") return DescribeCredentials(chunk.credentials, words);
    // A metadata chunk of another type gives an empty line.
    return {};
}

std::string DescribeCredentialsRefusal(Language language) {
    if (language == Language::Japanese)
        return "コンテンツ認証情報 (C2PA, caBX チャンク) "
               "があります。保存するとその署名が検証できなく"
               "なるため、保存しませんでした";
    return "holds content credentials (C2PA, a caBX chunk) whose signature any change to the file "
           "breaks; not saved";
}
