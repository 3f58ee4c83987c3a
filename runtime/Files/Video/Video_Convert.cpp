#include "Files/Video/Video_Convert.h"

#include <emmintrin.h>

#include <array>

namespace {

// ---- One macro-pixel at a time ----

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

// ---- Four macro-pixels at once (SSE2, in every x86-64 processor) ----
//
// Each 32-bit lane holds one macro-pixel. The products go through pmaddwd, which multiplies the two
// 16-bit halves of a lane by a pair of factors and adds them: (C, 0) . (298, 0) is the luma term,
// (D, E) . (-100, -208) the green chroma term. The sums fit 32 bits; the two saturating packs clamp
// them to 0..255 exactly as the scalar code does.

// The clamped (sum >> 8) of each lane, back in 32-bit lanes.
inline __m128i ClampedLanes(__m128i sum)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(_mm_srai_epi32(sum, 8), zero), zero);
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero);
}

// One pixel word of each lane: red in the low byte, alpha 255 on top.
inline __m128i PixelWords(__m128i luma, __m128i red, __m128i green, __m128i blue)
{
    const __m128i r = ClampedLanes(_mm_add_epi32(luma, red));
    const __m128i g = ClampedLanes(_mm_add_epi32(luma, green));
    const __m128i b = ClampedLanes(_mm_add_epi32(luma, blue));
    return _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)),
        _mm_or_si128(_mm_slli_epi32(b, 16), _mm_set1_epi32(static_cast<int>(0xFF000000u))));
}

void ConvertFourPairs(const uint8_t* in, uint8_t* out)
{
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    // (C, 0) for each luma; (D, E) and (E, D) for the chroma.
    const __m128i first = _mm_sub_epi16(_mm_and_si128(packed, lowByte), _mm_set1_epi32(16));
    const __m128i second = _mm_sub_epi16(_mm_and_si128(_mm_srli_epi32(packed, 16), lowByte), _mm_set1_epi32(16));
    const __m128i u = _mm_and_si128(_mm_srli_epi32(packed, 8), lowByte);
    const __m128i v = _mm_srli_epi32(packed, 24);
    const __m128i de = _mm_sub_epi16(_mm_or_si128(u, _mm_slli_epi32(v, 16)), _mm_set1_epi32(128 | 128 << 16));
    const __m128i rounding = _mm_set1_epi32(128);
    // The factor pairs (low half for D, high half for E): (0, 409), (-100, -208) and (516, 0).
    const __m128i red = _mm_add_epi32(_mm_madd_epi16(de, _mm_set1_epi32(409 << 16)), rounding);
    const __m128i green = _mm_add_epi32(_mm_madd_epi16(de, _mm_set1_epi32(static_cast<int>(0xFF30FF9Cu))), rounding);
    const __m128i blue = _mm_add_epi32(_mm_madd_epi16(de, _mm_set1_epi32(516)), rounding);
    const __m128i luma = _mm_set1_epi32(298);
    const __m128i firsts = PixelWords(_mm_madd_epi16(first, luma), red, green, blue);
    const __m128i seconds = PixelWords(_mm_madd_epi16(second, luma), red, green, blue);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi32(firsts, seconds));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi32(firsts, seconds));
}

void ConvertRow(const uint8_t* in, uint8_t* out, size_t pairs)
{
    size_t pair = 0;
    for (; pair + 4 <= pairs; pair += 4)
        ConvertFourPairs(in + pair * 4, out + pair * 8);
    for (; pair < pairs; ++pair)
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
