/*
 * Decides whether two statuses describe one file, the later tests adding size and times to the
 * identity check. Device and inode count only together, since inode numbers repeat across devices.
 */
#include "platform/file_status.h"

namespace platform {

bool SameFile(const FileStatus& a, const FileStatus& b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

bool SameFileWithChangeTime(const FileStatus& a, const FileStatus& b) {
    return SameFile(a, b) && a.size == b.size && a.modifiedNs == b.modifiedNs &&
           a.changedNs == b.changedNs;
}

bool SameFileIgnoringChangeTime(const FileStatus& a, const FileStatus& b) {
    return SameFile(a, b) && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

}  // namespace platform
