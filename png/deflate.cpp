/*
 * Compresses a text into one zlib stream in a single call, into a buffer sized beforehand by
 * zlib's worst case; on failure the output is left empty.
 */
#include "png/deflate.h"

#include <zlib.h>

#include <new>

#include "png/result_code.h"

int DeflateStream(std::string_view bytes, std::string& stream) {
    try {
        uLongf size = compressBound(static_cast<uLong>(bytes.size()));
        stream.assign(size, '\0');
        const int result = compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                                     reinterpret_cast<const Bytef*>(bytes.data()),
                                     static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
        if (result != Z_OK) {
            stream.clear();
            return rcNoMemory;  // the bound always fits: only memory can fail
        }
        // compress2 has set size to the bytes really written, so the unused tail goes.
        stream.resize(size);
    } catch (const std::bad_alloc&) {
        stream.clear();
        return rcNoMemory;
    }
    return rcOK;
}
