// The real program under a virtual X server, driven with the keyboard as a person would: open
// a file from the command line, type a title, save from the File menu, accept the notice, quit.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "editing/cquillet.h"
#include "generated_image.h"
#include "png_builder.h"
#include "texts/other_texts.h"

namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process, ended and reaped when the object goes.
class Child {
  public:
    // Runs argv with the environment of this process; the child's output goes to ours.
    explicit Child(const std::vector<std::string>& argv, int keepFd = -1) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd) ::close(fd);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ~Child() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }

    // The exit status, or -1 when the child is still running after `limit`.
    int WaitForExit(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

// An X server of our own on a free display, so no real desktop is touched. The display number is
// drawn at random from far above the usual ones rather than the first free one: a server that
// another run (a test in parallel, another checkout's) just ended on the same number can still
// remove its socket after ours was made, and the window then cannot connect. A number in use
// makes Xvfb end at once, and another is drawn.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        std::random_device random;
        for (int attempt = 0; attempt < 8 && name_.empty(); ++attempt)
            Start(1000 + random() % 30000);
    }
    const std::string& Name() const { return name_; }  // empty: no server could be started

  private:
    void Start(unsigned display) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", ":" + std::to_string(display), "-displayfd",
                                     std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp"},
            fds[1]);
        ::close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        std::string number;
        char c = 0;
        while (::poll(&ready, 1, 15000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty()) {
            server_.reset();
        } else {
            name_ = ":" + number;
        }
    }

    std::unique_ptr<Child> server_;
    std::string name_;
};

// Runs an xdotool command line and returns its output's first line.
std::string XDoTool(const std::string& arguments) {
    const std::string command = "timeout 30 xdotool " + arguments + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    if (!pipe) return out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out.substr(0, out.find('\n'));
}

// The id of the first window whose name matches `pattern`, or empty once `limit` has passed.
// One search is not final: xdotool gives up with no answer when a window goes away while it
// walks the window tree (an X error), which a busy machine makes likely; so it is asked again
// until the deadline, as Child::WaitForExit waits.
std::string FindWindow(const std::string& pattern, std::chrono::milliseconds limit = 30s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const std::string id = XDoTool("search --name '" + pattern + "'");
        if (!id.empty() || std::chrono::steady_clock::now() >= end) return id;
        std::this_thread::sleep_for(100ms);
    }
}

// Every chunk but the tEXt of `keyword`, as raw bytes.
std::vector<std::string> ChunksBut(const std::string& png, const std::string& keyword) {
    std::vector<std::string> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
        const std::size_t length = (std::size_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        const std::string chunk = png.substr(at, length + 12);
        if (chunk.compare(4, 4, "tEXt") != 0 ||
            chunk.compare(8, keyword.size() + 1, keyword + '\0') != 0)
            chunks.push_back(chunk);
        at += length + 12;
    }
    return chunks;
}

// The desktop as the window needs it: a virtual display, and settings in a folder of the test.
// No language is named unless `language` (LANGUAGE) is: the window speaks Japanese then.
class WindowSession {
  public:
    explicit WindowSession(const TempDir& dir, const char* language = nullptr) {
        if (!display_.Name().empty()) ::setenv("DISPLAY", display_.Name().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        if (language != nullptr) {
            ::setenv("LANGUAGE", language, 1);
        } else {
            ::unsetenv("LANGUAGE");
        }
        ::setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
    }
    bool Ready() const { return !display_.Name().empty(); }

  private:
    VirtualDisplay display_;
};

// Waits for the started window whose title begins with `name` (a pattern) and gives it the
// keyboard; its id, or empty.
std::string ShowWindow(Child& window, const std::string& name) {
    if (!window.Started()) return {};
    const std::string main = FindWindow("^" + name + " — Quillet$");
    if (main.empty()) return main;
    XDoTool("windowfocus --sync " + main);
    std::this_thread::sleep_for(500ms);
    return main;
}

// Answers the question or notice box that comes up (caption 確認, or `caption`) with `key`, and
// gives the keyboard back to `main`. False when no such box came up.
bool Answer(const std::string& main, const std::string& key, const std::string& caption = "確認") {
    const std::string box = FindWindow("^" + caption + "$");
    if (box.empty()) return false;
    XDoTool("windowfocus --sync " + box);
    XDoTool("key --delay 200 " + key);
    std::this_thread::sleep_for(500ms);
    XDoTool("windowfocus --sync " + main);
    return true;
}

TEST(WindowEndToEnd, typeATitleSaveFromTheFileMenuAndQuit) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "no X server can be had: Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to drive the window";
    TempDir dir;
    WindowSession session(dir);
    if (!session.Ready()) GTEST_SKIP() << "no X server can be had: Xvfb did not start";

    const std::string path = dir.File("photo.png");
    PngBuilder png;
    png.IHDR(8, 8, 8, 2).Text("Title", "old title").Text("Author", "a\rb");
    png.Text("Comment", "line 1\r\nline 2").Text("Keywords", "kept");
    png.Chunk("zTXt", std::string("Title\0\0", 7) + "\x78\x9c\x03\x00\x00\x00\x00\x01");
    png.Chunk("tIME", std::string("\x07\xea\x0c\x0f\x09\x00\x00", 7)).IDAT().IEND();
    const std::string original = png.Bytes();
    WriteFileBytes(path, original);

    Child window({QUILLET_WINDOW, path});
    const std::string main = ShowWindow(window, "photo\\.png");
    ASSERT_FALSE(main.empty()) << "the window did not appear";
    // The open moved the focus to Title's check box; its field comes next.
    XDoTool("key --delay 100 Tab ctrl+a");
    XDoTool("type --delay 40 'Evening sky'");
    XDoTool("key --delay 300 alt+f s");

    ASSERT_TRUE(Answer(main, "Return")) << "no notice after saving";
    XDoTool("key --delay 300 alt+f x");
    EXPECT_EQ(window.WaitForExit(30s), 0) << "the window did not quit cleanly";

    const std::string saved = ReadFileBytes(path);
    CQuillet document;
    ASSERT_EQ(document.LoadPNG(path), rcOK);
    EXPECT_EQ(document.Texts[0], "Evening sky");
    EXPECT_EQ(document.Texts[1], "a\rb");
    // The edited Title ends in one chunk: its zTXt copy goes.
    std::vector<std::string> others = ChunksBut(original, "Title");
    others.erase(std::find_if(others.begin(), others.end(), [](const std::string& chunk) {
        return chunk.compare(4, 4, "zTXt") == 0;
    }));
    EXPECT_EQ(ChunksBut(saved, "Title"), others);
    EXPECT_EQ(ReadFileBytes(dir.File("photo.pn_")), original);
}

TEST(WindowEndToEnd, saveATemplateStartAgainAndInsertItWithCtrlT) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "no X server can be had: Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to drive the window";
    TempDir dir;
    WindowSession session(dir);
    if (!session.Ready()) GTEST_SKIP() << "no X server can be had: Xvfb did not start";

    const std::string tagged = dir.File("tagged.png");
    WriteFileBytes(tagged, PngBuilder()
                               .IHDR(8, 8, 8, 2)
                               .Text("Author", "Me")
                               .Text("Copyright", "(c) Me")
                               .IDAT()
                               .IEND()
                               .Bytes());
    PngBuilder png;
    png.IHDR(8, 8, 8, 2).Text("Title", "kept title").Text("Keywords", "kept");
    const std::string original = png.IDAT().IEND().Bytes();
    const std::string other = dir.File("other.png");
    WriteFileBytes(other, original);

    {
        Child window({QUILLET_WINDOW, tagged});
        const std::string main = ShowWindow(window, "tagged\\.png");
        ASSERT_FALSE(main.empty()) << "the window did not appear";
        XDoTool("key --delay 300 alt+f t");
        ASSERT_TRUE(Answer(main, "alt+y")) << "no question before saving the template";
        XDoTool("key --delay 300 alt+f x");
        ASSERT_EQ(window.WaitForExit(30s), 0) << "the window did not quit cleanly";
    }
    {
        Child window({QUILLET_WINDOW, other});
        const std::string main = ShowWindow(window, "other\\.png");
        ASSERT_FALSE(main.empty()) << "the window did not appear again";
        XDoTool("key --delay 300 ctrl+t");
        ASSERT_TRUE(Answer(main, "alt+y")) << "no question before inserting the template";
        XDoTool("key --delay 300 alt+f s");
        ASSERT_TRUE(Answer(main, "Return")) << "no notice after saving";
        XDoTool("key --delay 300 alt+f x");
        EXPECT_EQ(window.WaitForExit(30s), 0) << "the window did not quit cleanly";
    }
    // The eight fields came from the template: Title, not in it, is gone; the rest is kept.
    const std::string expected = PngBuilder()
                                     .IHDR(8, 8, 8, 2)
                                     .Text("Author", "Me")
                                     .Text("Copyright", "(c) Me")
                                     .Text("Keywords", "kept")
                                     .IDAT()
                                     .IEND()
                                     .Bytes();
    EXPECT_EQ(ReadFileBytes(other), expected);
}

// File > その他のテキスト lists the generator's texts; the first, `parameters`, is marked with the
// keyboard and the save leaves it out, keeping every other text.
TEST(WindowEndToEnd, removeTheGeneratorsParametersFromTheOtherTextsAndSave) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "no X server can be had: Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to drive the window";
    TempDir dir;
    WindowSession session(dir);
    if (!session.Ready()) GTEST_SKIP() << "no X server can be had: Xvfb did not start";

    const std::string path = dir.File("generated.png");
    const std::string original = GeneratedImage();
    WriteFileBytes(path, original);

    Child window({QUILLET_WINDOW, path});
    const std::string main = ShowWindow(window, "generated\\.png");
    ASSERT_FALSE(main.empty()) << "the window did not appear";
    XDoTool("key --delay 300 alt+f l");
    const std::string list = FindWindow("^その他のテキスト$");
    ASSERT_FALSE(list.empty()) << "the window of other texts did not appear";
    XDoTool("windowfocus --sync " + list);
    std::this_thread::sleep_for(500ms);
    XDoTool("key --delay 300 space Escape");  // the first row's mark, then close the list
    XDoTool("windowfocus --sync " + main);
    std::this_thread::sleep_for(500ms);
    XDoTool("key --delay 300 alt+f s");
    ASSERT_TRUE(Answer(main, "Return")) << "no notice after saving";
    XDoTool("key --delay 300 alt+f x");
    EXPECT_EQ(window.WaitForExit(30s), 0) << "the window did not quit cleanly";

    const auto keywords = [](const std::string& png) {
        std::vector<OtherText> texts;
        ListOtherTexts(ChunkWalk(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()),
                       TextEncoding::ShiftJis, texts);
        std::vector<std::string> listed;
        for (const OtherText& text : texts) listed.emplace_back(text.Keyword());
        return listed;
    };
    std::vector<std::string> expected = keywords(original);
    ASSERT_EQ(expected.front(), "parameters");
    expected.erase(expected.begin());
    EXPECT_EQ(keywords(ReadFileBytes(path)), expected);
    EXPECT_EQ(ChunksBut(ReadFileBytes(path), "parameters").size(),
              ChunksBut(original, "parameters").size());
    EXPECT_EQ(ReadFileBytes(dir.File("generated.pn_")), original);
}

// The same person's steps in English, on a desktop that names English: the menus' English keys,
// the English captions of the boxes and the window of other texts.
TEST(WindowEndToEnd, inEnglishTypeATitleSaveAndRemoveAnOtherText) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "no X server can be had: Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to drive the window";
    TempDir dir;
    WindowSession session(dir, "en_US");
    if (!session.Ready()) GTEST_SKIP() << "no X server can be had: Xvfb did not start";

    const std::string path = dir.File("generated.png");
    const std::string original = GeneratedImage();
    WriteFileBytes(path, original);

    Child window({QUILLET_WINDOW, path});
    const std::string main = ShowWindow(window, "generated\\.png");
    ASSERT_FALSE(main.empty()) << "the window did not appear";
    XDoTool("key --delay 300 alt+f l");  // File, List of Other Texts
    const std::string list = FindWindow("^Other Texts$");
    ASSERT_FALSE(list.empty()) << "the window of other texts did not appear in English";
    XDoTool("windowfocus --sync " + list);
    std::this_thread::sleep_for(500ms);
    XDoTool("key --delay 300 space Escape");  // the first row's mark, then close the list
    XDoTool("windowfocus --sync " + main);
    std::this_thread::sleep_for(500ms);
    XDoTool("key --delay 300 alt+f s");  // File, Save PNG File
    ASSERT_TRUE(Answer(main, "Return", "Confirm")) << "no English notice after saving";
    XDoTool("key --delay 300 alt+f x");  // File, Exit
    EXPECT_EQ(window.WaitForExit(30s), 0) << "the window did not quit cleanly";

    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(ChunksBut(saved, "parameters").size(), ChunksBut(original, "parameters").size());
    EXPECT_LT(saved.size(), original.size());  // the parameters' chunk is gone
    EXPECT_EQ(ReadFileBytes(dir.File("generated.pn_")), original);
}

}  // namespace

namespace {

// A generator's signed image (tests/data/c2pa) with the `parameters` text an image generator's
// web UI writes before its image data.
std::string GeneratorsFile() {
    std::string png = ReadFileBytes(QUILLET_TEST_DATA "/c2pa/titan-c2pa.png");
    const std::size_t idat = png.find("IDAT");
    if (idat == std::string::npos || idat < 4) return {};
    png.insert(idat - 4, ChunkBytes("tEXt", std::string("parameters\0", 11) +
                                                "a cat on a windowsill\nSteps: 20, Seed: 1"));
    return png;
}

// What Pillow reads as the file's `parameters` text (its own PNG reader, a peer of ours).
std::string PillowParameters(const std::string& path) {
    const std::string command =
        "/usr/bin/python3 -c 'import sys\nfrom PIL import Image\n"
        "sys.stdout.write(Image.open(sys.argv[1]).text[\"parameters\"])' '" +
        path + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    if (!pipe) return out;
    std::array<char, 256> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), got);
    return out;
}

// File > その他のテキスト, 編集 on the selected `parameters`, a new text typed; the save asks of
// the content credentials first, and they are kept knowing they break. Pillow reads the new text
// as typed, and every other chunk is the file's, byte for byte and in order.
TEST(WindowEndToEnd, editAGeneratorsParametersInTheListAndSave) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "no X server can be had: Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to drive the window";
    TempDir dir;
    WindowSession session(dir);
    if (!session.Ready()) GTEST_SKIP() << "no X server can be had: Xvfb did not start";

    const std::string path = dir.File("titan.png");
    const std::string original = GeneratorsFile();
    ASSERT_FALSE(original.empty());
    WriteFileBytes(path, original);

    Child window({QUILLET_WINDOW, path});
    const std::string main = ShowWindow(window, "titan\\.png");
    ASSERT_FALSE(main.empty()) << "the window did not appear";
    XDoTool("key --delay 300 alt+f l");
    const std::string list = FindWindow("^その他のテキスト$");
    ASSERT_FALSE(list.empty()) << "the window of other texts did not appear";
    XDoTool("windowfocus --sync " + list);
    std::this_thread::sleep_for(500ms);
    XDoTool("key --delay 300 alt+e");  // 編集 on the first row, the parameters
    const std::string entry = FindWindow("^テキストの編集$");
    ASSERT_FALSE(entry.empty()) << "the text's dialog did not appear";
    XDoTool("windowfocus --sync " + entry);
    std::this_thread::sleep_for(500ms);
    XDoTool("key --delay 100 ctrl+a");
    XDoTool("type --delay 40 'a dog on a sofa, Steps: 30'");
    XDoTool("key --delay 300 Tab Return");  // from the text to OK
    XDoTool("windowfocus --sync " + list);
    std::this_thread::sleep_for(500ms);
    XDoTool("key --delay 300 Escape");
    XDoTool("windowfocus --sync " + main);
    std::this_thread::sleep_for(500ms);
    XDoTool("key --delay 300 alt+f s");
    ASSERT_TRUE(Answer(main, "alt+k")) << "no question about the content credentials";
    ASSERT_TRUE(Answer(main, "Return")) << "no notice after saving";
    XDoTool("key --delay 300 alt+f x");
    EXPECT_EQ(window.WaitForExit(30s), 0) << "the window did not quit cleanly";

    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(PillowParameters(path), "a dog on a sofa, Steps: 30");
    EXPECT_EQ(ChunksBut(saved, "parameters"), ChunksBut(original, "parameters"));
    EXPECT_EQ(ChunkOrder(saved), ChunkOrder(original));  // the text in its own place
}

}  // namespace
