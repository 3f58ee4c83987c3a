/*
 * Encodes one page of RGBA pixels, four bytes each, into one of four byte formats. EncodePage
 * checks the size and picks the encoder, and an empty vector is its only sign of failure. The fioq
 * encoder tracks the state its decoder will have, so its table and current pixel must change in
 * step with the operations it emits. The packed form compresses the whole plain fioq output with
 * bzip2 behind a header of its own.
 */
#include "PageEncode.h"

#include <bzlib.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace gamedata {

namespace {

// Low byte first, with anything above 16 bits dropped: 0x1234 becomes 34 12.
void PutU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

std::vector<uint8_t> EncodeRaw(const uint8_t* pixels, int width, int height)
{
    std::vector<uint8_t> out{'R', 'A', 'W', ' '};
    PutU32(out, static_cast<uint32_t>(width));
    PutU32(out, static_cast<uint32_t>(height));
    PutU32(out, 0);
    // Widening the width first makes the whole product size_t; as int, a page of 65535 by 65535
    // would overflow.
    out.insert(out.end(), pixels, pixels + static_cast<size_t>(width) * height * 4);
    return out;
}

std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This call only measures. The second one takes size as the room available and sets it to the
    // bytes written, hence the resize.
    if (!png_image_write_get_memory_size(png, size, 0, pixels, 0, nullptr))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels, 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
    // The mask keeps the result within 0 to 63, the indices of the encoder's table.
    int Slot() const { return (r ^ g ^ b ^ a) & 63; }
};

// The difference from one channel value to the next, as the decoder's wrapping sum reads it.
int Step(int from, int to) { return static_cast<int8_t>(static_cast<uint8_t>(to - from)); }

bool Within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

constexpr int SHORT_RUN = 32;
// A long run stores run - 33 in 13 bits, five in the first byte and eight in the second, so it
// covers 33 to 8224 pixels.
constexpr int LONG_RUN = (31 << 8) + 255 + 33;

void PutRun(std::vector<uint8_t>& out, int run)
{
    if (run <= SHORT_RUN) {
        out.push_back(static_cast<uint8_t>(0x40 | (run - 1)));
        return;
    }
    // A run of 300 stores 267, or 0x10B, as the bytes 0x61 0x0B.
    const int stored = run - 33;
    out.push_back(static_cast<uint8_t>(0x60 | stored >> 8));
    out.push_back(static_cast<uint8_t>(stored & 0xFF));
}

// A pixel that differs from the current one, by the shortest operation that gives it.
void PutChange(std::vector<uint8_t>& out, const Rgba& from, const Rgba& to)
{
    // Steps wrap at 8 bits, so going from 255 to 0 counts as +1 and fits the smallest form.
    const int dr = Step(from.r, to.r), dg = Step(from.g, to.g), db = Step(from.b, to.b), da = Step(from.a, to.a);
    // One byte with two bits per colour: steps of 1, 0 and -1 give 0x93. Alpha has no room here
    // and must stay the same.
    if (da == 0 && Within(dr, -2, 1) && Within(dg, -2, 1) && Within(db, -2, 1)) {
        out.push_back(static_cast<uint8_t>(0x80 | (dr & 3) << 4 | (dg & 3) << 2 | (db & 3)));
    } else if (da == 0 && Within(dr, -16, 15) && Within(dg, -8, 7) && Within(db, -8, 7)) {
        // Two bytes, with five bits for red and four each for green and blue.
        out.push_back(static_cast<uint8_t>(0xC0 | (dr & 31)));
        out.push_back(static_cast<uint8_t>((dg & 15) << 4 | (db & 15)));
    } else if (Within(dr, -16, 15) && Within(dg, -16, 15) && Within(db, -16, 15) && Within(da, -16, 15)) {
        // Three bytes with five bits per channel, alpha included; red and blue straddle byte
        // borders.
        out.push_back(static_cast<uint8_t>(0xE0 | (dr & 31) >> 1));
        out.push_back(static_cast<uint8_t>((dr & 1) << 7 | (dg & 31) << 2 | (db & 31) >> 3));
        out.push_back(static_cast<uint8_t>((db & 7) << 5 | (da & 31)));
    } else {
        const int channels[4][2] = {{from.r, to.r}, {from.g, to.g}, {from.b, to.b}, {from.a, to.a}};
        // An index, not a pointer, because the pushes below may move the buffer.
        const size_t op = out.size();
        out.push_back(0xF0);
        for (int i = 0; i < 4; ++i) {
            if (channels[i][0] != channels[i][1]) {
                // The mask runs from 8 for red to 1 for alpha, and only changed channels follow in
                // full. Alpha alone going from 255 to 128 gives F1 80.
                out[op] |= static_cast<uint8_t>(8 >> i);
                out.push_back(static_cast<uint8_t>(channels[i][1]));
            }
        }
    }
}

std::vector<uint8_t> EncodeFioq(const uint8_t* pixels, int width, int height)
{
    std::vector<uint8_t> out{'f', 'i', 'o', 'q'};
    PutU16(out, static_cast<uint32_t>(width));
    PutU16(out, static_cast<uint32_t>(height));
    PutU32(out, 0);
    // The decoder's table starts cleared (transparent black), its current pixel opaque black.
    Rgba table[64];
    std::fill(std::begin(table), std::end(table), Rgba{0, 0, 0, 0});
    Rgba current;
    int run = 0;
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* at = pixels + i * 4;
        const Rgba pixel{at[0], at[1], at[2], at[3]};
        if (pixel == current) {
            // A run is cut at the longest length PutRun can store, and counting starts afresh.
            if (++run == LONG_RUN) {
                PutRun(out, run);
                run = 0;
            }
            continue;
        }
        if (run > 0) {
            PutRun(out, run);
            run = 0;
        }
        // A table hit gives the pixel without entering it; any other operation enters it.
        if (table[pixel.Slot()] == pixel) {
            out.push_back(static_cast<uint8_t>(pixel.Slot()));
        } else {
            PutChange(out, current, pixel);
            table[pixel.Slot()] = pixel;
        }
        current = pixel;
    }
    // A page that ends in a run has no later pixel to flush it.
    if (run > 0)
        PutRun(out, run);
    return out;
}

std::vector<uint8_t> PackFioq(const uint8_t* pixels, int width, int height)
{
    std::vector<uint8_t> plain = EncodeFioq(pixels, width, height);
    // bzip2's own bound: 1% more plus 600 bytes.
    unsigned int length = static_cast<unsigned int>(plain.size() + plain.size() / 100 + 600);
    std::vector<uint8_t> out(12 + length);
    // length goes in as the room after the 12-byte header and comes back as the compressed size.
    if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data() + 12), &length,
            reinterpret_cast<char*>(plain.data()), static_cast<unsigned int>(plain.size()), 9, 0, 0)
        != BZ_OK)
        return {};
    out.resize(12 + length);
    std::memcpy(out.data(), "2zoq", 4);
    // Width and height, two u16, are copied from the plain header. The plain size stored after
    // them counts that header too.
    std::memcpy(out.data() + 4, plain.data() + 4, 4);
    std::vector<uint8_t> size;
    PutU32(size, static_cast<uint32_t>(plain.size()));
    std::memcpy(out.data() + 8, size.data(), 4);
    return out;
}

}  // namespace

std::optional<PageFormat> PageFormatNamed(std::string_view name)
{
    if (name == "raw")
        return PageFormat::Raw;
    if (name == "png")
        return PageFormat::Png;
    if (name == "fioq")
        return PageFormat::Fioq;
    if (name == "2zoq")
        return PageFormat::PackedFioq;
    return std::nullopt;
}

std::vector<uint8_t> EncodePage(const uint8_t* pixels, int width, int height, PageFormat format)
{
    // The fioq header holds each side in 16 bits, and this limit applies to every format.
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF)
        return {};
    switch (format) {
    case PageFormat::Raw:
        return EncodeRaw(pixels, width, height);
    case PageFormat::Png:
        return EncodePng(pixels, width, height);
    case PageFormat::Fioq:
        return EncodeFioq(pixels, width, height);
    case PageFormat::PackedFioq:
        return PackFioq(pixels, width, height);
    }
    return {};
}

}  // namespace gamedata
