#include "cli/json_reader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "cli/json_writer.h"
#include "platform/utf8.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// The first fault, as the message says it; thrown to end the read where it stands.
struct Fault {
    std::string message;
};

// What is kept of a value where it stands.
enum class Keep {
    Skip,   // read to check it, and let go
    List,   // the input: an array of entries
    Entry,  // an entry: an object whose "file" and "texts" are kept
    File,   // an entry's "file": a string
    Texts,  // an entry's "texts": an object of texts
    Text,   // one text: a string, or null
};

// A key as it is told apart from the others of its object: itself, or for a long key (which no
// field or keyword has) its first bytes, its length and a hash of the rest, so that a key of
// any size costs little.
constexpr std::size_t kKeyKept = 256;

// Bytes of a number that are kept for its conversion and its message.
constexpr std::size_t kNumberKept = 1024;

constexpr std::uint64_t kHashBasis = 14695981039346656037ull;
constexpr std::uint64_t kHashPrime = 1099511628211ull;

// A decoded string as it is read: the bytes kept (at most `keepAtMost`), its whole length and a
// hash of all of it.
struct StringSink {
    std::string* kept = nullptr;
    std::size_t keepAtMost = 0;
    std::uint64_t length = 0;
    std::uint64_t hash = kHashBasis;

    void Put(unsigned char byte) {
        ++length;
        hash = (hash ^ byte) * kHashPrime;
        if (kept != nullptr && kept->size() < keepAtMost) kept->push_back(static_cast<char>(byte));
    }
    void PutCode(char32_t code) {
        std::string bytes;
        platform::utf8::AppendUtf8(code, bytes);
        for (const char byte : bytes) Put(static_cast<unsigned char>(byte));
    }
};

class Reader {
  public:
    explicit Reader(JsonStream& stream) : stream_(stream) { Advance(); }

    Json ReadInput() {
        SkipByteOrderMark();
        Json root;
        ReadValue(Keep::List, &root);
        SkipWhitespace();
        if (current_ >= 0) Syntax("value", Unexpected() + "; expected end of input");
        return root;
    }

  private:
    struct Level {
        bool object;
        std::size_t values = 0;  // arrays: values begun so far
        std::string key;         // objects: the key of the value being read, as kept
        std::set<std::string> keys;
    };

    // ---- Bytes

    void Advance() {
        if (current_ == '\n') {
            ++line_;
            column_ = 0;
        }
        current_ = stream_.Next();
        ++column_;
        if (current_ == 0)
            throw Fault{"not valid JSON: parse error at byte " + std::to_string(stream_.Count()) +
                        ": a NUL byte, which JSON text never holds"};
    }

    void SkipWhitespace() {
        while (current_ == ' ' || current_ == '\t' || current_ == '\n' || current_ == '\r')
            Advance();
    }

    void SkipByteOrderMark() {
        if (current_ != 0xEF) return;
        for (const int byte : {0xEF, 0xBB, 0xBF}) {
            if (current_ != byte) Syntax("value", "invalid BOM; must be 0xEF 0xBB 0xBF if given");
            Advance();
        }
    }

    // ---- Faults

    [[noreturn]] void Syntax(const char* context, const std::string& what) const {
        throw Fault{"not valid JSON: parse error at line " + std::to_string(line_) + ", column " +
                    std::to_string(column_) + ": syntax error while parsing " + context + " - " +
                    what};
    }

    std::string Unexpected() const {
        if (current_ < 0) return "unexpected end of input";
        if (current_ >= 0x20 && current_ < 0x7F)
            return std::string("unexpected '") + static_cast<char>(current_) + "'";
        constexpr char kHex[] = "0123456789ABCDEF";
        return std::string("unexpected byte <") + kHex[current_ >> 4] + kHex[current_ & 0xF] + ">";
    }

    [[noreturn]] void AtPlace(const std::string& what) const { throw Fault{Place() + ": " + what}; }

    // As jq names it: .[2].file, .[2].texts["Title"]. The keys of a file's object in the list
    // read as fields, all others in brackets.
    std::string Place() const {
        std::string place = ".";
        for (std::size_t depth = 0; depth < levels_.size(); ++depth) {
            const Level& level = levels_[depth];
            if (!level.object) {
                place += "[" + std::to_string(level.values - 1) + "]";
            } else if (depth == 1 && !levels_[0].object) {
                place += "." + level.key;
            } else {
                place += "[" + JsonString(level.key) + "]";
            }
        }
        return place;
    }

    // ---- Values

    void ReadValue(Keep keep, Json* out) {
        SkipWhitespace();
        switch (current_) {
            case '{':
                ReadObject(keep, out);
                return;
            case '[':
                ReadArray(keep, out);
                return;
            case '"': {
                std::string text;
                const bool kept = keep == Keep::File || keep == Keep::Text;
                StringSink sink{kept ? &text : nullptr, std::string::npos};
                ReadString(sink, "value");
                if (out != nullptr) *out = kept ? Json(std::move(text)) : Json(0);
                return;
            }
            case 't':
                ReadLiteral("true");
                break;
            case 'f':
                ReadLiteral("false");
                break;
            case 'n':
                ReadLiteral("null");
                if (out != nullptr && keep == Keep::Text) {
                    *out = nullptr;
                    return;
                }
                break;
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                ReadNumber();
                break;
            case -1:
            case ']':
            case '}':
            case ',':
            case ':':
                Syntax("value", Unexpected() + "; expected '[', '{', or a literal");
            default:
                Syntax("value", "invalid literal");
        }
        if (out != nullptr) *out = 0;  // the wrong kind for every kept place
    }

    void Open(bool object) {
        if (levels_.size() >= kMaxJsonDepth)
            AtPlace("nested deeper than the " + std::to_string(kMaxJsonDepth) +
                    " levels show --json writes");
        levels_.push_back(Level{object, 0, {}, {}});
        Advance();
        SkipWhitespace();
    }

    static Keep MemberKeep(Keep object, const std::string& key) {
        if (object == Keep::Texts) return Keep::Text;
        if (object != Keep::Entry) return Keep::Skip;
        if (key == "file") return Keep::File;
        if (key == "texts") return Keep::Texts;
        return Keep::Skip;
    }

    void ReadObject(Keep keep, Json* out) {
        const bool kept = keep == Keep::Entry || keep == Keep::Texts;
        Json object = Json::object();
        Open(true);
        if (current_ == '}') {
            Advance();
        } else {
            for (;;) {
                const std::string key = ReadKey();
                SkipWhitespace();
                if (current_ != ':') Syntax("object separator", Unexpected() + "; expected ':'");
                Advance();
                const Keep member = kept ? MemberKeep(keep, key) : Keep::Skip;
                Json value;
                ReadValue(member, member != Keep::Skip ? &value : nullptr);
                if (member != Keep::Skip) object[key] = std::move(value);
                // An entry's other members stand by their names alone, for the check to judge.
                if (member == Keep::Skip && keep == Keep::Entry) object[key] = 0;
                SkipWhitespace();
                if (current_ == '}') {
                    Advance();
                    break;
                }
                if (current_ != ',') Syntax("object", Unexpected() + "; expected '}'");
                Advance();
                SkipWhitespace();
            }
        }
        levels_.pop_back();
        if (out != nullptr) *out = kept ? std::move(object) : Json(0);
    }

    // The key at the current byte, kept whole up to kKeyKept bytes; refused when its object has
    // it already.
    std::string ReadKey() {
        if (current_ != '"') Syntax("object key", Unexpected() + "; expected string literal");
        std::string key;
        StringSink sink{&key, kKeyKept};
        ReadString(sink, "object key");
        std::string id = key;
        if (sink.length > kKeyKept)
            id += '\x01' + std::to_string(sink.length) + ':' + std::to_string(sink.hash);
        Level& level = levels_.back();
        level.key = key;
        if (!level.keys.insert(std::move(id)).second) AtPlace("given twice in one object");
        return key;
    }

    void ReadArray(Keep keep, Json* out) {
        const bool kept = keep == Keep::List;
        Json array = Json::array();
        Open(false);
        if (current_ == ']') {
            Advance();
        } else {
            for (;;) {
                ++levels_.back().values;
                Json value;
                ReadValue(kept ? Keep::Entry : Keep::Skip, kept ? &value : nullptr);
                if (kept) array.push_back(std::move(value));
                SkipWhitespace();
                if (current_ == ']') {
                    Advance();
                    break;
                }
                if (current_ != ',') Syntax("array", Unexpected() + "; expected ']'");
                Advance();
            }
        }
        levels_.pop_back();
        if (out != nullptr) *out = kept ? std::move(array) : Json(0);
    }

    void ReadLiteral(const char* literal) {
        for (const char* c = literal; *c != '\0'; ++c) {
            if (current_ != static_cast<unsigned char>(*c)) Syntax("value", "invalid literal");
            Advance();
        }
    }

    // ---- Strings

    int HexDigit(const char* context) {
        const int c = current_;
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
        if (value < 0) Syntax(context, "invalid string: '\\u' must be followed by 4 hex digits");
        Advance();
        return value;
    }

    char32_t ReadHexUnit(const char* context) {
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i) unit = unit * 16 + static_cast<char32_t>(HexDigit(context));
        return unit;
    }

    // After the backslash of \u: the code point, a surrogate pair joined.
    char32_t ReadUnicodeEscape(const char* context) {
        Advance();  // the u
        const char32_t unit = ReadHexUnit(context);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            Syntax(context, "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF");
        if (unit < 0xD800 || unit > 0xDBFF) return unit;
        if (current_ != '\\')
            Syntax(context,
                   "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF");
        Advance();
        if (current_ != 'u')
            Syntax(context,
                   "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF");
        Advance();
        const char32_t low = ReadHexUnit(context);
        if (low < 0xDC00 || low > 0xDFFF)
            Syntax(context,
                   "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF");
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    void ReadEscape(StringSink& sink, const char* context) {
        Advance();  // the backslash
        switch (current_) {
            case '"':
            case '\\':
            case '/':
                sink.Put(static_cast<unsigned char>(current_));
                break;
            case 'b':
                sink.Put('\b');
                break;
            case 'f':
                sink.Put('\f');
                break;
            case 'n':
                sink.Put('\n');
                break;
            case 'r':
                sink.Put('\r');
                break;
            case 't':
                sink.Put('\t');
                break;
            case 'u':
                sink.PutCode(ReadUnicodeEscape(context));
                return;
            default:
                Syntax(context, "invalid string: forbidden character after backslash");
        }
        Advance();
    }

    // The continuation bytes a UTF-8 sequence starting with `lead` takes, and the range its
    // first one must lie in (RFC 3629: no overlong form, surrogate or code past U+10FFFF); -1
    // for a byte that starts none.
    static int Continuations(int lead, int& low, int& high) {
        low = 0x80;
        high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) return 1;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead >= 0xE0 && lead <= 0xEF) return 2;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        if (lead >= 0xF0 && lead <= 0xF4) return 3;
        return -1;
    }

    void ReadUtf8(StringSink& sink, const char* context) {
        int low = 0;
        int high = 0;
        const int more = Continuations(current_, low, high);
        if (more < 0) Syntax(context, "invalid string: ill-formed UTF-8 byte");
        sink.Put(static_cast<unsigned char>(current_));
        Advance();
        for (int i = 0; i < more; ++i) {
            if (current_ < low || current_ > high)
                Syntax(context, "invalid string: ill-formed UTF-8 byte");
            sink.Put(static_cast<unsigned char>(current_));
            Advance();
            low = 0x80;
            high = 0xBF;
        }
    }

    void ReadString(StringSink& sink, const char* context) {
        Advance();  // the opening quote
        for (;;) {
            if (current_ < 0) Syntax(context, "invalid string: missing closing quote");
            if (current_ == '"') {
                Advance();
                return;
            }
            if (current_ < 0x20)
                Syntax(context, "invalid string: control character must be escaped");
            if (current_ == '\\') {
                ReadEscape(sink, context);
            } else if (current_ < 0x80) {
                sink.Put(static_cast<unsigned char>(current_));
                Advance();
            } else {
                ReadUtf8(sink, context);
            }
        }
    }

    // ---- Numbers

    // Checked, not kept: no place of an edit takes a number. One too large for a double is
    // refused, as a reader that converts every number would refuse it.
    void ReadNumber() {
        std::string kept;
        std::uint64_t length = 0;
        const auto take = [&] {
            if (kept.size() < kNumberKept) kept += static_cast<char>(current_);
            ++length;
            Advance();
        };
        const auto digits = [&] {
            std::uint64_t count = 0;
            while (current_ >= '0' && current_ <= '9') {
                take();
                ++count;
            }
            return count;
        };
        if (current_ == '-') take();
        std::uint64_t whole = 0;  // digits before the point, leading zero excluded
        if (current_ == '0') {
            take();
        } else if (current_ >= '1' && current_ <= '9') {
            whole = digits();
        } else {
            Syntax("value", "invalid number; expected digit after '-'");
        }
        if (current_ == '.') {
            take();
            if (digits() == 0) Syntax("value", "invalid number; expected digit after '.'");
        }
        std::int64_t exponent = 0;
        if (current_ == 'e' || current_ == 'E') {
            take();
            bool negative = false;
            if (current_ == '+' || current_ == '-') {
                negative = current_ == '-';
                take();
            }
            if (current_ < '0' || current_ > '9')
                Syntax("value", "invalid number; expected '+', '-', or digit after exponent");
            while (current_ >= '0' && current_ <= '9') {
                if (exponent < 100000) exponent = exponent * 10 + (current_ - '0');
                take();
            }
            if (negative) exponent = -exponent;
        }
        if (Overflows(kept, length, whole, exponent))
            throw Fault{"not valid JSON: parse error at line " + std::to_string(line_) +
                        ", column " + std::to_string(column_ - 1) + ": number overflow parsing '" +
                        kept + (length > kept.size() ? "..." : "") + "'"};
    }

    static bool Overflows(const std::string& kept, std::uint64_t length, std::uint64_t whole,
                          std::int64_t exponent) {
        if (length == kept.size()) return !std::isfinite(std::strtod(kept.c_str(), nullptr));
        // Too long to convert: its size in powers of ten tells.
        const std::int64_t digits =
            static_cast<std::int64_t>(std::min<std::uint64_t>(whole, 1000000));
        return digits > 0 && digits - 1 + exponent > 308;
    }

    JsonStream& stream_;
    int current_ = -2;  // the byte being looked at; -1 at the end of the input
    std::size_t line_ = 1;
    std::size_t column_ = 0;
    std::vector<Level> levels_;
};

}  // namespace

bool ReadEditsJson(JsonStream& stream, nlohmann::ordered_json& root, std::string& error) {
    try {
        Reader reader(stream);
        root = reader.ReadInput();
        return true;
    } catch (const Fault& fault) {
        error = fault.message;
    }
    return false;
}

}  // namespace cli
