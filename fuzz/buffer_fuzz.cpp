// A buffer loaded from bytes, as buffer_load fills it from a file: the first byte picks the kind
// (modulo five) and the second the alignment (1 << (byte modulo 11)); the rest is the content. The
// content is then read back as a stream of every type in turn, peeked at its edges, read as blocks
// and strings, and inflated as buffer_decompress does.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/IBuffer.h"
#include "FuzzQuiet.h"

namespace {

constexpr int FIRST_TYPE = buffer_u8;
constexpr int LAST_TYPE = buffer_text;
constexpr int TYPE_COUNT = LAST_TYPE - FIRST_TYPE + 1;

// buffer_load starts from an empty grow buffer that the copy grows; the other kinds receive the
// bytes in a buffer of their size, as buffer_load_ext fills an existing one.
std::unique_ptr<IBuffer> MakeBuffer(int kind, int alignment, int length)
{
    if (kind == buffer_fast)
        return std::make_unique<Buffer_Fast>(length, kind, alignment);
    return std::make_unique<Buffer_Standard>(kind == buffer_grow ? 0 : length, kind, alignment);
}

// Every type in turn from the start; a wrap buffer never runs out, so the reads are bounded by
// what could pass over the content twice.
void ReadStream(IBuffer& buffer)
{
    buffer.Seek(buffer_seek_start, 0);
    const int64_t limit = 2 * int64_t{buffer.size} + 2 * TYPE_COUNT;
    RValue value;
    for (int64_t read = 0; read < limit; ++read) {
        if (buffer.Read(FIRST_TYPE + static_cast<int>(read % TYPE_COUNT), &value) != BUFFER_OK)
            break;
    }
}

void PeekAtEdges(IBuffer& buffer)
{
    RValue value;
    for (int type = FIRST_TYPE; type <= LAST_TYPE; ++type) {
        for (const int offset : {-1, 0, buffer.size / 2, buffer.size - 1, buffer.size, buffer.size + 1})
            buffer.Peek(offset, type, &value);
    }
}

// Blocks and strings as the game save and the packet readers take them, bounded as above.
void ReadBlocks(IBuffer& buffer)
{
    buffer.Seek(buffer_seek_start, 0);
    uint8_t block[16];
    for (int64_t total = 0; total < 2 * int64_t{buffer.size};) {
        const int copied = buffer.ReadBytes(block, 1, sizeof block);
        if (copied <= 0)
            break;
        total += copied;
    }
    buffer.Seek(buffer_seek_start, 0);
    for (int count = 0; count <= 2 * buffer.size; ++count) {
        char* text = buffer.ReadString();
        if (text == nullptr)
            break;
        MEM_FREE(text);
    }
}

void Inflate(IBuffer& buffer)
{
    int length = 0;
    if (uint8_t* inflated = buffer.Decompress(&length))
        MEM_FREE(inflated);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (FuzzQuiet_Start(), true);
    (void)ready;
    if (size < 2 || size > INT32_MAX)
        return 0;
    const int kind = data[0] % 5;
    const int alignment = 1 << (data[1] % 11);
    const uint8_t* content = data + 2;
    const int length = static_cast<int>(size - 2);

    std::unique_ptr<IBuffer> buffer = MakeBuffer(kind, alignment, length);
    IBuffer_CopyMemory(buffer.get(), content, length, 0, length, 0, kind == buffer_grow, kind == buffer_wrap, false);
    ReadStream(*buffer);
    PeekAtEdges(*buffer);
    ReadBlocks(*buffer);
    Inflate(*buffer);
    return 0;
}
