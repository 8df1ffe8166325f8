/* The walk of quillet_map_floor over one file: a read-only mapping of it, its chunk headers and
 * the bytes of IHDR and of every tEXt chunk, nothing else. Plain C, callable from C++. */
#ifndef QUILLET_BENCH_MAP_FLOOR_H
#define QUILLET_BENCH_MAP_FLOOR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct MapFloorCount {
    size_t chunks;
    size_t texts;
    unsigned sum; /* of the bytes read, so that they are read */
};

/* 0 when the chunks fill the file, 1 otherwise or when it cannot be mapped. */
int MapFloorWalk(const char* path, struct MapFloorCount* count);

#ifdef __cplusplus
}
#endif

#endif
