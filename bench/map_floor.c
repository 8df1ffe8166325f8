/* quillet_map_floor: the least a reader of a PNG's texts must do, as the floor that compare.sh
 * times `quillet-cli show` against. For each FILE: a read-only mapping of it, a walk over its
 * chunk headers, and a read of the IHDR chunk and of every tEXt chunk (the bytes summed, so
 * that they are read); the number of chunks and text chunks printed. The image data is never
 * touched. Plain C, so that nothing runs at start-up that it does not need. Exits 0 when the
 * chunks fill every file, 1 otherwise, 2 on a wrong call.
 *
 * Built with QUILLET_MAP_FLOOR_WALK_ONLY, it is only the walk (map_floor.h), which the window's
 * benchmark runs in its own process beside the window's open of the same file. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "map_floor.h"

static uint32_t ReadU32(const uint8_t* at) {
    return (uint32_t)at[0] << 24 | (uint32_t)at[1] << 16 | (uint32_t)at[2] << 8 | at[3];
}

static unsigned Sum(const uint8_t* bytes, size_t n) {
    unsigned sum = 0;
    for (size_t i = 0; i < n; ++i) sum += bytes[i];
    return sum;
}

int MapFloorWalk(const char* path, struct MapFloorCount* count) {
    struct stat info;
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return 1;
    if (fstat(fd, &info) != 0 || info.st_size < 8) {
        close(fd);
        return 1;
    }
    const size_t size = (size_t)info.st_size;
    const uint8_t* file = (const uint8_t*)mmap(NULL, size, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (file == MAP_FAILED) return 1;
    size_t at = 8, chunks = 0, texts = 0;
    unsigned sum = 0;
    while (size - at >= 12) {
        const uint32_t length = ReadU32(file + at);
        if (length > size - at - 12) break;
        const uint8_t* type = file + at + 4;
        if (memcmp(type, "IHDR", 4) == 0 || memcmp(type, "tEXt", 4) == 0) {
            sum += Sum(type + 4, length);
            texts += type[0] == 't';
        }
        at += 12 + (size_t)length;
        ++chunks;
    }
    munmap((void*)file, size);
    count->chunks = chunks;
    count->texts = texts;
    count->sum = sum;
    return at == size ? 0 : 1;
}

#ifndef QUILLET_MAP_FLOOR_WALK_ONLY
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        struct MapFloorCount count = {0, 0, 0};
        if (MapFloorWalk(argv[i], &count) != 0) status = 1;
        printf("%zu chunks, %zu texts (%u)\n", count.chunks, count.texts, count.sum & 0xFFu);
    }
    return status;
}
#endif
