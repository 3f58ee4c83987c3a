#pragma once
// Colour arithmetic shared by the colour built-ins, particle colours and gradient text: merging,
// hue-saturation-value both ways, packing channels, and where the application surface is shown in
// the window. A colour holds red in bits 0-7, green 8-15 and blue 16-23; the helpers leave the top
// byte zero.

#include <cstdint>

// Hue, saturation and value, each on the scale 0..255 (hue 255 stands for 360 degrees).
struct HSVColour {
    float hue = 0, saturation = 0, value = 0;
};

// Per channel c1 * (1 - amount) + c2 * amount in single precision, rounded to nearest (ties to
// even) and cut to its low 8 bits: an amount outside 0..1 wraps channels instead of clamping.
int GR_Colour_Merge(int colour1, int colour2, float amount);
HSVColour GR_Colour_ToHSV(int colour);
HSVColour GR_HSV_Create(float hue, float saturation, float value);
int GR_HSV_ToColour(const HSVColour& hsv);
// The low 8 bits of each channel packed.
int GR_RGB_ToColour(int red, int green, int blue);
// red + green * 256 + (blue << 16), unmasked: values outside 0..255 spill into the next channel.
int GR_Colour_Make_RGB(int red, int green, int blue);
inline int GR_Colour_Get_Red(int colour) { return colour & 0xFF; }
inline int GR_Colour_Get_Green(int colour) { return (colour >> 8) & 0xFF; }
inline int GR_Colour_Get_Blue(int colour) { return (colour >> 16) & 0xFF; }

// The rectangle the application surface is shown in, in window pixels: the whole client area, or
// with keep-aspect on and the surface in use, the largest centred rectangle of the surface's ratio.
void GR_Application_Get_Position(int* x1, int* y1, int* x2, int* y2);
