#include "Files/Sound/Video/Video_Convert.h"

#include <array>

namespace {

// The matrix's terms by byte value, and the clamp to 0..255 as a table over every sum they can make:
// a pixel then costs three additions, three shifts and three look-ups.
struct ConversionTables {
    std::array<int, 256> luma{}, redV{}, greenU{}, greenV{}, blueU{};
    // (sum >> 8) lies within -CLAMP_BELOW .. CLAMP_ABOVE - 1 for every luma and chroma.
    static constexpr int CLAMP_BELOW = 320;
    static constexpr int CLAMP_ABOVE = 576;
    std::array<uint8_t, CLAMP_BELOW + CLAMP_ABOVE> clamp{};

    constexpr ConversionTables()
    {
        for (int value = 0; value < 256; ++value) {
            luma[value] = 298 * (value - 16);
            redV[value] = 409 * (value - 128) + 128;
            greenU[value] = -100 * (value - 128);
            greenV[value] = -208 * (value - 128) + 128;
            blueU[value] = 516 * (value - 128) + 128;
        }
        for (int index = 0; index < CLAMP_BELOW + CLAMP_ABOVE; ++index)
            clamp[index] = static_cast<uint8_t>(index < CLAMP_BELOW ? 0 : index - CLAMP_BELOW > 255 ? 255 : index - CLAMP_BELOW);
    }
    uint8_t Clamped(int sum) const { return clamp[(sum >> 8) + CLAMP_BELOW]; }
};
constexpr ConversionTables TABLES;
static_assert((298 * (255 - 16) + 516 * 127 + 128) >> 8 < ConversionTables::CLAMP_ABOVE);
static_assert((298 * (0 - 16) - 516 * 128 + 128) >> 8 >= -ConversionTables::CLAMP_BELOW);

// One macro-pixel (Y0, U, Y1, V) into two pixels: the chroma terms are shared.
inline void ConvertPair(const uint8_t* in, uint8_t* out)
{
    const int red = TABLES.redV[in[3]];
    const int green = TABLES.greenU[in[1]] + TABLES.greenV[in[3]];
    const int blue = TABLES.blueU[in[1]];
    const int first = TABLES.luma[in[0]];
    const int second = TABLES.luma[in[2]];
    out[0] = TABLES.Clamped(first + red);
    out[1] = TABLES.Clamped(first + green);
    out[2] = TABLES.Clamped(first + blue);
    out[3] = 255;
    out[4] = TABLES.Clamped(second + red);
    out[5] = TABLES.Clamped(second + green);
    out[6] = TABLES.Clamped(second + blue);
    out[7] = 255;
}

void ConvertRow(const uint8_t* in, uint8_t* out, size_t pairs)
{
    for (size_t pair = 0; pair < pairs; ++pair)
        ConvertPair(in + pair * 4, out + pair * 8);
}

}  // namespace

void Video_ConvertYuy2(
    const uint8_t* sample, size_t length, uint32_t width, uint32_t height, uint32_t stride, uint8_t* frame)
{
    const size_t pairs = width / 2;
    for (uint32_t row = 0; row < height; ++row) {
        const size_t start = size_t{row} * stride;
        uint8_t* out = frame + size_t{row} * width * 4;
        if (start <= length && length - start >= pairs * 4) {
            ConvertRow(sample + start, out, pairs);
            continue;
        }
        // The sample ends within this row: its whole macro-pixels, then nothing more.
        if (start < length)
            ConvertRow(sample + start, out, (length - start) / 4);
        return;
    }
}
