/* quillet_read_floor: the least any whole-file reader of a PNG must do, as the floor that
 * compare.sh times `quillet-cli show` against. For each FILE: one read of the whole file into
 * one buffer, a walk over the chunk headers, the number of chunks printed. The buffer is
 * placed on a 2 MiB boundary and sized in whole 2 MiB pages with the huge-page hint, so that
 * every page of it can be a huge page, and it is kept for the next file (grown when needed).
 * Plain C, so that nothing runs at start-up that it does not need. Exits 0 when the chunks
 * fill every file, 1 otherwise, 2 on a wrong call. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#define kHugePage ((size_t)2 << 20)

static uint8_t* buffer;
static size_t room;

/* A buffer of at least n bytes on a 2 MiB boundary, in whole 2 MiB pages. */
static int MakeRoom(size_t n) {
    if (buffer != NULL && room >= n) return 0;
    if (buffer != NULL) munmap(buffer, room);
    room = (n + kHugePage - 1) / kHugePage * kHugePage;
    uint8_t* mapped = mmap(NULL, room + kHugePage, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return -1;
    const size_t skip = (kHugePage - (uintptr_t)mapped % kHugePage) % kHugePage;
    if (skip > 0) munmap(mapped, skip);
    munmap(mapped + skip + room, kHugePage - skip);
    buffer = mapped + skip;
    madvise(buffer, room, MADV_HUGEPAGE);
    return 0;
}

static int ReadOne(const char* path) {
    struct stat info;
    const int fd = open(path, O_RDONLY);
    if (fd < 0 || fstat(fd, &info) != 0) return 1;
    const size_t size = (size_t)info.st_size;
    if (MakeRoom(size + 1) != 0) return 1;
    size_t got = 0;
    for (ssize_t n; got < size && (n = read(fd, buffer + got, size - got)) > 0;) got += (size_t)n;
    close(fd);
    size_t at = 8, chunks = 0;
    while (at < got && got - at >= 12) {
        const uint32_t length = (uint32_t)buffer[at] << 24 | (uint32_t)buffer[at + 1] << 16 |
                                (uint32_t)buffer[at + 2] << 8 | buffer[at + 3];
        if (length > got - at - 12) break;
        at += 12 + (size_t)length;
        ++chunks;
    }
    printf("%zu chunks\n", chunks);
    return at == got ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    int status = 0;
    for (int i = 1; i < argc; ++i)
        if (ReadOne(argv[i]) != 0) status = 1;
    return status;
}
