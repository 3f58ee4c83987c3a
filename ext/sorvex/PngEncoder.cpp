// RGBA rows to PNG bytes, written here rather than through libpng: the signature, the header, one
// data chunk and the end chunk. The rows are filtered in one pass and deflated in strips at once,
// which leaves out libpng's row-by-row calls and most of one thread's deflate time.

#include <libdeflate.h>

#include <cstring>
#include <new>

#include "Pixels.h"
#include "PngFormat.h"
#include "StripDeflate.h"

namespace sorvex {

namespace {

using namespace png;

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

bool Write(const Image& source, std::vector<uint8_t>& out)
{
    const bool opaque = Opaque(source.rgba);
    const size_t channels = opaque ? 3 : 4;
    std::vector<uint8_t> filtered(source.height * (1 + source.width * channels));
    FilterRows(source, channels, filtered.data());

    out.resize(kSignature.size() + kChunkFrame + kHeaderBytes + 8);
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
    const size_t dataChunk = static_cast<size_t>(at - out.data());
    if (!DeflateInStrips(filtered.data(), filtered.size(), out))
        return false;
    const size_t dataLength = out.size() - dataChunk - 8;
    out.resize(out.size() + 4 + kChunkFrame);
    at = out.data() + dataChunk;
    at += FrameChunk(at, "IDAT", dataLength);
    FrameChunk(at, "IEND", 0);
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
