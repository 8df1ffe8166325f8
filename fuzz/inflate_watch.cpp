/*
 * Calls to inflate land here, are forwarded to the next definition in lookup order, and have their
 * largest total_out recorded while a watch lives. The record is process-wide, so a new watch
 * restarts it.
 */
#include "inflate_watch.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool watching = false;
std::uint64_t mostProduced = 0;

using InflateFunction = int (*)(z_streamp, int);

InflateFunction Zlib() {
    // RTLD_NEXT skips the inflate defined below; finding that one would recurse forever.
    static const auto zlib = reinterpret_cast<InflateFunction>(dlsym(RTLD_NEXT, "inflate"));
    if (zlib == nullptr) {
        std::fprintf(stderr, "inflate_watch: zlib's inflate not found\n");
        std::abort();
    }
    return zlib;
}

}  // namespace

extern "C" int inflate(z_streamp stream, int flush) {
    const int code = Zlib()(stream, flush);
    if (watching && stream->total_out > mostProduced) mostProduced = stream->total_out;
    return code;
}

int ZlibInflate(z_streamp stream, int flush) {
    return Zlib()(stream, flush);
}

InflateWatch::InflateWatch() {
    mostProduced = 0;
    watching = true;
}

InflateWatch::~InflateWatch() {
    watching = false;
}

std::uint64_t InflateWatch::MostProduced() const {
    return mostProduced;
}
