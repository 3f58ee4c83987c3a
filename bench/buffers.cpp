// Speed of the buffer operations the editor leans on: a CHR page of 128 x 128 RGBA pixels is 64 KiB.
#include <benchmark/benchmark.h>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/IBuffer.h"

namespace {

constexpr int PAGE_BYTES = 128 * 128 * 4;

// Writes a repeatable byte pattern straight into data. The multiple of 31 alone would repeat every
// 256 bytes; the shift adds 1 every 128 bytes, so index 0 gives 0 but index 256 gives 2, and the
// whole pattern recurs only after 32 KiB.
void FillPage(IBuffer* buffer)
{
    for (int index = 0; index < buffer->size; ++index)
        buffer->data[index] = static_cast<uint8_t>(index * 31 + (index >> 7));
    // The loop bypasses Write, so the used size has to be set by hand.
    buffer->usedSize = buffer->size;
}

void BM_WriteU8Stream(benchmark::State& state)
{
    Buffer_Standard buffer(PAGE_BYTES, static_cast<int>(state.range(0)), 1);
    const RValue value(200);
    for (auto _ : state) {
        // Rewinds before each pass, so that its 65,536 one-byte writes start at 0 and end exactly
        // at the buffer's size, for the fixed and the wrapping kind alike.
        buffer.Seek(buffer_seek_start, 0);
        for (int index = 0; index < PAGE_BYTES; ++index)
            buffer.Write(buffer_u8, value);
    }
    state.SetBytesProcessed(state.iterations() * PAGE_BYTES);
}
BENCHMARK(BM_WriteU8Stream)->Arg(buffer_fixed)->Arg(buffer_wrap);

void BM_ReadS32Stream(benchmark::State& state)
{
    Buffer_Standard buffer(PAGE_BYTES, buffer_fixed, 4);
    FillPage(&buffer);
    RValue value;
    for (auto _ : state) {
        buffer.Seek(buffer_seek_start, 0);
        // Four bytes a read: 16,384 reads cover the page once.
        for (int index = 0; index < PAGE_BYTES / 4; ++index)
            buffer.Read(buffer_s32, &value);
    }
    state.SetBytesProcessed(state.iterations() * PAGE_BYTES);
}
BENCHMARK(BM_ReadS32Stream);

// The argument picks the digest, and the label below must keep the same order as the switch: 0, 1,
// then anything else.
void BM_Checksums(benchmark::State& state)
{
    Buffer_Standard buffer(PAGE_BYTES, buffer_fixed, 1);
    FillPage(&buffer);
    RValue out;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            buffer.CRC32(&out, 0, -1);
            break;
        case 1:
            buffer.MD5(&out, 0, -1);
            break;
        default:
            buffer.SHA1(&out, 0, -1);
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * PAGE_BYTES);
    state.SetLabel(state.range(0) == 0 ? "crc32" : state.range(0) == 1 ? "md5" : "sha1");
}
BENCHMARK(BM_Checksums)->DenseRange(0, 2);

void BM_CompressRoundTrip(benchmark::State& state)
{
    Buffer_Standard page(PAGE_BYTES, buffer_fixed, 1);
    FillPage(&page);
    for (auto _ : state) {
        int length = 0;
        uint8_t* compressed = page.Compress(0, -1, &length);
        Buffer_Standard packed(compressed, length, buffer_fixed, 1, true);
        // Set by hand again, as the bytes came from Compress and not through Write.
        packed.usedSize = length;
        int inflatedLength = 0;
        MEM_FREE(packed.Decompress(&inflatedLength));
    }
    // Counts the uncompressed page once, though each pass both packs and unpacks it.
    state.SetBytesProcessed(state.iterations() * PAGE_BYTES);
}
BENCHMARK(BM_CompressRoundTrip);

void BM_CopyAndFill(benchmark::State& state)
{
    Buffer_Standard source(PAGE_BYTES, buffer_fixed, 1);
    FillPage(&source);
    Buffer_Standard destination(PAGE_BYTES, buffer_fixed, 4);
    const RValue transparent(0);
    for (auto _ : state) {
        source.Copy(0, -1, &destination, 0);
        destination.Fill(0, -1, buffer_u32, transparent, -1, true);
    }
    // Doubled because each pass goes over a page twice, once to copy and once to fill: 131,072
    // bytes.
    state.SetBytesProcessed(state.iterations() * PAGE_BYTES * 2);
}
BENCHMARK(BM_CopyAndFill);

}  // namespace
