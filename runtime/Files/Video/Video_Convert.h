#pragma once
// The frame conversion of the video player: YUY2 macro-pixels (Y0, U, Y1, V) into RGBA pixels with
// the integer BT.601 studio-range matrix, two pixels per macro-pixel.

#include <cstddef>
#include <cstdint>

// Converts rows of `height` x `width` pixels read `stride` bytes apart from the sample into the
// frame (width x height x 4 bytes, rows top first). Converting stops as soon as fewer than 4 bytes of
// the sample remain at the read position: the rest of the frame is left as it was. An odd last
// column has no macro-pixel of its own and is left as well.
void Video_ConvertYuy2(const uint8_t* sample, size_t length, uint32_t width, uint32_t height, uint32_t stride,
    uint8_t* frame);
