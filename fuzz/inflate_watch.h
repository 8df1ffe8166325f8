// zlib's inflate, watched: while an InflateWatch lives, the most bytes any one zlib stream has
// put out is kept, so a target can check what was produced and not only what was returned.
// The fuzz target's own inflate stands in front of zlib's (the program's definition comes
// before the shared library's) and hands every call on.
#pragma once

#include <zlib.h>

#include <cstdint>

class InflateWatch {
  public:
    InflateWatch();
    ~InflateWatch();
    InflateWatch(const InflateWatch&) = delete;
    InflateWatch& operator=(const InflateWatch&) = delete;

    std::uint64_t MostProduced() const;
};

// zlib's inflate itself, never watched: for the target's own reading.
int ZlibInflate(z_streamp stream, int flush);
