// RGBA rows to PNG bytes, written here rather than through libpng: the signature, the header, one
// data chunk and the end chunk. The rows are filtered in one pass and deflated in one call of
// libdeflate at its fastest level, which gives zlib's run-length size in less time and leaves out
// libpng's row-by-row calls.

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <new>

#include "Pixels.h"
#include "PngFormat.h"

namespace sorvex {

namespace {

using namespace png;

constexpr int kDeflateLevel = 1;

// Frames the data already at chunk + 8: its length before the type, its CRC (over type and data) after.
size_t FrameChunk(uint8_t* chunk, const char (&type)[5], size_t length)
{
    PutBigEndian(chunk, static_cast<uint32_t>(length));
    std::memcpy(chunk + 4, type, 4);
    PutBigEndian(chunk + 8 + length, libdeflate_crc32(0, chunk + 4, length + 4));
    return length + kChunkFrame;
}

// Each row behind its filter byte, every byte less the same byte of the pixel to its left, which
// keeps flat areas small; an opaque picture's alpha bytes are dropped.
void FilterRows(const Image& source, size_t channels, uint8_t* out)
{
    const size_t stride = size_t{source.width} * 4;
    for (uint32_t y = 0; y < source.height; ++y) {
        const uint8_t* row = source.rgba.data() + y * stride;
        *out++ = kFilterSub;
        for (size_t c = 0; c < channels; ++c)
            *out++ = row[c];
        for (size_t x = 4; x < stride; x += 4)
            for (size_t c = 0; c < channels; ++c)
                *out++ = static_cast<uint8_t>(row[x + c] - row[x - 4 + c]);
    }
}

bool Opaque(const std::vector<uint8_t>& rgba)
{
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255)
            return false;
    return true;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

bool Write(const Image& source, std::vector<uint8_t>& out)
{
    const bool opaque = Opaque(source.rgba);
    const size_t channels = opaque ? 3 : 4;
    std::vector<uint8_t> filtered(source.height * (1 + source.width * channels));
    FilterRows(source, channels, filtered.data());

    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(kDeflateLevel));
    if (compressor == nullptr)
        return false;
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filtered.size());
    out.resize(kSignature.size() + (kChunkFrame + kHeaderBytes) + (kChunkFrame + bound) + kChunkFrame);

    uint8_t* at = out.data();
    std::memcpy(at, kSignature.data(), kSignature.size());
    at += kSignature.size();

    uint8_t* header = at + 8;
    PutBigEndian(header, source.width);
    PutBigEndian(header + 4, source.height);
    header[8] = kBitDepth8;
    header[9] = opaque ? kColourRgb : kColourRgba;
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering
    header[12] = 0;  // not interlaced
    at += FrameChunk(at, "IHDR", kHeaderBytes);

    // The caps keep the data far below a chunk's 2 GB limit, so one chunk holds it all.
    const size_t deflated =
        libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(), at + 8, bound);
    if (deflated == 0)
        return false;
    at += FrameChunk(at, "IDAT", deflated);
    at += FrameChunk(at, "IEND", 0);
    out.resize(static_cast<size_t>(at - out.data()));
    return true;
}

}  // namespace

bool EncodePng(const Image& source, std::vector<uint8_t>& out)
{
    out.clear();
    if (!WithinCaps(source.width, source.height) || source.rgba.size() != size_t{source.width} * source.height * 4)
        return false;
    bool written = false;
    try {
        written = Write(source, out);
    } catch (const std::bad_alloc&) {
    }
    if (!written)
        out.clear();
    return written;
}

}  // namespace sorvex
