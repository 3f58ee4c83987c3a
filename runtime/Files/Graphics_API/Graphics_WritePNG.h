#pragma once
// write_png_file: width x height 32-bit pixels (bytes red, green, blue, alpha; rows top to bottom,
// no padding) saved as an 8-bit RGBA PNG in the save area, for the screen, surface and sprite saves.
// The name is mapped into the save area and missing folders are made. The file is written beside
// its target and renamed over it only when the whole image was written, so a failed write keeps
// what the file held. True when the file was written. Main thread only.

#include <cstdint>

bool write_png_file(const char* name, const uint8_t* pixels, int width, int height);
