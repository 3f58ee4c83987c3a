#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Region.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Console.h"

// One zlib stream (RFC 1950) per call; the new blocks belong to the caller.

uint8_t* IBuffer::Compress(int offset, int count, int* outLength)
{
    const BufferRegion region = Buffer_UsedPartRegion(this, offset, count);
    if (region.count <= 0)
        return nullptr;
    // zlib's own bound where it exceeds the customary count / 100 + count + 12, so small incompressible
    // regions never fail for want of room.
    const uLong capacity = std::max<uLong>(
        static_cast<uLong>(region.count) / 100 + region.count + 12, compressBound(static_cast<uLong>(region.count)));
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(capacity));
    if (!block)
        return nullptr;
    uLongf length = capacity;
    if (compress2(block, &length, data + region.offset, static_cast<uLong>(region.count), Z_DEFAULT_COMPRESSION)
        != Z_OK) {
        MEM_FREE(block);
        return nullptr;
    }
    *outLength = static_cast<int>(length);
    return static_cast<uint8_t*>(MEM_REALLOC(block, length));
}

uint8_t* IBuffer::Decompress(int* outLength, int64_t limit)
{
    if (!data || usedSize <= 0)
        return nullptr;
    z_stream stream{};
    stream.next_in = data;
    stream.avail_in = static_cast<uInt>(usedSize);
    const int started = inflateInit(&stream);
    if (started != Z_OK) {
        DebugConsole->Output("inflateInit failed with error:%d\n", started);
        return nullptr;
    }

    // One byte past the limit tells a stream that would pass it from one that just fills it.
    const size_t most = static_cast<size_t>(std::clamp<int64_t>(limit, 0, BUFFER_INFLATE_LIMIT)) + 1;
    const size_t step = std::min(most, std::max<size_t>(8192, static_cast<size_t>(usedSize) * 2));
    size_t capacity = step;
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(capacity));
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.total_out == capacity) {
            // Doubling keeps a stream that inflates a thousandfold from being copied at every step.
            const size_t room = std::min(most, capacity + std::min(std::max(step, capacity), BUFFER_INFLATE_GROWTH));
            if (room == capacity)
                break;
            auto* grown = static_cast<uint8_t*>(MEM_REALLOC(block, room));
            if (grown == nullptr) {
                result = Z_MEM_ERROR;
                break;
            }
            block = grown;
            capacity = room;
        }
        stream.next_out = block + stream.total_out;
        stream.avail_out = static_cast<uInt>(capacity - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
        // Out of input before the stream's end: an incomplete stream.
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
        if (result == Z_BUF_ERROR)
            result = Z_OK;
    }
    if (stream.total_out >= most) {
        DebugConsole->Output("inflate refused: the data inflates past %lld bytes\n", static_cast<long long>(most - 1));
        result = Z_BUF_ERROR;
    } else if (result != Z_STREAM_END) {
        DebugConsole->Output("inflate failed with error:%d %s\n", result, stream.msg ? stream.msg : "");
    }
    if (result != Z_STREAM_END) {
        inflateEnd(&stream);
        MEM_FREE(block);
        return nullptr;
    }
    *outLength = static_cast<int>(stream.total_out);
    inflateEnd(&stream);
    return block;
}
