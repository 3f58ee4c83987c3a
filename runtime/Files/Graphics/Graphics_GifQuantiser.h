#pragma once
// Reduces a picture to 256 colours with a self-organising network of 256 neurons, three of them
// reserved (0 black, 1 white, 2 the first sampled pixel), the others learning from a spread sample of
// the pixels: pixels are visited in a prime stride, one in every `factor`. Pixels are 32-bit with red
// in the low byte and blue in bits 16-23. Fewer than 503 pixels raise "Gif too small" (the work goes
// on). Main thread only; nothing is kept between calls.

#include <cstdint>

// map: 256 entries of red, green, blue; indices: one per pixel.
void Gif_Quantise(const uint32_t* pixels, int count, int factor, uint8_t map[768], uint8_t* indices);
