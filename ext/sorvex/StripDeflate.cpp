#include "StripDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

namespace sorvex {

namespace {

// A strip smaller than this is not worth a thread.
constexpr size_t kLeastStripBytes = size_t{256} << 10;
constexpr size_t kMostStrips = 4;
// Room past deflateBound for the sync flush's empty stored block.
constexpr size_t kFlushRoom = 16;
// Deflate with a 32 KB window at the fastest level; the check makes the pair a multiple of 31.
constexpr uint8_t kZlibHeader[2] = {0x78, 0x01};

struct Strip {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    bool last = false;
    std::vector<uint8_t> deflated;
    bool done = false;
};

// Catches its own failures: it may run on a thread of its own, which an exception would end the
// program from.
void Deflate(Strip& strip) noexcept
{
    try {
        strip.deflated.resize(deflateBound(nullptr, strip.size) + kFlushRoom);
    } catch (const std::bad_alloc&) {
        return;
    }
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK)
        return;
    stream.next_in = const_cast<Bytef*>(strip.bytes);
    stream.avail_in = static_cast<uInt>(strip.size);
    stream.next_out = strip.deflated.data();
    stream.avail_out = static_cast<uInt>(strip.deflated.size());
    const int result = deflate(&stream, strip.last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.done = stream.avail_in == 0 && (strip.last ? result == Z_STREAM_END : result == Z_OK);
    strip.deflated.resize(stream.total_out);
    deflateEnd(&stream);
}

}  // namespace

bool DeflateInStrips(const uint8_t* bytes, size_t size, std::vector<uint8_t>& out)
{
    const size_t count = std::clamp<size_t>(size / kLeastStripBytes, 1, kMostStrips);
    std::vector<Strip> strips(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t begin = size * i / count;
        const size_t end = size * (i + 1) / count;
        strips[i].bytes = bytes + begin;
        strips[i].size = end - begin;
        strips[i].last = i + 1 == count;
    }
    // The first strip on the calling thread; a strip whose thread cannot start runs here too.
    std::vector<std::thread> threads;
    for (size_t i = 1; i < count; ++i) {
        try {
            threads.emplace_back(Deflate, std::ref(strips[i]));
        } catch (const std::system_error&) {
            Deflate(strips[i]);
        }
    }
    Deflate(strips[0]);
    for (std::thread& thread : threads)
        thread.join();

    out.insert(out.end(), std::begin(kZlibHeader), std::end(kZlibHeader));
    for (const Strip& strip : strips) {
        if (!strip.done)
            return false;
        out.insert(out.end(), strip.deflated.begin(), strip.deflated.end());
    }
    const uLong check = adler32_z(adler32_z(0, nullptr, 0), bytes, size);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(check >> shift));
    return true;
}

}  // namespace sorvex
