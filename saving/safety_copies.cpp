/*
 * Ties a file to the copies of its old content through the file's inode number, which is written
 * into each copy's name. One side builds that name; the other lists a folder, reads the inode back
 * out of the names and checks the device as well, as inode numbers repeat across file systems. A
 * copy is deleted only after its file has been read and judged whole; a failed read or lack of
 * memory leaves it in place.
 */
#include "saving/safety_copies.h"

#include <sys/stat.h>

#include <cstring>
#include <new>
#include <vector>

#include "loading/png_read.h"
#include "platform/file.h"
#include "platform/folder.h"
#include "platform/process.h"
#include "png/chunk.h"
#include "png/crc32.h"
#include "saving/staged_names.h"

namespace {

constexpr std::size_t kCompareBlock = std::size_t{1} << 20;

bool SameBytes(const std::string& a, const std::string& b) {
    platform::File first = platform::File::OpenForReading(a);
    platform::File second = platform::File::OpenForReading(b);
    std::uint64_t size = 0;
    std::uint64_t otherSize = 0;
    if (!first.IsOpen() || !second.IsOpen() || !first.Size(size) || !second.Size(otherSize) ||
        size != otherSize)
        return false;
    // These allocations may throw; IsKnownWhole catches that and the copy stays.
    std::vector<char> left(kCompareBlock);
    std::vector<char> right(kCompareBlock);
    for (std::uint64_t done = 0; done < size;) {
        // The second file must give exactly as many bytes as the first did, so a short read counts
        // as a difference.
        const long long got = first.Read(left.data(), left.size());
        if (got <= 0 || second.Read(right.data(), static_cast<std::size_t>(got)) != got)
            return false;
        if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(got)) != 0)
            return false;
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Every chunk inside the file with a matching CRC, the last one IEND.
bool HoldsWholePNG(const std::string& file) {
    FileBytes bytes;
    if (!ReadWholeFile(file, bytes).Ok()) return false;
    const std::uint8_t* data = bytes.readBytes.get();
    if (bytes.size < kSignatureSize || std::memcmp(data, kPNGSignature, kSignatureSize) != 0)
        return false;
    CRCTable table;
    MakeCRCTable(table);
    ChunkWalk walk(data, bytes.size);
    Chunk chunk;
    bool endsWithIEND = false;
    while (walk.Next(chunk)) {
        if (!HasValidCRC(chunk, table)) return false;
        // Set anew by each chunk, so an IEND with another chunk behind it ends up false.
        endsWithIEND = chunk.Is("IEND");
    }
    return walk.Filled() && endsWithIEND;
}

// The name in `folder` of the file with this device and inode, or empty.
std::string NameOfInode(const std::string& folder, std::uint64_t device, std::uint64_t inode) {
    for (const std::string& name : platform::ListFolder(folder)) {
        // A name that bears an inode is itself a copy and must not be given as the file.
        if (SafetyCopyInode(name) != 0) continue;
        const platform::FileStatus status = platform::StatusOf(folder + "/" + name);
        if (status.exists && status.inode == inode && status.device == device)
            return folder + "/" + name;
    }
    return {};
}

}  // namespace

// The inode is that of the rewritten file, not of the copy; rewriting in place keeps it, so the
// name still matches afterwards. Process 412 and inode 9031 give ".QLT412-copy9031-".
std::string SafetyCopyPrefix(const platform::FileStatus& of) {
    return ".QLT" + std::to_string(platform::CurrentProcessId()) + "-copy" +
           std::to_string(of.inode) + "-";
}

std::string FindSafetyCopy(const std::string& path) {
    try {
        const platform::FileStatus status = platform::StatusOf(path);
        if (!status.exists) return {};
        const std::string folder = platform::FolderOf(path);
        for (const std::string& name : platform::ListFolder(folder)) {
            if (SafetyCopyInode(name) != status.inode) continue;
            const std::string copy = folder + "/" + name;
            if (platform::StatusOf(copy).device == status.device) return copy;
        }
    } catch (const std::bad_alloc&) {
    }
    // Also reached when memory ran out, so an empty result does not prove that there is no copy.
    return {};
}

std::uint64_t InodeOfCopyElsewhere(const std::string& path) {
    const platform::FileStatus status = platform::StatusOf(path);
    return status.exists && status.links > 1 ? status.inode : 0;
}

bool IsKnownWhole(const std::string& file, const std::string& copy) {
    try {
        // Equal bytes come first: old content that was put back counts as whole even if it would
        // fail the PNG test.
        return SameBytes(file, copy) || HoldsWholePNG(file);
    } catch (const std::bad_alloc&) {
        return false;  // not known whole: the copy stays
    }
}

void SettleSafetyCopy(const std::string& folder, const std::string& name, std::uint64_t inode,
                      std::vector<KeptCopy>& kept) {
    const std::string copy = folder + "/" + name;
    const platform::FileStatus copyStatus = platform::StatusOf(copy);
    // The copy is already gone, so there is nothing to remove or report.
    if (!copyStatus.exists) return;
    const std::string file = NameOfInode(folder, copyStatus.device, inode);
    if (!file.empty() && IsKnownWhole(file, copy)) {
        platform::RemoveFile(copy);  // best effort: the file no longer needs it
        return;
    }
    // With no name found, `file` is empty here and the copy is kept unjudged.
    kept.push_back(KeptCopy{file, copy});
}
