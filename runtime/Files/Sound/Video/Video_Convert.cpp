#include "Files/Sound/Video/Video_Convert.h"

#include <algorithm>

namespace {

uint8_t Clamped(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// One pixel from its luma term and the chroma terms shared by the macro-pixel.
void WritePixel(uint8_t* out, int luma, int red, int green, int blue)
{
    out[0] = Clamped((luma + red + 128) >> 8);
    out[1] = Clamped((luma + green + 128) >> 8);
    out[2] = Clamped((luma + blue + 128) >> 8);
    out[3] = 255;
}

}  // namespace

void Video_ConvertYuy2(
    const uint8_t* sample, size_t length, uint32_t width, uint32_t height, uint32_t stride, uint8_t* frame)
{
    const uint32_t pairs = width / 2;
    for (uint32_t row = 0; row < height; ++row) {
        const size_t rowStart = static_cast<size_t>(row) * stride;
        uint8_t* out = frame + static_cast<size_t>(row) * width * 4;
        for (uint32_t pair = 0; pair < pairs; ++pair) {
            const size_t at = rowStart + static_cast<size_t>(pair) * 4;
            if (at >= length || length - at < 4)
                return;
            const uint8_t* in = sample + at;
            const int d = in[1] - 128;
            const int e = in[3] - 128;
            const int red = 409 * e;
            const int green = -100 * d - 208 * e;
            const int blue = 516 * d;
            WritePixel(out, 298 * (in[0] - 16), red, green, blue);
            WritePixel(out + 4, 298 * (in[2] - 16), red, green, blue);
            out += 8;
        }
    }
}
