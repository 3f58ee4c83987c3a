// BMP decoding from data held in memory: the Windows information headers (40 bytes and the longer
// V2-V5 forms), uncompressed 1, 4 and 8-bit indexed pictures, and 16, 24 and 32-bit ones, plain or
// with bit-field masks. Rows run bottom first unless the height is negative. Every length and
// offset is checked against the data before it is read; run-length and embedded JPEG or PNG data
// are refused.
//
// Layout: "BM", file size (4), reserved (4), pixel offset (4) | header size (4), width (4),
// height (4), planes (2), bits a pixel (2), compression (4), image size (4), resolutions (8),
// colours used (4), important colours (4) | masks red, green, blue (and alpha from V3 on) | the
// colour table, blue, green, red, 0 per entry | the pixel rows, each padded to 4 bytes.

#include <array>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Image_Decode.h"

namespace {

constexpr size_t FILE_HEADER_BYTES = 14;
constexpr uint32_t INFO_HEADER_BYTES = 40;
constexpr uint32_t MASKS_END = FILE_HEADER_BYTES + INFO_HEADER_BYTES + 16;
constexpr uint32_t PLAIN = 0;
constexpr uint32_t BIT_FIELDS = 3;
constexpr uint32_t ALPHA_BIT_FIELDS = 6;

uint32_t Le(const uint8_t* at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

// One channel of a bit-field mask: where it starts and how wide it is.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(uint32_t m = 0) : mask(m)
    {
        if (mask == 0)
            return;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        while (shift + bits < 32 && ((mask >> (shift + bits)) & 1) != 0)
            ++bits;
    }

    // The channel scaled to 8 bits; `none` when the mask is empty.
    uint8_t Of(uint32_t pixel, uint8_t none) const
    {
        if (bits == 0)
            return none;
        const uint64_t value = (pixel & mask) >> shift;
        const uint64_t top = (uint64_t{1} << bits) - 1;
        return static_cast<uint8_t>((value * 255 + top / 2) / top);
    }
};

struct Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    uint32_t compression = 0;
    uint32_t pixelOffset = 0;
    uint32_t headerBytes = 0;
    uint32_t colours = 0;
    std::array<Channel, 4> channels;  // red, green, blue, alpha
};

bool ReadHeader(const uint8_t* data, size_t size, Header& header)
{
    if (size < FILE_HEADER_BYTES + INFO_HEADER_BYTES || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint8_t* info = data + FILE_HEADER_BYTES;
    header.pixelOffset = Le(data + 10, 4);
    header.headerBytes = Le(info, 4);
    const auto width = static_cast<int32_t>(Le(info + 4, 4));
    const auto height = static_cast<int32_t>(Le(info + 8, 4));
    header.bits = static_cast<int>(Le(info + 14, 2));
    header.compression = Le(info + 16, 4);
    header.colours = Le(info + 32, 4);
    if (header.headerBytes < INFO_HEADER_BYTES || header.headerBytes > size - FILE_HEADER_BYTES)
        return false;
    if (height == INT32_MIN || !Image_SizeAllowed(width, height < 0 ? -int64_t{height} : height))
        return false;
    header.width = width;
    header.height = height < 0 ? -height : height;
    header.topDown = height < 0;
    return true;
}

// The masks of the pixel kinds that have them: bit fields from the header or after it, else the
// plain forms (5-5-5 for 16 bits, 8-8-8 for 24 and 32).
bool ReadMasks(const uint8_t* data, size_t size, Header& header)
{
    std::array<uint32_t, 4> masks{};
    if (header.compression == BIT_FIELDS || header.compression == ALPHA_BIT_FIELDS) {
        if (header.bits != 16 && header.bits != 32)
            return false;
        const int count = header.compression == ALPHA_BIT_FIELDS || header.headerBytes >= 56 ? 4 : 3;
        if (size < MASKS_END)
            return false;
        for (int i = 0; i < count; ++i)
            masks[static_cast<size_t>(i)] = Le(data + FILE_HEADER_BYTES + INFO_HEADER_BYTES + 4 * i, 4);
    } else if (header.compression != PLAIN) {
        return false;
    } else if (header.bits == 16) {
        masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else if (header.bits == 24 || header.bits == 32) {
        masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
    }
    for (size_t i = 0; i < masks.size(); ++i)
        header.channels[i] = Channel(masks[i]);
    return true;
}

// The colour table as red, green, blue, alpha; its entries must lie inside the data.
bool ReadColourTable(const uint8_t* data, size_t size, const Header& header, std::array<uint8_t, 256 * 4>& table)
{
    const uint32_t entries = header.colours == 0 ? uint32_t{1} << header.bits : header.colours;
    if (entries > (uint32_t{1} << header.bits))
        return false;
    const size_t start = FILE_HEADER_BYTES + header.headerBytes;
    if (start + size_t{entries} * 4 > size)
        return false;
    // An index past the table's entries shows opaque black.
    for (size_t i = 0; i < table.size(); i += 4)
        table[i + 3] = 255;
    for (size_t i = 0; i < entries; ++i) {
        const uint8_t* entry = data + start + i * 4;
        table[i * 4] = entry[2];
        table[i * 4 + 1] = entry[1];
        table[i * 4 + 2] = entry[0];
    }
    return true;
}

void DecodeRow(const uint8_t* row, const Header& header, const std::array<uint8_t, 256 * 4>& table, uint8_t* out)
{
    const int bits = header.bits;
    for (int x = 0; x < header.width; ++x, out += 4) {
        if (bits <= 8) {
            const size_t bit = static_cast<size_t>(x) * bits;
            const int index = (row[bit / 8] >> (8 - bits - static_cast<int>(bit % 8))) & ((1 << bits) - 1);
            std::memcpy(out, &table[static_cast<size_t>(index) * 4], 4);
            continue;
        }
        const uint32_t pixel = Le(row + static_cast<size_t>(x) * (bits / 8), bits / 8);
        for (size_t c = 0; c < 3; ++c)
            out[c] = header.channels[c].Of(pixel, 0);
        out[3] = header.channels[3].Of(pixel, 255);
    }
}

}  // namespace

uint8_t* ReadBMP(const void* data, int size, int* width, int* height)
{
    *width = 0;
    *height = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const size_t length = data != nullptr && size > 0 ? static_cast<size_t>(size) : 0;
    Header header;
    std::array<uint8_t, 256 * 4> table{};
    const bool known = ReadHeader(bytes, length, header)
        && (header.bits == 1 || header.bits == 4 || header.bits == 8 || header.bits == 16 || header.bits == 24
            || header.bits == 32)
        && ReadMasks(bytes, length, header) && (header.bits > 8 || ReadColourTable(bytes, length, header, table));
    const size_t stride = known ? (static_cast<size_t>(header.width) * header.bits + 31) / 32 * 4 : 0;
    if (!known || header.pixelOffset > length || stride * header.height > length - header.pixelOffset) {
        DebugConsole->Output("ReadBMP :: not a BMP picture this reader takes\n");
        return nullptr;
    }
    auto* pixels = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(header.width) * header.height * 4));
    for (int y = 0; y < header.height; ++y) {
        const int stored = header.topDown ? y : header.height - 1 - y;
        DecodeRow(bytes + header.pixelOffset + stride * stored, header, table,
            pixels + static_cast<size_t>(y) * header.width * 4);
    }
    *width = header.width;
    *height = header.height;
    return pixels;
}
