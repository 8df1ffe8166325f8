// Another program's change of the open file, damaged files and names that are not UTF-8: each is
// named in the message's headline, and the person's edits always have a way out.
#include <fcntl.h>
#include <sys/stat.h>

#include <QTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>

#include "form_fixture.h"
#include "res/string_ids.h"
#include "test_files.h"
#include "ui/path_label.h"

namespace {

constexpr int kTitle = 0;

// What another program does to the open file; returns what the file then holds.
struct Change {
    const char* name;
    std::function<std::string(const std::string& path)> act;
    bool saveGoesOn;  // Save still writes the open file
};

void SetTime(const std::string& path) {
    timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

const Change kChanges[] = {
    {"touched",
     [](const std::string& path) {
         SetTime(path);
         return ReadFileBytes(path);
     },
     true},
    {"rewrittenAtTheSameSize",
     [](const std::string& path) {
         const std::string theirs = PngWithTexts({{"Author", "mx"}});
         WriteFileBytes(path, theirs);
         SetTime(path);
         return theirs;
     },
     false},
    {"rewritten",
     [](const std::string& path) {
         const std::string theirs = PngWithTexts({{"Author", "theirs"}});
         WriteFileBytes(path, theirs);
         return theirs;
     },
     false},
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

class ChangedFileTest : public FormTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangedFileTest, saveSaysWhoChangedItAndSaveAsKeepsTheEdits) {
    const std::string path = Open("a.png", PngWithTexts({{"Author", "me"}}));
    const std::string theirs = GetParam().act(path);
    Type(Edit(kTitle), "ours");
    form->Menu_SaveClick();
    if (GetParam().saveGoesOn) {
        EXPECT_EQ(dialogs->shown.back().text, Str(sidFileSaved));
        EXPECT_EQ(LoadTexts(path)[kTitle], "ours");
        return;
    }
    ASSERT_EQ(dialogs->shown.back().kind, ScriptedDialogs::Shown::Failure);
    EXPECT_EQ(dialogs->shown.back().text, Str(sidChangedByOther));
    EXPECT_EQ(ReadFileBytes(path), theirs);
    EXPECT_TRUE(form->IsModified());

    const std::string copy = dir.File("b.png");
    dialogs->saveChoices = {copy};
    form->Menu_SaveAsClick();
    EXPECT_EQ(dialogs->shown.back().text, Str(sidFileSaved));
    EXPECT_EQ(LoadTexts(copy)[kTitle], "ours");
    EXPECT_EQ(LoadTexts(copy)[1], "me");  // the Author the person saw, not theirs
    EXPECT_EQ(ReadFileBytes(path), theirs);
    EXPECT_EQ(form->CurrentPath(), copy);
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, ChangedFileTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             return info.param.name;
                         });

using BigChangedFileTest = FormTest;

// A file big enough to be mapped is digested apart from its load: a touch still passes, a
// rewrite at the same size still does not.
TEST_F(BigChangedFileTest, aTouchPassesAndARewriteAtTheSameSizeDoesNot) {
    const std::string idat(6 << 20, '\x5A');
    const auto big = [&](const char* author) {
        return PngBuilder().IHDR(4, 3, 8, 2).Text("Author", author).IDAT(idat).IEND().Bytes();
    };
    for (const bool rewrite : {false, true}) {
        SCOPED_TRACE(rewrite ? "rewritten" : "touched");
        const std::string path = Open(rewrite ? "r.png" : "t.png", big("me"));
        QTRY_VERIFY(form->OpenDocument().DigestMade());  // a change while it is made counts
        if (rewrite) WriteFileBytes(path, big("mx"));
        SetTime(path);
        Type(Edit(kTitle), "ours");
        form->Menu_SaveClick();
        EXPECT_EQ(dialogs->shown.back().text, rewrite ? Str(sidChangedByOther) : Str(sidFileSaved));
        EXPECT_EQ(LoadTexts(path)[kTitle], rewrite ? "" : "ours");
    }
}

// Damaged files: the headline names the damage and where.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> damage;
    std::function<QString(const std::string& good)> headline;
};

std::string WithBadTitleCRC(const std::string& good) {
    const std::string png = PngWithTexts({{"Title", "t"}});
    std::string bad = png;
    const std::size_t title = bad.find("tEXtTitle");
    const std::size_t crc = title + 4 + 7;  // type, then "Title\0t"
    bad[crc] = static_cast<char>(bad[crc] ^ 1);
    (void)good;
    return bad;
}

QString Filled(int id, std::initializer_list<std::size_t> numbers) {
    QStringList values;
    for (const std::size_t n : numbers) values << QString::number(n);
    return FormatStr(id, values) + "\n" + Str(sidListReadable);
}

const Damage kDamages[] = {
    {"cutShort", [](const std::string& good) { return good.substr(0, good.size() - 20); },
     [](const std::string& good) {
         // The last chunk is IEND (12 bytes); before it, the chunk the cut falls into.
         const std::size_t idatEnd = good.size() - 12;
         const std::size_t cutAt = good.size() - 20;
         const std::size_t start = good.rfind("IDAT", idatEnd) - 4;
         return Filled(sidFileCutShort, {cutAt, start});
     }},
    {"bytesAfterTheEnd", [](const std::string& good) { return good + "garbage"; },
     [](const std::string& good) {
         return Filled(sidBytesAfterEnd, {7, good.size()});
     }},
    {"badCRC", WithBadTitleCRC,
     [](const std::string&) {
         const std::string bad = WithBadTitleCRC({});
         return FormatStr(sidBadChunkCRC,
                          {QString::number(bad.find("tEXtTitle") - 4), "tEXt \"Title\""}) +
                "\n" + Str(sidListReadable);
     }},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFileTest : public FormTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, isNamedByItsDamageAndTheOpenFileStays) {
    const std::string open = Open("open.png", PngWithTexts({{"Title", "open"}}));
    const std::string good = PngWithTexts({});
    const std::string damaged = Write("damaged.png", GetParam().damage(good));
    form->OpenFile(damaged);
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().kind, ScriptedDialogs::Shown::Failure);
    EXPECT_EQ(dialogs->shown.back().text, GetParam().headline(good));
    EXPECT_EQ(form->CurrentPath(), open);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return info.param.name;
                         });

// Names from other systems: shown as code page 932 where they read as that, else with the
// bytes escaped; opened and saved by their own bytes.
struct ForeignName {
    const char* name;
    const char* bytes;
    const char* shown;  // UTF-8
};

const ForeignName kForeignNames[] = {
    {"ShiftJis", "\x93\xFA\x96\x7B\x8C\xEA.png", "日本語.png"},
    {"NeitherEncoding", "a\xFF\x80.png", "a\\xFF\\x80.png"},
    {"Utf8", "日本語.png", "日本語.png"},
};

void PrintTo(const ForeignName& name, std::ostream* out) {
    *out << name.name;
}

class ForeignNameTest : public FormTest, public ::testing::WithParamInterface<ForeignName> {};

TEST_P(ForeignNameTest, isShownReadablyAndSavedByItsOwnBytes) {
    const std::string path = Open(GetParam().bytes, PngWithTexts({{"Title", "t"}}));
    const QString shown = QString::fromUtf8(GetParam().shown);
    EXPECT_EQ(form->windowTitle(), shown + QString::fromUtf8("[*] — Quillet"));
    EXPECT_TRUE(Find<PathLabel>("StatusBar_FileName_Text")->Path().endsWith("/" + shown));
    Type(Edit(kTitle), "!");
    form->Menu_SaveClick();
    EXPECT_EQ(dialogs->shown.back().text, Str(sidFileSaved));
    EXPECT_EQ(LoadTexts(path)[kTitle], "t!");
    EXPECT_EQ(form->CurrentPath(), path);
}

// A rewrite in place cut short leaves its file torn and the whole old content in a copy beside it,
// named after the file's inode by a process that has ended. The window writes neither: opening
// the torn file names the copy, and so does a save of another file in that folder, which meets it.
class TornFileTest : public FormTest {
  public:
    void SetUp() override {
        FormTest::SetUp();
        const std::string whole = PngWithTexts({{"Title", "the whole old content"}});
        torn_ = Write("torn.png", whole);
        struct stat info {};
        ASSERT_EQ(::stat(torn_.c_str(), &info), 0);
        copy_ = dir.File(".QLT" + std::to_string(EndedProcessId()) + "-copy" +
                         std::to_string(info.st_ino) + "-AbCdEf");
        WriteFileBytes(copy_, whole);
        std::filesystem::resize_file(torn_, whole.size() / 2);  // in place: the inode stays
        tornBytes_ = ReadFileBytes(torn_);
    }

    void ExpectBothLeftAsTheyAre() const {
        EXPECT_EQ(ReadFileBytes(torn_), tornBytes_);
        EXPECT_EQ(LoadTexts(copy_)[kTitle], "the whole old content");
    }

    std::string torn_;
    std::string copy_;
    std::string tornBytes_;
};

TEST_F(TornFileTest, openingItNamesTheCopyOfItsWholeContent) {
    form->OpenFile(torn_);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Failure);
    EXPECT_TRUE(dialogs->shown[0].reason.contains(QString::fromStdString(copy_)))
        << dialogs->shown[0].reason.toStdString();
    EXPECT_TRUE(form->CurrentPath().empty());
    ExpectBothLeftAsTheyAre();
}

TEST_F(TornFileTest, aSaveBesideItSavesAndNamesTheCopy) {
    const std::string other = Open("other.png", PngWithTexts({{"Title", "t"}}));
    Type(Edit(kTitle), "!");
    form->Menu_SaveClick();
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Failure);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidCopyKept));
    EXPECT_TRUE(dialogs->shown[0].reason.contains(QString::fromStdString(copy_)))
        << dialogs->shown[0].reason.toStdString();
    EXPECT_TRUE(dialogs->shown[0].reason.contains(QStringLiteral("torn.png")));
    EXPECT_EQ(dialogs->shown[1].text, Str(sidFileSaved));
    EXPECT_EQ(LoadTexts(other)[kTitle], "t!");
    ExpectBothLeftAsTheyAre();
}

INSTANTIATE_TEST_SUITE_P(Names, ForeignNameTest, ::testing::ValuesIn(kForeignNames),
                         [](const ::testing::TestParamInfo<ForeignName>& info) {
                             return info.param.name;
                         });

}  // namespace
