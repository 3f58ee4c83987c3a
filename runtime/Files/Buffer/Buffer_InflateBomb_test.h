#pragma once
// A zlib stream of many zeros from a few kilobytes, built quickly, and the memory manager's peak:
// for the tests of the inflate limits, which must refuse such a stream before it takes its size.

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "Files/Base/MemoryManager_Stat_test.h"

inline std::vector<uint8_t> ZlibStreamOfZeros(size_t length)
{
    static const std::vector<uint8_t> zeros(size_t{1} << 20);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    std::vector<uint8_t> packed;
    uint8_t out[1 << 16];
    size_t left = length;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const size_t piece = std::min(left, zeros.size());
        stream.next_in = const_cast<uint8_t*>(zeros.data());
        stream.avail_in = static_cast<uInt>(piece);
        left -= piece;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out;
            stream.avail_out = sizeof out;
            status = deflate(&stream, flush);
            packed.insert(packed.end(), out, out + (sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return packed;
}

// What a refused inflate may take besides its block: the console's line, the buffer's record.
constexpr int64_t INFLATE_SLACK = 64 << 10;
