#pragma once
// One read-back pixel as a script value, by surface format: 6 (rgba8unorm) the 32-bit word,
// 11 (rgba4unorm) the nibbles widened to bytes, 12 (r8unorm) the byte, 13 (rg8unorm) the 16-bit
// word, all as reals; 9 (r16float) and 10 (r32float) an array {red, 0, 0, 0}; 14 (rgba16float) and
// 15 (rgba32float) an array of the four channels. Used by draw_getpixel and the surface pixel
// built-ins.

#include "Files/Value/Value.h"

// 1 when decoded; -1 for another format, out then stays real 0 and the caller raises its error.
int GR_Pixel_Decode(RValue* out, const void* pixel, int format);
// IEEE 754 half precision to single (subnormals, infinities and NaNs included).
float GR_HalfToFloat(uint16_t half);
