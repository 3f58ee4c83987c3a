#include "PngCommonDecoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "PngFormat.h"

namespace sorvex {

namespace {

using namespace png;

constexpr size_t kSrgbBytes = 1;
constexpr uint8_t kLastSrgbIntent = 3;
constexpr size_t kPhysicalSizeBytes = 9;
constexpr uint8_t kLastPhysicalUnit = 1;

struct Chunk {
    uint32_t type;
    const uint8_t* data;
    size_t length;
};

constexpr uint32_t Type(const char (&name)[5])
{
    return (uint32_t{static_cast<uint8_t>(name[0])} << 24) | (uint32_t{static_cast<uint8_t>(name[1])} << 16) |
        (uint32_t{static_cast<uint8_t>(name[2])} << 8) | uint32_t{static_cast<uint8_t>(name[3])};
}

// Walks the chunks after the signature, each checked against the bytes left and against its CRC.
class ChunkReader {
public:
    ChunkReader(const uint8_t* data, size_t size) : at_(data), end_(data + size) { }

    // False at the end of the bytes or at a chunk that does not fit or fails its CRC.
    bool Next(Chunk& chunk)
    {
        if (static_cast<size_t>(end_ - at_) < kChunkFrame)
            return false;
        const size_t length = ReadBigEndian(at_);
        if (length > static_cast<size_t>(end_ - at_) - kChunkFrame)
            return false;
        const uint32_t crc = ReadBigEndian(at_ + 8 + length);
        if (libdeflate_crc32(0, at_ + 4, length + 4) != crc)
            return false;
        chunk = {ReadBigEndian(at_ + 4), at_ + 8, length};
        at_ += length + kChunkFrame;
        return true;
    }

private:
    const uint8_t* at_;
    const uint8_t* end_;
};

struct Header {
    uint32_t width;
    uint32_t height;
    size_t channels;
};

bool ReadHeader(const Chunk& chunk, Header& header)
{
    if (chunk.type != Type("IHDR") || chunk.length != kHeaderBytes)
        return false;
    const uint8_t* bytes = chunk.data;
    header.width = ReadBigEndian(bytes);
    header.height = ReadBigEndian(bytes + 4);
    const uint8_t colour = bytes[9];
    header.channels = colour == kColourRgb ? 3 : 4;
    // Deflate, the one filter method and no interlacing are the only values besides the depth and
    // colour type checked here.
    return WithinCaps(header.width, header.height) && bytes[8] == kBitDepth8 &&
        (colour == kColourRgb || colour == kColourRgba) && bytes[10] == 0 && bytes[11] == 0 && bytes[12] == 0;
}

// The chunks before the image data that change nothing of the pixels libpng gives, in their valid
// forms: a bit of its own for each, 0 for any other chunk.
unsigned HarmlessBit(const Chunk& chunk)
{
    if (chunk.type == Type("sRGB"))
        return chunk.length == kSrgbBytes && chunk.data[0] <= kLastSrgbIntent ? 1 : 0;
    if (chunk.type == Type("pHYs"))
        return chunk.length == kPhysicalSizeBytes && chunk.data[8] <= kLastPhysicalUnit ? 2 : 0;
    return 0;
}

// The image data chunks, which follow one another, joined; true once IEND comes right after them. A
// single data chunk is used where it lies.
bool ReadImageData(ChunkReader& reader, const Chunk& first, std::vector<uint8_t>& joined, const uint8_t*& data,
    size_t& size)
{
    data = first.data;
    size = first.length;
    for (Chunk chunk{}; reader.Next(chunk);) {
        if (chunk.type == Type("IEND"))
            return chunk.length == 0;
        if (chunk.type != Type("IDAT"))
            return false;
        if (joined.empty())
            joined.assign(data, data + size);
        joined.insert(joined.end(), chunk.data, chunk.data + chunk.length);
        data = joined.data();
        size = joined.size();
    }
    return false;
}

// libpng's predictor, without branches: of left, up and up-left, the one nearest left + up - upLeft.
int Paeth(int left, int up, int upLeft)
{
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    const int upOrUpLeft = toUp <= toUpLeft ? up : upLeft;
    return toLeft <= toUp && toLeft <= toUpLeft ? left : upOrUpLeft;
}

// Undoes one row's filter: out[i] from in[i] and the bytes already undone, `up` being the row above
// (zeros for the first row). `out` may lie before `in` in one buffer, as each in[i] is read before
// out[i] is written. False for an unknown filter.
bool Unfilter(uint8_t filter, const uint8_t* in, uint8_t* out, const uint8_t* up, size_t length, size_t pixelBytes)
{
    const size_t first = std::min(pixelBytes, length);
    switch (filter) {
    case kFilterNone:
        std::memmove(out, in, length);
        return true;
    case kFilterSub:
        std::memmove(out, in, first);
        for (size_t i = first; i < length; ++i)
            out[i] = static_cast<uint8_t>(in[i] + out[i - pixelBytes]);
        return true;
    case kFilterUp:
        for (size_t i = 0; i < length; ++i)
            out[i] = static_cast<uint8_t>(in[i] + up[i]);
        return true;
    case kFilterAverage:
        for (size_t i = 0; i < first; ++i)
            out[i] = static_cast<uint8_t>(in[i] + (up[i] >> 1));
        for (size_t i = first; i < length; ++i)
            out[i] = static_cast<uint8_t>(in[i] + ((out[i - pixelBytes] + up[i]) >> 1));
        return true;
    case kFilterPaeth:
        // With nothing to the left the predictor is the byte above.
        for (size_t i = 0; i < first; ++i)
            out[i] = static_cast<uint8_t>(in[i] + up[i]);
        for (size_t i = first; i < length; ++i)
            out[i] = static_cast<uint8_t>(in[i] + Paeth(out[i - pixelBytes], up[i], up[i - pixelBytes]));
        return true;
    default:
        return false;
    }
}

// The inflated rows, each behind its filter byte, undone. An RGBA picture's rows are undone into
// their places in the same buffer, closing the gaps the filter bytes leave; an RGB one's are undone
// in place and spread to RGBA after.
bool Reconstruct(const Header& header, std::vector<uint8_t>& rows, std::vector<uint8_t>& rgba)
{
    const size_t length = size_t{header.width} * header.channels;
    const std::vector<uint8_t> zeros(length);
    const bool inPlace = header.channels == 4;
    const uint8_t* up = zeros.data();
    for (size_t y = 0; y < header.height; ++y) {
        uint8_t* in = rows.data() + y * (length + 1);
        uint8_t* out = inPlace ? rows.data() + y * length : in + 1;
        if (!Unfilter(in[0], in + 1, out, up, length, header.channels))
            return false;
        up = out;
    }
    if (inPlace) {
        rows.resize(length * header.height);
        rgba = std::move(rows);
        return true;
    }
    rgba.resize(size_t{header.width} * header.height * 4);
    uint8_t* out = rgba.data();
    for (size_t y = 0; y < header.height; ++y) {
        const uint8_t* row = rows.data() + y * (length + 1) + 1;
        for (uint32_t x = 0; x < header.width; ++x, row += 3, out += 4) {
            out[0] = row[0];
            out[1] = row[1];
            out[2] = row[2];
            out[3] = 255;
        }
    }
    return true;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

bool Decode(const uint8_t* data, size_t size, Image& out)
{
    if (size < kSignature.size() || std::memcmp(data, kSignature.data(), kSignature.size()) != 0)
        return false;
    ChunkReader reader(data + kSignature.size(), size - kSignature.size());
    Chunk chunk{};
    Header header{};
    if (!reader.Next(chunk) || !ReadHeader(chunk, header))
        return false;
    // Each harmless chunk at most once before the data: libpng complains of a second one.
    unsigned seen = 0;
    for (;;) {
        if (!reader.Next(chunk))
            return false;
        if (chunk.type == Type("IDAT"))
            break;
        const unsigned bit = HarmlessBit(chunk);
        if (bit == 0 || (seen & bit) != 0)
            return false;
        seen |= bit;
    }
    std::vector<uint8_t> joined;
    const uint8_t* compressed = nullptr;
    size_t compressedSize = 0;
    if (!ReadImageData(reader, chunk, joined, compressed, compressedSize))
        return false;

    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (decompressor == nullptr)
        return false;
    // Exactly the rows' bytes, or the file is not one this reader takes.
    std::vector<uint8_t> rows(size_t{header.height} * (1 + size_t{header.width} * header.channels));
    if (libdeflate_zlib_decompress(decompressor.get(), compressed, compressedSize, rows.data(), rows.size(), nullptr) !=
        LIBDEFLATE_SUCCESS)
        return false;
    std::vector<uint8_t> rgba;
    if (!Reconstruct(header, rows, rgba))
        return false;
    out = Image{header.width, header.height, std::move(rgba)};
    return true;
}

}  // namespace

bool DecodeCommonPng(const uint8_t* data, size_t size, Image& out)
{
    if (data == nullptr)
        return false;
    try {
        return Decode(data, size, out);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace sorvex
