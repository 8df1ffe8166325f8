#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "loading/content_digest.h"
#include "loading/digest_worker.h"
#include "platform/file_status.h"
#include "png_builder.h"

namespace {

// Several windows' worth, so that a stop can land in the middle of a digest.
std::string Content(char fill) {
    return std::string((3 << 20) + 5, fill);
}

// One thread serves every digest in turn: a digest cut short by the next start or by Stop
// comes out as none or as its file's digest, never as another's, and the thread stays usable.
TEST(DigestWorkerTest, eachStartEndsWithItsOwnFilesDigestOrNone) {
    TempDir dir;
    std::vector<std::string> paths;
    for (const char fill : {'a', 'b', 'c'}) {
        paths.push_back(dir.File(std::string(1, fill)));
        WriteFileBytes(paths.back(), Content(fill));
    }
    DigestWorker worker;
    for (int round = 0; round < 2; ++round) {
        std::vector<DigestWorker::Digest> digests;
        for (const std::string& path : paths)
            digests.push_back(worker.Start(path, platform::StatusOf(path)));
        if (round == 1) worker.Stop();  // the last one too
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::optional<ContentDigest> got = digests[i].get();
            if (got) {
                EXPECT_EQ(*got, DigestOfFile(paths[i])) << paths[i];
            }
        }
        if (round == 0) {
            EXPECT_EQ(digests.back().get(), DigestOfFile(paths.back()));
        }
    }
    const DigestWorker::Digest after = worker.Start(paths[0], platform::StatusOf(paths[0]));
    EXPECT_EQ(after.get(), DigestOfFile(paths[0]));  // a stop does not outlast its digest
}

}  // namespace
