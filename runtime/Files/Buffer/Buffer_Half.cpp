/*
 * Converts between 32-bit floats and 16-bit halves by integer work on their bits: the sign is
 * moved across, the exponent shifted from one bias to the other, and the mantissa cut to 10 bits
 * or widened to 23.
 */
#include "Files/Buffer/Buffer_Half.h"

#include <bit>

namespace {
constexpr uint16_t HALF_INFINITY = 0x7C00;
constexpr uint16_t HALF_QUIET_NAN = 0x7E00;
constexpr int HALF_EXPONENT_BIAS = 15;
constexpr int FLOAT_EXPONENT_BIAS = 127;
}  // namespace

uint16_t Half_FromFloat(float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000);
    const int biasedExponent = static_cast<int>((bits >> 23) & 0xFF);
    const uint32_t mantissa = bits & 0x7FFFFF;

    // Every NaN becomes the one quiet NaN with its sign kept; the payload is dropped.
    if (biasedExponent == 0xFF)
        return sign | (mantissa != 0 ? HALF_QUIET_NAN : HALF_INFINITY);

    const int exponent = biasedExponent - FLOAT_EXPONENT_BIAS;
    // Zeros and subnormal floats leave here too, as their biased exponent 0 gives -127.
    if (exponent < -24)
        return sign;
    if (exponent < -14) {
        // Subnormal half: the significand counted in units of 2^-24, dropped bits truncated.
        const uint32_t significand = mantissa | 0x800000;
        // For 2^-24 the shift is 23 and leaves 1; for 2^-15 it is 14 and leaves 512.
        return sign | static_cast<uint16_t>(significand >> (-exponent - 1));
    }

    int halfExponent = exponent + HALF_EXPONENT_BIAS;
    uint32_t halfMantissa = mantissa >> 13;
    if (mantissa & 0x1000)
        ++halfMantissa;
    // Rounding up can carry out of the mantissa. For 65520, 0x3FF becomes 0x400, so the exponent
    // goes from 30 to 31 and the result is infinity.
    if (halfMantissa == 0x400) {
        halfMantissa = 0;
        ++halfExponent;
    }
    if (halfExponent >= 31)
        return sign | HALF_INFINITY;
    return sign | static_cast<uint16_t>((halfExponent << 10) | halfMantissa);
}

float Half_ToFloat(uint16_t half)
{
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000) << 16;
    int exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FF;

    uint32_t bits;
    if (exponent == 0x1F) {
        bits = sign | 0x7F800000 | (mantissa << 13);
    } else if (exponent != 0) {
        bits = sign | static_cast<uint32_t>(exponent - HALF_EXPONENT_BIAS + FLOAT_EXPONENT_BIAS) << 23
            | (mantissa << 13);
    } else if (mantissa == 0) {
        bits = sign;
    } else {
        // Normalise the subnormal: shift until the leading bit becomes the implicit one.
        exponent = 1;
        // Half 0x0001 takes ten shifts, leaving exponent -9, which is stored as 103 and means
        // 2^-24.
        while ((mantissa & 0x400) == 0) {
            mantissa <<= 1;
            --exponent;
        }
        mantissa &= 0x3FF;
        bits = sign | static_cast<uint32_t>(exponent - HALF_EXPONENT_BIAS + FLOAT_EXPONENT_BIAS) << 23
            | (mantissa << 13);
    }
    return std::bit_cast<float>(bits);
}
