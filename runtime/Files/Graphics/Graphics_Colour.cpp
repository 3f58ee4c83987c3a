/*
 * Converts packed colours to hue, saturation and value and back, blends and packs channels, and
 * finds where the application surface lies in the window. The conversions work on fractions of 255
 * in single precision and keep no state; only the position function reads shared state, the
 * DisplayState. GR_HSV_ToColour does not limit its input, so values should come from GR_HSV_Create
 * or GR_Colour_ToHSV, which both clamp to 0..255.
 */
#include "Files/Graphics/Graphics_Colour.h"

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_Window.h"

namespace {

float Clamp255(float value) { return std::clamp(value, 0.0f, 255.0f); }

// The mask also keeps an out-of-range result from reaching the neighbouring channels once shifted:
// 0 and 200 with amount 1.5 give 300, stored as 44.
int MergeChannel(int channel1, int channel2, float amount)
{
    const float mixed = static_cast<float>(channel1) * (1.0f - amount) + static_cast<float>(channel2) * amount;
    return static_cast<int>(std::lrintf(mixed)) & 0xFF;
}

// Adding 0.5 before the cut rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
int ChannelOf(float fraction) { return std::clamp(static_cast<int>(fraction * 255.0f + 0.5f), 0, 255); }

}  // namespace

int GR_Colour_Merge(int colour1, int colour2, float amount)
{
    int merged = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        merged |= MergeChannel((colour1 >> shift) & 0xFF, (colour2 >> shift) & 0xFF, amount) << shift;
    return merged;
}

HSVColour GR_Colour_ToHSV(int colour)
{
    const float r = static_cast<float>(GR_Colour_Get_Red(colour)) / 255.0f;
    const float g = static_cast<float>(GR_Colour_Get_Green(colour)) / 255.0f;
    const float b = static_cast<float>(GR_Colour_Get_Blue(colour)) / 255.0f;
    const float max = std::max({r, g, b});
    const float delta = max - std::min({r, g, b});
    // Black has max 0 and would divide by zero. Greys get saturation 0 as well, which skips the
    // divisions by delta below.
    const float saturation = max != 0.0f ? delta / max : 0.0f;
    float hue = 0.0f;
    if (saturation != 0.0f) {
        if (r == max)
            hue = (g - b) * 60.0f / delta;
        else if (g == max)
            hue = (b - r) * 60.0f / delta + 120.0f;
        else
            hue = (r - g) * 60.0f / delta + 240.0f;
        // Only the red case can go negative, when blue exceeds green: red 1, green 0, blue 0.5
        // gives -30, which becomes 330.
        if (hue < 0.0f)
            hue += 360.0f;
    }
    return {Clamp255(hue * 255.0f / 360.0f), Clamp255(saturation * 255.0f), Clamp255(max * 255.0f)};
}

HSVColour GR_HSV_Create(float hue, float saturation, float value)
{
    return {Clamp255(hue), Clamp255(saturation), Clamp255(value)};
}

int GR_HSV_ToColour(const HSVColour& hsv)
{
    float hue = hsv.hue * 360.0f / 255.0f;
    // 360 degrees is red again. Left as it is, it would reach sector 6 and the default case with f
    // 0, giving magenta.
    if (hue == 360.0f)
        hue = 0.0f;
    const float s = hsv.saturation / 255.0f;
    const float v = hsv.value / 255.0f;
    float red = v, green = v, blue = v;
    if (s != 0.0f) {
        hue /= 60.0f;
        const int sector = static_cast<int>(hue);
        const float f = hue - static_cast<float>(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - f * s);
        const float t = v * (1.0f - (1.0f - f) * s);
        // In each 60 degree sector one channel stays at v, one at p, and the third falls as q or
        // rises as t. Hue 85 is 120 degrees: sector 2 with f 0, so t equals p and full saturation
        // gives pure green.
        switch (sector) {
        case 0:
            red = v, green = t, blue = p;
            break;
        case 1:
            red = q, green = v, blue = p;
            break;
        case 2:
            red = p, green = v, blue = t;
            break;
        case 3:
            red = p, green = q, blue = v;
            break;
        case 4:
            red = t, green = p, blue = v;
            break;
        default:
            red = v, green = p, blue = q;
            break;
        }
    }
    return ChannelOf(red) | ChannelOf(green) << 8 | ChannelOf(blue) << 16;
}

int GR_RGB_ToColour(int red, int green, int blue) { return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16; }

int GR_Colour_Make_RGB(int red, int green, int blue)
{
    // Unsigned arithmetic: spilling components must wrap, never overflow.
    return static_cast<int>(
        static_cast<uint32_t>(red) + static_cast<uint32_t>(green) * 256u + (static_cast<uint32_t>(blue) << 16));
}

void GR_Application_Get_Position(int* x1, int* y1, int* x2, int* y2)
{
    const DisplayState& display = Display_State();
    const int w = display.windowWidth;
    const int h = display.windowHeight;
    *x1 = 0, *y1 = 0, *x2 = w, *y2 = h;
    // The size checks also guard the divisions below against zero.
    if (!display.keepAspect || !display.surfaceInUse || display.surfaceWidth <= 0 || display.surfaceHeight <= 0)
        return;
    const float surfaceWidth = static_cast<float>(display.surfaceWidth);
    const float surfaceHeight = static_cast<float>(display.surfaceHeight);
    const float ratio = surfaceWidth / surfaceHeight;
    // The window is taller than the surface's ratio needs, so the bars go above and below: 1920 x
    // 1200 with a 1920 x 1080 surface gives y from 60 to 1140.
    if (static_cast<float>(h) > static_cast<float>(w) / ratio) {
        const float scaledHeight = surfaceHeight / surfaceWidth * static_cast<float>(w);
        *y1 = static_cast<int>((static_cast<float>(h) - scaledHeight) * 0.5f);
        *y2 = static_cast<int>(scaledHeight) + *y1;
    } else {
        *x1 = static_cast<int>((static_cast<float>(w) - ratio * static_cast<float>(h)) * 0.5f);
        *x2 = static_cast<int>(ratio * static_cast<float>(h)) + *x1;
    }
}
