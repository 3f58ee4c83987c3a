/*
 * Turns the raw bytes of one pixel into a script value chosen by the format number: the packed
 * integer formats give one real, the float formats an array of four. Half floats are widened bit
 * field by bit field on the way.
 */
#include "Files/Graphics/Graphics_PixelDecode.h"

#include <cmath>
#include <cstring>

#include "Files/Function/Function_ArrayResult.h"

namespace {

template <class T>
T Read(const void* pixel, int index)
{
    T value;
    // Copied rather than dereferenced, since the pixel need not be aligned for T. The index counts
    // values of T, not bytes.
    std::memcpy(&value, static_cast<const uint8_t*>(pixel) + index * sizeof(T), sizeof(T));
    return value;
}

void SetChannels(RValue* out, const float channels[4])
{
    Array_CreateResult(*out);
    for (int i = 0; i < 4; ++i)
        Array_Append(*out, RValue(static_cast<double>(channels[i])));
}

}  // namespace

float GR_HalfToFloat(uint16_t half)
{
    const int exponent = (half >> 10) & 0x1F;
    const int mantissa = half & 0x3FF;
    const float sign = (half & 0x8000) != 0 ? -1.0f : 1.0f;
    // Without the implicit leading one the mantissa counts steps of 2^-24; a zero mantissa gives a
    // signed zero.
    if (exponent == 0)
        return sign * std::ldexp(static_cast<float>(mantissa), -24);
    if (exponent == 31)
        return mantissa == 0 ? sign * INFINITY : NAN;
    // The 1024 is the implicit leading bit: 0x3C00 has exponent 15 and mantissa 0, so 1024 * 2^-10
    // = 1.
    return sign * std::ldexp(static_cast<float>(mantissa + 1024), exponent - 25);
}

int GR_Pixel_Decode(RValue* out, const void* pixel, int format)
{
    *out = 0.0;
    switch (format) {
    case 6:
        *out = static_cast<double>(Read<uint32_t>(pixel, 0));
        return 1;
    case 11: {
        const uint16_t word = Read<uint16_t>(pixel, 0);
        // Scaling by 255 / 15 repeats the nibble: 0xA becomes 0xAA.
        auto widen = [&](int shift) { return static_cast<uint32_t>(((word >> shift) & 0xF) * 255 / 15); };
        *out = static_cast<double>(widen(8) | widen(4) << 8 | widen(0) << 16 | widen(12) << 24);
        return 1;
    }
    case 12:
        *out = static_cast<double>(Read<uint8_t>(pixel, 0));
        return 1;
    case 13:
        *out = static_cast<double>(Read<uint16_t>(pixel, 0));
        return 1;
    case 9:
    case 10: {
        const float channels[4]
            = {format == 9 ? GR_HalfToFloat(Read<uint16_t>(pixel, 0)) : Read<float>(pixel, 0), 0, 0, 0};
        SetChannels(out, channels);
        return 1;
    }
    case 14:
    case 15: {
        float channels[4];
        for (int i = 0; i < 4; ++i)
            channels[i] = format == 14 ? GR_HalfToFloat(Read<uint16_t>(pixel, i)) : Read<float>(pixel, i);
        SetChannels(out, channels);
        return 1;
    }
    default:
        return -1;
    }
}
