// "fioq" pages: a 12-byte header (magic, u16 width, u16 height, u32) and a stream of operations over
// a current pixel and a 64-entry table. "2zoq" packs a whole "fioq" page with bzip2 and states the
// unpacked size at offset 8.

#include <bzlib.h>

#include <algorithm>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Image_Decode.h"

namespace {

constexpr int HEADER_SIZE = 12;
// The longest operation sets all four channels: 5 bytes a pixel.
constexpr int64_t MOST_BYTES_PER_PIXEL = 5;

// Little-endian, whatever the host: bytes 0x34 0x12 give 0x1234.
uint16_t U16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
uint32_t U32(const uint8_t* at) { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }

// A two's-complement field of the given width.
int Signed(int value, int bits) { return value >= 1 << (bits - 1) ? value - (1 << bits) : value; }

bool HasMagic(const uint8_t* bytes, int size, const char* magic)
{
    // The size test runs first, so a match also promises that the whole 12-byte header can be
    // read; the decoders below rely on that.
    return size >= HEADER_SIZE && std::memcmp(bytes, magic, 4) == 0;
}

// Pixels are handled as words in memory order (red in the low byte on this little-endian target).
uint32_t Pack(int r, int g, int b, int a)
{
    return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8
        | static_cast<uint32_t>(b & 0xFF) << 16 | static_cast<uint32_t>(a & 0xFF) << 24;
}

// The number of pixels written.
int64_t DecodeStream(const uint8_t* in, const uint8_t* end, uint32_t* out, int64_t pixelCount)
{
    uint32_t table[64] = {};
    // The stream starts from opaque black, while untouched table entries are zero, which is
    // transparent black.
    int r = 0, g = 0, b = 0, a = 255;
    uint32_t pixel = Pack(r, g, b, a);
    int64_t written = 0;
    // Runs are cut to the pixels still missing, so an overlong run ends the picture instead of
    // writing past it.
    auto put = [&](int64_t times) {
        const int64_t count = std::min(times, pixelCount - written);
        std::fill_n(out + written, count, pixel);
        written += count;
    };
    // Stores the pixel in the slot given by the low six bits of its XORed channels: 10, 20, 30,
    // 255 gives 255, so slot 63. It writes one pixel unchecked, relying on the loop condition for
    // room.
    auto changed = [&] {
        pixel = Pack(r, g, b, a);
        table[(r ^ g ^ b ^ a) & 63] = pixel;
        out[written++] = pixel;
    };
    while (written < pixelCount && in < end) {
        const int op = *in++;
        const auto left = end - in;
        if (op < 0x40) {
            pixel = table[op];
            // The channels must follow the table entry, because later difference operations add to
            // them and not to the packed pixel.
            r = pixel & 0xFF, g = (pixel >> 8) & 0xFF, b = (pixel >> 16) & 0xFF, a = pixel >> 24;
            out[written++] = pixel;
        } else if (op < 0x60) {
            // 0x40 repeats the current pixel once, 0x5F 32 times.
            put((op & 31) + 1);
        } else if (op < 0x80) {
            if (left < 1)
                break;
            // The long run continues where the short one stops: 33 to 8224 pixels.
            put(((op & 31) << 8) + *in++ + 33);
        } else if (op < 0xC0) {
            // Two-bit differences from -2 to 1, wrapping modulo 256. 0x9B holds 01, 10, 11: red
            // +1, green -2, blue -1.
            r = (r + Signed((op >> 4) & 3, 2)) & 0xFF;
            g = (g + Signed((op >> 2) & 3, 2)) & 0xFF;
            b = (b + Signed(op & 3, 2)) & 0xFF;
            changed();
        } else if (op < 0xE0) {
            if (left < 1)
                break;
            // Red moves by -16 to 15, green and blue by -8 to 7; alpha stays.
            const int next = *in++;
            r = (r + Signed(op & 31, 5)) & 0xFF;
            g = (g + Signed(next >> 4, 4)) & 0xFF;
            b = (b + Signed(next & 15, 4)) & 0xFF;
            changed();
        } else if (op < 0xF0) {
            // An operation cut off by the end of the data writes nothing; the pixels before it are
            // kept.
            if (left < 2)
                break;
            const int b1 = *in++;
            const int b2 = *in++;
            // Four five-bit differences are packed across 20 bits, so red takes its lowest bit
            // from the top of the next byte: 0xEF then 0x80 gives 31, which is -1.
            r = (r + Signed((op & 15) << 1 | b1 >> 7, 5)) & 0xFF;
            g = (g + Signed((b1 >> 2) & 31, 5)) & 0xFF;
            b = (b + Signed((b1 & 3) << 3 | b2 >> 5, 5)) & 0xFF;
            a = (a + Signed(b2 & 31, 5)) & 0xFF;
            changed();
        } else {
            // The low four bits say which channels follow as literal bytes, red first. 0xF9 is
            // followed by red and alpha; 0xF0 by none, yet it still writes a pixel.
            int* channels[4] = {&r, &g, &b, &a};
            for (int bit = 3; bit >= 0; --bit) {
                if ((op >> bit & 1) == 0)
                    continue;
                if (in >= end)
                    return written;
                *channels[3 - bit] = *in++;
            }
            changed();
        }
    }
    return written;
}

uint8_t* DecodePlain(const uint8_t* bytes, int size, int* width, int* height)
{
    const int w = U16(bytes + 4);
    const int h = U16(bytes + 6);
    *width = w;
    *height = h;
    // The output dimensions are already set here, so a refused page returns null with its claimed
    // size.
    if (!Image_SizeAllowed(w, h))
        return nullptr;
    const int64_t pixelCount = int64_t{w} * h;
    // Cleared here rather than under the allocator's lock: only what the stream leaves is zeroed.
    auto* pixels = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(pixelCount) * 4));
    const int64_t written
        = DecodeStream(bytes + HEADER_SIZE, bytes + size, reinterpret_cast<uint32_t*>(pixels), pixelCount);
    // A short stream is not an error: the remaining pixels become transparent black.
    std::memset(pixels + written * 4, 0, static_cast<size_t>(pixelCount - written) * 4);
    return pixels;
}

uint8_t* DecodePacked(const uint8_t* bytes, int size, int* width, int* height)
{
    const int w = U16(bytes + 4);
    const int h = U16(bytes + 6);
    *width = w;
    *height = h;
    const uint32_t unpackedSize = U32(bytes + 8);
    // The claimed size is bounded before it is allocated: a 10 x 10 page may unpack to at most 12
    // + 500 bytes.
    if (!Image_SizeAllowed(w, h) || unpackedSize < HEADER_SIZE
        || unpackedSize > HEADER_SIZE + int64_t{w} * h * MOST_BYTES_PER_PIXEL)
        return nullptr;
    auto* unpacked = static_cast<char*>(MEM_ALLOC(unpackedSize));
    // Holds the buffer's capacity going in and the bytes really produced coming out, which may be
    // fewer than the header stated.
    unsigned int length = unpackedSize;
    const int status = BZ2_bzBuffToBuffDecompress(unpacked, &length,
        const_cast<char*>(reinterpret_cast<const char*>(bytes + HEADER_SIZE)),
        static_cast<unsigned int>(size - HEADER_SIZE), 0, 0);
    const auto* inner = reinterpret_cast<const uint8_t*>(unpacked);
    uint8_t* pixels = nullptr;
    int innerWidth = 0, innerHeight = 0;
    // The inner page must be a plain one with the outer dimensions, so packed pages cannot nest.
    if (status == BZ_OK && HasMagic(inner, static_cast<int>(length), "fioq") && U16(inner + 4) == w
        && U16(inner + 6) == h)
        pixels = DecodePlain(inner, static_cast<int>(length), &innerWidth, &innerHeight);
    // The pixels are a separate allocation, so the unpacked page is released on success and
    // failure alike.
    MEM_FREE(unpacked);
    return pixels;
}

}  // namespace

bool Fioq_IsPage(const void* data, int size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    return data != nullptr && (HasMagic(bytes, size, "fioq") || HasMagic(bytes, size, "2zoq"));
}

bool Fioq_GetSize(const void* data, int size, int* width, int* height)
{
    // On failure the outputs are left untouched, unlike in Fioq_Decode, which zeroes them first.
    if (!Fioq_IsPage(data, size))
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    *width = U16(bytes + 4);
    *height = U16(bytes + 6);
    return true;
}

uint8_t* Fioq_Decode(const void* data, int size, int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (!Fioq_IsPage(data, size))
        return nullptr;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // One byte is enough to choose, since only two magics get this far.
    return bytes[0] == 'f' ? DecodePlain(bytes, size, width, height) : DecodePacked(bytes, size, width, height);
}
