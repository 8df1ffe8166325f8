/*
 * Reads exiftool's JSON through nlohmann's event parser, without building a document tree. The
 * parser reports braces, keys and scalars to a TagReader, which counts the nesting depth and
 * copies four known members into the tag it is building. The end of a tag's object appends that
 * tag to the list. ReadExiftoolTags runs the parse and hands over the tags and the error text.
 */
#include "exiftool_tags.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

// Keeps the members of each tag's object as they were printed; the rest it walks past.
class TagReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    std::vector<ExiftoolTag> tags;
    std::string error;

    bool null() override { return Scalar("null"); }
    bool boolean(bool value) override { return Scalar(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Scalar(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(std::to_string(value)); }
    // Passes on the printed text and not the double, so 1.10 does not become 1.1.
    bool number_float(number_float_t, const string_t& printed) override { return Scalar(printed); }
    bool string(string_t& value) override { return Scalar(value); }
    bool binary(binary_t&) override { return Scalar(""); }
    bool start_object(std::size_t) override {
        // Starting empty leaves a member the object lacks empty, and not as the previous tag left
        // it.
        if (++depth_ == kTagDepth) tag_ = ExiftoolTag();
        return true;
    }
    bool key(string_t& name) override {
        key_ = name;
        return true;
    }
    bool end_object() override {
        // Compares before lowering, so an object nested in a tag, closing at depth 4, appends
        // nothing.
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
    ExiftoolTag tag_;
};

}  // namespace

bool ReadExiftoolTags(const std::string& json, std::vector<ExiftoolTag>& tags, std::string& error) {
    TagReader reader;
    const bool read = nlohmann::json::sax_parse(json, &reader);
    // After a failed parse these are the tags completed before the error.
    tags = std::move(reader.tags);
    error = reader.error;
    return read;
}
