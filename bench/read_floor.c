/* quillet_read_floor: the least any whole-file reader of a PNG must do, as the floor that
 * compare.sh times `quillet-cli show` against. One read of the whole file into one fresh buffer
 * (with the huge-page hint the core gives its buffers), a walk over the chunk headers, the
 * number of chunks printed. Plain C, so that nothing runs at start-up that it does not need.
 * Exits 0 when the chunks fill the file, 1 otherwise, 2 on a wrong call. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    struct stat info;
    if (argc != 2) return 2;
    const int fd = open(argv[1], O_RDONLY);
    if (fd < 0 || fstat(fd, &info) != 0) return 1;
    const size_t size = (size_t)info.st_size;
    uint8_t* const buffer =
        mmap(NULL, size + 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (buffer == MAP_FAILED) return 1;
    madvise(buffer, size + 1, MADV_HUGEPAGE);
    size_t got = 0;
    for (ssize_t n; got < size && (n = read(fd, buffer + got, size - got)) > 0;) got += (size_t)n;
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
