#include "peer_programs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

extern char** environ;

namespace {

// Both ends of a pipe, closed when it goes.
class Pipe {
  public:
    Pipe() {
        if (::pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool Ok() const { return ends_[0] >= 0; }
    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

  private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int ends_[2];
};

// Reads both streams to their ends together, so that neither can fill and block the program.
void ReadBoth(Pipe& out, Pipe& err, PeerRun& peer) {
    struct pollfd fds[2] = {{out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}};
    std::string* into[2] = {&peer.out, &peer.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            peer.err += std::string("poll: ") + std::strerror(errno);
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;  // its end, or a failure that no retry mends
                --open;
            }
        }
    }
}

// `text` as Python's json.dumps(text, ensure_ascii=False) writes it.
std::string JsonQuoted(const std::string& text) {
    static const std::string kNamed = "\"\\\n\r\t\b\f";
    static const std::string kLetters = "\"\\nrtbf";  // of each character of kNamed
    std::string quoted = "\"";
    for (const char c : text) {
        const std::size_t named = kNamed.find(c);
        if (named != std::string::npos) {
            quoted += '\\';
            quoted += kLetters[named];
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The tags of `exiftool -j -t`: one object of id, table, lang and val for each. exiftool prints
// a value that looks like a number bare, so a number is taken as the digits it printed (an
// integer, which it prints bare only without leading zeros, has no other form), and a text true
// or false, in any case, as the JSON literal it turns it into.
class ExiftoolTags : public nlohmann::json_sax<nlohmann::json> {
  public:
    struct Tag {
        std::string id, table, lang, val;
    };
    std::vector<Tag> tags;
    std::string error;

    bool null() override { return Scalar("null"); }
    bool boolean(bool value) override { return Scalar(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Scalar(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& printed) override { return Scalar(printed); }
    bool string(string_t& value) override { return Scalar(value); }
    bool binary(binary_t&) override { return Scalar(""); }
    bool start_object(std::size_t) override {
        if (++depth_ == kTagDepth) tag_ = Tag();
        return true;
    }
    bool key(string_t& name) override {
        key_ = name;
        return true;
    }
    bool end_object() override {
        if (depth_-- == kTagDepth) tags.push_back(std::move(tag_));
        return true;
    }
    bool start_array(std::size_t) override {
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

  private:
    // The list of files, a file's object, a tag's object.
    static constexpr int kTagDepth = 3;

    bool Scalar(const std::string& value) {
        if (depth_ != kTagDepth) return true;  // the file's name, or an item of a list
        if (key_ == "id") tag_.id = value;
        if (key_ == "table") tag_.table = value;
        if (key_ == "lang") tag_.lang = value;
        if (key_ == "val") tag_.val = value;
        return true;
    }

    int depth_ = 0;
    std::string key_;
    Tag tag_;
};

// The keyword of a text tag: exiftool ends the id of an iTXt with a language tag in "-" and
// that tag.
std::string KeywordOf(const ExiftoolTags::Tag& tag) {
    const std::string suffix = "-" + tag.lang;
    if (!tag.lang.empty() && tag.id.size() > suffix.size() &&
        tag.id.compare(tag.id.size() - suffix.size(), suffix.size(), suffix) == 0)
        return tag.id.substr(0, tag.id.size() - suffix.size());
    return tag.id;
}

std::string KeywordOfLine(const std::string& line) {
    return line.substr(0, line.find("=\""));
}

// A file's name as an argument no program takes for an option.
std::string AsArgument(const std::string& path) {
    return path.compare(0, 1, "-") == 0 ? "./" + path : path;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1);
        lines.push_back(text.substr(at, end + 1 - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace

PeerRun RunPeer(const std::vector<std::string>& argv) {
    PeerRun peer;
    Pipe out, err;
    posix_spawn_file_actions_t actions;
    if (!out.Ok() || !err.Ok() || posix_spawn_file_actions_init(&actions) != 0) {
        peer.err = "no pipe for " + argv[0];
        return peer;
    }
    posix_spawn_file_actions_adddup2(&actions, out.Write(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.Write(), 2);
    posix_spawn_file_actions_addclose(&actions, out.Read());
    posix_spawn_file_actions_addclose(&actions, err.Read());
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        peer.err = "cannot run " + argv[0] + ": " + std::strerror(spawned);
        return peer;
    }
    out.CloseWrite();
    err.CloseWrite();
    ReadBoth(out, err, peer);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    peer.status = status;
    return peer;
}

std::string PillowTextsOf(const std::string& path) {
    const PeerRun peer = RunPeer({"/usr/bin/python3", "-c",
                                  "import json,sys\n"
                                  "from PIL import Image\n"
                                  "im = Image.open(sys.argv[1]); im.load()\n"
                                  "for k, v in sorted(im.text.items()): print(k + \"=\" + "
                                  "json.dumps(str(v), ensure_ascii=False))",
                                  path});
    EXPECT_EQ(peer.status, 0) << peer.out << peer.err;
    return peer.out;
}

std::string ExiftoolTextsOf(const std::string& path) {
    // -b: every text whole; -n: no conversion for people; -G4: a name of its own for each copy
    // of a keyword, which it would drop otherwise; -t: the tag's table and id (the keyword).
    const PeerRun peer =
        RunPeer({"exiftool", "-j", "-b", "-n", "-G4", "-t", "-PNG:all", AsArgument(path)});
    EXPECT_EQ(peer.status, 0) << peer.out << peer.err;
    if (peer.status != 0) return std::string();
    ExiftoolTags tags;
    EXPECT_TRUE(nlohmann::json::sax_parse(peer.out, &tags)) << tags.error << "\n" << peer.out;
    std::string lines;
    for (const ExiftoolTags::Tag& tag : tags.tags)
        if (tag.table == "PNG::TextualData") lines += PeerTextLine(KeywordOf(tag), tag.val);
    return SortedByKeyword(lines);
}

std::string PeerTextLine(const std::string& keyword, const std::string& text) {
    return keyword + "=" + JsonQuoted(text) + "\n";
}

std::string SortedByKeyword(const std::string& lines) {
    std::vector<std::string> sorted = LinesOf(lines);
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return KeywordOfLine(a) < KeywordOfLine(b);
    });
    std::string joined;
    for (const std::string& line : sorted) joined += line;
    return joined;
}

std::string LastOfEachKeyword(const std::string& lines) {
    const std::vector<std::string> all = LinesOf(lines);
    std::string last;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (i + 1 == all.size() || KeywordOfLine(all[i + 1]) != KeywordOfLine(all[i]))
            last += all[i];
    return last;
}

std::string PngcheckPasses(const std::string& path) {
    const PeerRun peer = RunPeer({"pngcheck", "-t", AsArgument(path)});
    EXPECT_EQ(peer.status, 0) << peer.out << peer.err;
    EXPECT_EQ(peer.out.find("ERROR"), std::string::npos) << peer.out;
    return peer.out;
}

std::string LinesOfKeyword(const std::string& lines, const std::string& keyword) {
    std::string of;
    for (const std::string& line : LinesOf(lines))
        if (KeywordOfLine(line) == keyword) of += line;
    return of;
}
