/*
 * Hashes bytes eight at a time into one 64-bit value and pairs it with their count. The result
 * depends on the bytes and their order, not on how they were split into runs, so the digest of a
 * loaded file can be compared with one read in windows. A read that fails or is stopped gives
 * none, not a digest of the part that was read.
 */
#include "loading/content_digest.h"

#include <vector>

#include "platform/bus_guard.h"
#include "platform/file.h"
#include "platform/file_status.h"

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Multiplying carries only upwards, so the shift brings high bits back down to the low ones.
std::uint64_t Mixed(std::uint64_t word) {
    word *= kMultiplier;
    return word ^ (word >> 29);
}

// Runs over the bytes in order; a run may end anywhere, the last word is completed by Finish.
class Hasher {
  public:
    void Add(const std::uint8_t* data, std::size_t n) {
        size_ += n;
        std::size_t i = 0;
        // Completes a word the last run left open; whole words can be taken only once filled_ is
        // 0.
        for (; i < n && filled_ != 0; ++i) AddByte(data[i]);
        for (; i + 8 <= n; i += 8) {  // whole words, as AddByte would make them
            std::uint64_t word = 0;
            // The first byte ends up lowest: 01 02 and six zeros make 0x0201.
            for (int b = 7; b >= 0; --b) word = (word << 8) | data[i + b];
            word_ = word;
            Flush();
        }
        for (; i < n; ++i) AddByte(data[i]);
    }
    ContentDigest Finish() {
        if (filled_ > 0) Flush();
        // The size tells zero-padded ends apart: 01 and 01 00 both leave the word 1, but with
        // sizes 1 and 2.
        return {size_, Mixed(hash_ ^ size_)};
    }

  private:
    void AddByte(std::uint8_t byte) {
        word_ |= std::uint64_t{byte} << (8 * filled_);
        if (++filled_ == 8) Flush();
    }
    void Flush() {
        hash_ = (hash_ ^ Mixed(word_)) * kMultiplier + 0x632BE59BD9B4E019ull;
        word_ = 0;
        filled_ = 0;
    }

    std::uint64_t size_ = 0;
    std::uint64_t hash_ = 0;
    std::uint64_t word_ = 0;
    int filled_ = 0;
};

struct GuardedDigest {
    const std::uint8_t* bytes;
    std::size_t size;
    Hasher hasher;
};

void DigestWalk(void* context) {
    auto* digest = static_cast<GuardedDigest*>(context);
    digest->hasher.Add(digest->bytes, digest->size);
}

}  // namespace

std::optional<ContentDigest> DigestOf(const FileBytes& bytes) {
    if (!bytes.mapping) {
        Hasher hasher;
        hasher.Add(bytes.readBytes.get(), bytes.size);
        return hasher.Finish();
    }
    GuardedDigest digest{bytes.mapping.get(), bytes.size, {}};
    if (!platform::RunGuarded(digest.bytes, digest.size, DigestWalk, &digest)) return {};
    return digest.hasher.Finish();
}

std::optional<ContentDigest> DigestOfFile(const std::string& path, const std::atomic<bool>* stop) {
    platform::File file = platform::File::OpenForReading(path);
    if (!file.IsOpen()) return {};
    std::vector<std::uint8_t> window(std::size_t{1} << 20);
    Hasher hasher;
    for (;;) {
        if (stop && stop->load()) return {};
        const long long got = file.Read(window.data(), window.size());
        if (got < 0) return {};
        if (got == 0) return hasher.Finish();
        hasher.Add(window.data(), static_cast<std::size_t>(got));
    }
}

std::optional<ContentDigest> DigestOfLoaded(const std::string& path,
                                            const platform::FileStatus& loaded,
                                            const std::atomic<bool>* stop) {
    if (!platform::SameFileWithChangeTime(platform::StatusOf(path), loaded)) return {};
    const std::optional<ContentDigest> digest = DigestOfFile(path, stop);
    // A change during the read shows only here, so the digest is held back until this second
    // check.
    if (!platform::SameFileWithChangeTime(platform::StatusOf(path), loaded)) return {};
    return digest;
}
