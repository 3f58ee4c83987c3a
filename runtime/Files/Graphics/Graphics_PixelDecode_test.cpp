// Read-back pixels by surface format.

#include "Files/Graphics/Graphics_PixelDecode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Files/Function/Function_MathCalls_test.h"
#include "Files/Value/Array.h"

namespace {

class PixelDecodeTest : public MathCalls {
protected:
    // A real comes back as a vector of one and an array as its elements, so one table of expected
    // vectors serves both kinds of result.
    static std::vector<double> Decoded(const std::vector<uint8_t>& bytes, int format, int* answer)
    {
        RValue out;
        *answer = GR_Pixel_Decode(&out, bytes.data(), format);
        if (out.Kind() != VALUE_ARRAY)
            return {out.val};
        std::vector<double> values;
        for (int i = 0; i < Array_Length(out.pRefArray); ++i)
            values.push_back(out.pRefArray->items[i].val);
        return values;
    }
};

TEST_F(PixelDecodeTest, EachFormatAsTheScriptSeesIt)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int format;
        std::vector<double> expected;
    };
    // The words are little endian: 0x4F, 0x8A is 0x8A4F, whose nibbles from the top are alpha 8,
    // red A, green 4 and blue F. In the rgba16float row 0xC000 has exponent 16 and gives -1024 *
    // 2^-9 = -2, and 0x0001 is the smallest subnormal.
    const Case cases[] = {
        {"rgba8 word", {1, 2, 3, 4}, 6, {0x04030201}},
        {"rgba4 nibbles: blue F, green 4, red A, alpha 8", {0x4F, 0x8A}, 11, {double(0x88FF44AAu)}},
        {"r8", {200}, 12, {200}},
        {"rg8", {1, 2}, 13, {0x0201}},
        {"r16float: one, then three zeros", {0x00, 0x3C}, 9, {1, 0, 0, 0}},
        {"rgba16float with a subnormal", {0x00, 0xC0, 0x01, 0x00, 0x00, 0x38, 0x00, 0x00}, 14,
            {-2, std::ldexp(1.0, -24), 0.5, 0}},
        {"unknown format", {1, 2, 3, 4}, 7, {0}},
    };
    for (const Case& c : cases) {
        int answer = 0;
        EXPECT_EQ(Decoded(c.bytes, c.format, &answer), c.expected) << c.what;
        // Format 7 is the one row the decoder refuses; its value stays real 0.
        EXPECT_EQ(answer, c.format == 7 ? -1 : 1) << c.what;
    }
    // Exponent 31 with an empty mantissa is infinity; 0x7E00 sets a mantissa bit, which makes it
    // NaN.
    EXPECT_TRUE(std::isinf(GR_HalfToFloat(0x7C00)));
    EXPECT_TRUE(std::isnan(GR_HalfToFloat(0x7E00)));
}

}  // namespace
