/*
 * Tries a base name with random endings until the caller's callback succeeds on one, so the
 * callback's own attempt settles whether a name is free.
 */
#include "platform/unique_name.h"

#include <cerrno>
#include <random>

namespace platform {
namespace {

std::string RandomSuffix(std::mt19937& generator) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Both bounds are included: sizeof counts the closing zero, 63 for 62 letters, so the last
    // index is 61.
    std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
    std::string suffix(6, 'X');
    for (char& c : suffix) c = kLetters[pick(generator)];
    return suffix;
}

}  // namespace

std::string PlaceAtUniqueName(FileOp op, const std::string& base,
                              const std::function<bool(const std::string&)>& place) {
    static std::mt19937 generator{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string to = base + RandomSuffix(generator);
        if (Refused(op, to)) return {};
        if (place(to)) return to;
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace platform
