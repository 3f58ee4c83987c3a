// The PNGs other programs most often put on the clipboard, read without libpng: 8-bit RGB or RGBA,
// not interlaced, with no chunk that would change the colours libpng gives (only sRGB and pHYs
// beside the image data). One inflate of libdeflate and one pass of the row filters replace libpng's
// row-by-row reading, which costs several times as much.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Pixels.h"

namespace sorvex {

// True, with the picture in `out`, for whole, valid files of that kind within the caps, decoded
// exactly as libpng decodes them to RGBA. False for every other file, broken or not, with `out`
// left alone: the caller hands those bytes to libpng, which reads the rest and refuses the broken.
bool DecodeCommonPng(const uint8_t* data, size_t size, Image& out);

}  // namespace sorvex
