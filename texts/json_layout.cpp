#include "texts/json_layout.h"

#include <new>
#include <vector>

namespace {

constexpr std::size_t kIndentWidth = 2;
constexpr std::size_t kLayoutSlack = 64 * 1024;  // room for the indentation of small texts

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The code unit of a \uXXXX escape starting at `at` (the backslash), or -1.
long EscapedUnit(std::u16string_view text, std::size_t at) {
    if (at + 6 > text.size() || text[at] != u'\\' || text[at + 1] != u'u') return -1;
    long unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool IsHighSurrogate(long unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(long unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Characters that, shown decoded, would make the string look other than it is. ASCII stays
// escaped too: writers escape it only where it must be (a control, a quote, a backslash), and a
// decoded hexadecimal digit or "u" beside an escape kept as written would read as another one.
bool StaysEscaped(long unit) {
    return unit < 0xA0 || unit == 0x061C || unit == 0x200E || unit == 0x200F ||
           (unit >= 0x2028 && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069) ||
           unit == 0xFEFF || IsHighSurrogate(unit) || IsLowSurrogate(unit);
}

bool IsNumberChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e' ||
           c == u'E';
}

class Layout {
  public:
    Layout(std::u16string_view text, std::u16string& out)
        : in_(text), out_(out), budget_(text.size() * kJsonLayoutGrowth + kLayoutSlack) {}

    JsonLayoutResult Run();

  private:
    enum class Want { Value, Key, Colon, AfterValue };

    void SkipSpace() {
        while (at_ < in_.size() && IsSpace(in_[at_])) ++at_;
    }
    void NewLine() {
        out_ += u'\n';
        const std::size_t depth =
            open_.size() < kJsonDeepestIndent ? open_.size() : kJsonDeepestIndent;
        out_.append(depth * kIndentWidth, u' ');
    }
    bool Open();
    bool CopyString();
    bool CopyWord();
    bool AfterValue();

    std::u16string_view in_;
    std::u16string& out_;
    std::size_t budget_;
    std::size_t at_ = 0;
    std::vector<bool> open_;  // per open level: true for an object, false for an array
    Want want_ = Want::Value;
};

// An object or array at `at_`: an empty one stays on its line.
bool Layout::Open() {
    const bool object = in_[at_] == u'{';
    const char16_t close = object ? u'}' : u']';
    out_ += in_[at_++];
    SkipSpace();
    if (at_ < in_.size() && in_[at_] == close) {
        out_ += close;
        ++at_;
        want_ = Want::AfterValue;
        return true;
    }
    open_.push_back(object);
    NewLine();
    want_ = object ? Want::Key : Want::Value;
    return true;
}

bool Layout::CopyString() {
    out_ += in_[at_++];
    while (at_ < in_.size()) {
        const char16_t c = in_[at_];
        if (c == u'"') {
            out_ += c;
            ++at_;
            return true;
        }
        if (c < 0x20) return false;  // a raw control: not JSON
        if (c != u'\\') {
            out_ += c;
            ++at_;
            continue;
        }
        if (at_ + 1 >= in_.size()) return false;
        const long unit = EscapedUnit(in_, at_);
        if (IsHighSurrogate(unit)) {
            const long low = EscapedUnit(in_, at_ + 6);
            if (IsLowSurrogate(low)) {
                out_ += static_cast<char16_t>(unit);
                out_ += static_cast<char16_t>(low);
                at_ += 12;
                continue;
            }
        }
        if (unit >= 0 && !StaysEscaped(unit)) {
            out_ += static_cast<char16_t>(unit);
            at_ += 6;
            continue;
        }
        // Kept as written; the escaped character is copied with its backslash so that an
        // escaped quote does not end the string.
        out_.append(in_.substr(at_, 2));
        at_ += 2;
    }
    return false;
}

// A number or one of the words JSON (and the writers of generator files) use.
bool Layout::CopyWord() {
    const std::size_t start = at_;
    while (at_ < in_.size() && (IsNumberChar(in_[at_]) || (in_[at_] >= u'a' && in_[at_] <= u'z') ||
                                (in_[at_] >= u'A' && in_[at_] <= u'Z')))
        ++at_;
    const std::u16string_view word = in_.substr(start, at_ - start);
    if (word.empty()) return false;
    bool number = word[0] == u'-' || (word[0] >= u'0' && word[0] <= u'9');
    for (char16_t c : word) number = number && IsNumberChar(c);
    if (!number && word != u"true" && word != u"false" && word != u"null" && word != u"NaN" &&
        word != u"Infinity" && word != u"-Infinity")
        return false;
    out_.append(word);
    return true;
}

bool Layout::AfterValue() {
    if (open_.empty()) return false;  // something after the whole value
    const bool object = open_.back();
    const char16_t c = in_[at_];
    if (c == u',') {
        out_ += c;
        ++at_;
        NewLine();
        want_ = object ? Want::Key : Want::Value;
        return true;
    }
    if (c != (object ? u'}' : u']')) return false;
    ++at_;
    open_.pop_back();
    NewLine();
    out_ += c;
    return true;
}

JsonLayoutResult Layout::Run() {
    SkipSpace();
    if (at_ >= in_.size() || (in_[at_] != u'{' && in_[at_] != u'['))
        return JsonLayoutResult::NotJson;
    for (SkipSpace(); at_ < in_.size(); SkipSpace()) {
        const char16_t c = in_[at_];
        bool ok = false;
        switch (want_) {
            case Want::Value:
                if (c == u'{' || c == u'[') {
                    ok = Open();
                } else if (c == u'"') {
                    ok = CopyString();
                    want_ = Want::AfterValue;
                } else {
                    ok = CopyWord();
                    want_ = Want::AfterValue;
                }
                break;
            case Want::Key:
                ok = c == u'"' && CopyString();
                want_ = Want::Colon;
                break;
            case Want::Colon:
                ok = c == u':';
                if (ok) {
                    out_ += u": ";
                    ++at_;
                }
                want_ = Want::Value;
                break;
            case Want::AfterValue:
                ok = AfterValue();
                break;
        }
        if (!ok) return JsonLayoutResult::NotJson;
        if (out_.size() > budget_) return JsonLayoutResult::TooLarge;
    }
    return want_ == Want::AfterValue && open_.empty() ? JsonLayoutResult::LaidOut
                                                      : JsonLayoutResult::NotJson;
}

}  // namespace

JsonLayout LayOutJson(std::u16string_view text) {
    JsonLayout layout;
    try {
        layout.text.reserve(text.size() + text.size() / 2);
        layout.result = Layout(text, layout.text).Run();
    } catch (const std::bad_alloc&) {
        layout.result = JsonLayoutResult::NoMemory;
    }
    if (layout.result != JsonLayoutResult::LaidOut) std::u16string().swap(layout.text);
    return layout;
}
