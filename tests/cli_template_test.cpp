// End-to-end tests of quillet-cli set --template: the field template the window saves, read
// from the settings file where the window keeps it. Every run points that file at a scratch
// folder, so no test reads or writes the settings of the user running them.
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_process.h"
#include "editing/cquillet.h"
#include "settings/settings.h"
#include "platform/ini_file.h"
#include "png_builder.h"

namespace {

const std::string kSjisNihon = "\x93\xFA\x96\x7B";  // 日本

using Texts = std::array<std::string, kSlotCount>;

// Texts as loading gives them, by keyword; the rest empty.
Texts TextsOf(const std::vector<std::pair<int, std::string>>& slots) {
    Texts texts;
    for (const auto& [slot, text] : slots) texts[slot] = text;
    return texts;
}

// Title checked with a text, Author checked but empty, Copyright with a text but unchecked,
// Software checked with code page 932 bytes; the memo choice Not Use, which in the window
// would remove the Comment and the Description on the next save.
FieldTemplate SomeTemplate() {
    FieldTemplate fields;
    fields.checks = {true, true, false, false, true, false, false, false};
    fields.texts = {"Sunset", "", "(c) someone", "", kSjisNihon, "", "", ""};
    fields.noUse = true;
    return fields;
}

enum Slot { kTitle, kAuthor, kCopyright, kCreationTime, kSoftware, kComment = 8, kDescription };

class quillet_cli_template : public ::testing::Test {
  protected:
    void SetUp() override {
        // Such a file would win over the scratch settings of every test here.
        const auto portable = std::filesystem::path(QUILLET_CLI).parent_path() / "quillet.ini";
        ASSERT_FALSE(std::filesystem::exists(portable))
            << portable << " stands beside the program under test; remove it";
    }

    // The child finds its settings under the scratch folder: XDG_CONFIG_HOME and HOME both
    // lead there unless `environment` says otherwise.
    RunResult Run(const std::vector<std::string>& args,
                  const std::vector<std::string>& environment = {},
                  const std::string& program = std::string()) {
        CliLaunch launch;
        launch.environment = {"XDG_CONFIG_HOME=" + dir_.File("config"),
                              "HOME=" + dir_.File("home")};
        launch.environment.insert(launch.environment.end(), environment.begin(), environment.end());
        launch.program = program;
        return RunCli(args, dir_.Path(), launch);
    }

    // Where the runs above find their settings.
    std::string SettingsPath() const { return dir_.File("config/quillet/quillet.ini"); }

    void SaveSettings(const std::string& path, const FieldTemplate& fields) {
        ASSERT_TRUE(SaveTemplate(platform::IniFile(path), fields).Ok()) << path;
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_.File(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    Texts Loaded(const std::string& path) {
        CQuillet document;
        EXPECT_EQ(document.LoadPNG(path), rcOK) << path;
        return document.Texts;
    }

    std::string BackupOf(const std::string& path) {
        return ReadFileBytes(path.substr(0, path.size() - 1) + "_");
    }

    TempDir dir_;
};

TEST_F(quillet_cli_template, setTemplateGivesTheEightFieldsAndKeepsCommentAndDescription) {
    SaveSettings(SettingsPath(), SomeTemplate());
    const std::string tagged = PngBuilder()
                                   .IHDR()
                                   .Text("Title", "old")
                                   .Text("Author", "someone")
                                   .Text("Copyright", "old")
                                   .Text("Creation Time", "2020")
                                   .Text("Source", "scanned")
                                   .Text("Comment", "a comment")
                                   .Text("Foo", "unmanaged")
                                   .IDAT()
                                   .Text("Description", "a description")
                                   .IEND()
                                   .Bytes();
    const std::string done =
        PngBuilder().IHDR().Text("Software", kSjisNihon).Text("Title", "Sunset").IEND().Bytes();
    const std::string photo = Write("photo.png", tagged);
    const std::string bare = Write("bare.png", MinimalPng());
    const std::string already = Write("already.png", done);

    const RunResult run = Run({"set", "--template", photo, bare, already});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    const Texts fromTemplate = TextsOf({{kTitle, "Sunset"}, {kSoftware, kSjisNihon}});
    Texts expected = fromTemplate;
    expected[kComment] = "a comment";
    expected[kDescription] = "a description";
    EXPECT_EQ(Loaded(photo), expected);
    EXPECT_NE(ReadFileBytes(photo).find("Foo"), std::string::npos);  // other chunks are kept
    EXPECT_EQ(BackupOf(photo), tagged);
    EXPECT_EQ(Loaded(bare), fromTemplate);
    // A file that holds the template's texts already is not rewritten, nor backed up.
    EXPECT_EQ(ReadFileBytes(already), done);
    EXPECT_EQ(BackupOf(already), "");
}

TEST_F(quillet_cli_template, setWinsOverTheTemplateWhereverItStands) {
    SaveSettings(SettingsPath(), SomeTemplate());
    const std::string photo = Write(
        "photo.png",
        PngBuilder().IHDR().Text("Description", "kept").Text("Comment", "old").IEND().Bytes());
    const RunResult run = Run({"set", "--set", "Title=Dawn", "--template", "--set",
                               "Copyright=typed", "--set", "Comment=new", "--no-backup", photo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Loaded(photo), TextsOf({{kTitle, "Dawn"},
                                      {kCopyright, "typed"},
                                      {kSoftware, kSjisNihon},
                                      {kComment, "new"},
                                      {kDescription, "kept"}}));
    EXPECT_EQ(BackupOf(photo), "");
}

TEST_F(quillet_cli_template, noTemplateSavedIsAnErrorAndWritesNothing) {
    struct Case {
        const char* name;
        std::string settings;  // the settings file's text; empty: no file
        std::string error;     // after "quillet-cli: --template: "; PATH is the settings file
    };
    const std::string missing =
        "no field template is saved in PATH (save one in quillet with File > Save as Template)";
    const Case cases[] = {
        {"no settings file", "",
         "there is no settings file PATH (save a template in quillet with File > Save as "
         "Template)"},
        {"options only", "[Option]\r\nBackup=0\r\nWordWrap=1\r\n", missing},
        {"a template marked unsaved", "[Option]\nTemplate=0\n[Check]\nTitle=1\n[Edit]\nTitle=x\n",
         missing},
        {"Template in another section", "[Check]\nTemplate=1\nTitle=1\n[Edit]\nTitle=x\n", missing},
    };
    const std::string bytes = PngBuilder().IHDR().Text("Title", "kept").IEND().Bytes();
    const std::string photo = Write("photo.png", bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_.File("config"));
        if (!c.settings.empty()) {
            std::filesystem::create_directories(dir_.File("config/quillet"));
            WriteFileBytes(SettingsPath(), c.settings);
        }
        const RunResult run = Run({"set", "--template", "--set", "Author=x", photo});
        EXPECT_EQ(run.exitCode, 2);
        std::string error = c.error;
        error.replace(error.find("PATH"), 4, SettingsPath());
        EXPECT_EQ(run.err, "quillet-cli: --template: " + error + "; no file was changed\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFileBytes(photo), bytes);
        EXPECT_EQ(BackupOf(photo), "");
        EXPECT_EQ(ReadFileBytes(SettingsPath()), c.settings);  // nor the settings
    }
}

// A settings file an editor of this system saved as UTF-8 gives the image code page 932, never
// mojibake; a text that cannot be carried over is refused and nothing is written.
TEST_F(quillet_cli_template, aUtf8SettingsFileIsReadAsUtf8OrRefused) {
    struct Case {
        const char* name;
        std::string title;   // as the settings file holds it
        std::string stored;  // the Title the image gets; empty: refused with `error`
        std::string error;
    };
    const std::string sjisTitle = "\x93\xFA\x96\x7B\x8C\xEA\x83\x5E\x83\x43\x83\x67\x83\x8B";
    const Case cases[] = {
        {"UTF-8", "日本語タイトル", sjisTitle, ""},
        {"code page 932", sjisTitle, sjisTitle, ""},
        {"no form in code page 932", "caf\xC3\xA9 \xF0\x9F\x98\x80", "",
         "the template's Title in PATH holds U+00E9, which code page 932 cannot hold"},
        {"NUL", std::string("ab\0cd", 5), "",
         "the template's Title in PATH holds U+0000, which a PNG text cannot hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(dir_.File("config/quillet"));
        WriteFileBytes(SettingsPath(),
                       "[Option]\nTemplate=1\n[Check]\nTitle=1\n[Edit]\nTitle=" + c.title + "\n");
        const std::string bytes = MinimalPng();
        const std::string photo = Write("photo.png", bytes);
        const RunResult run = Run({"set", "--template", "--no-backup", photo});
        if (!c.stored.empty()) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(Loaded(photo)[kTitle], c.stored);
            continue;
        }
        std::string error = c.error;
        error.replace(error.find("PATH"), 4, SettingsPath());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "quillet-cli: --template: " + error + "; no file was changed\n");
        EXPECT_EQ(ReadFileBytes(photo), bytes);
    }
}

TEST_F(quillet_cli_template, settingsFileIsTheOneTheWindowUses) {
    // The same program, copied to a folder of its own that has a quillet.ini beside it.
    const std::string portable = dir_.File("portable/quillet-cli");
    std::filesystem::create_directories(dir_.File("portable"));
    std::filesystem::copy_file(QUILLET_CLI, portable);
    ASSERT_EQ(::chmod(portable.c_str(), 0755), 0);
    const std::string xdg = dir_.File("xdg");
    const std::pair<std::string, std::string> places[] = {
        {"xdg", xdg + "/quillet/quillet.ini"},
        {"home", dir_.File("home/.config/quillet/quillet.ini")},
        {"portable", dir_.File("portable/quillet.ini")},
    };
    for (const auto& [title, path] : places) {
        FieldTemplate fields;
        fields.checks[kTitle] = true;
        fields.texts[kTitle] = title;
        SaveSettings(path, fields);
    }
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        bool copy;          // run the copy beside its quillet.ini
        const char* title;  // which settings file was read
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME first", {"XDG_CONFIG_HOME=" + xdg}, false, "xdg"},
        {"else the home folder's .config", {"XDG_CONFIG_HOME="}, false, "home"},
        {"a relative XDG_CONFIG_HOME is ignored", {"XDG_CONFIG_HOME=xdg"}, false, "home"},
        {"quillet.ini beside the program wins", {"XDG_CONFIG_HOME=" + xdg}, true, "portable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string photo = Write("photo.png", MinimalPng());
        const RunResult run = Run({"set", "--template", "--no-backup", photo}, c.environment,
                                  c.copy ? portable : std::string());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Loaded(photo)[kTitle], c.title);
    }
}

}  // namespace
