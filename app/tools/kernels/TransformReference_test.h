/*
 * Builds the expected picture by asking, for each target pixel of the rectangle, which source
 * pixel it shows. It reads from the untouched input and writes to a copy, so the order of the
 * loops does not matter and pixels outside the rectangle stay as they were.
 */
#pragma once
// The selection commands' results as their result columns state them, pixel by pixel: the test
// tree's reference for the pastes.

#include <algorithm>

#include "tools/kernels/TransformModel.h"

namespace qor::tools {

// The rectangle must lie inside the image, and rotations need w equal to h.
inline Image Transformed(const Image& image, const SelectionRectangle& rect, Transform command)
{
    Image out = image;
    const int w = rect.w, h = rect.h;
    auto at = [&](int u, int v) { return ((rect.y + v) * image.width + rect.x + u) * 4; };
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            int su = u, sv = v;
            switch (command) {
            case Transform::ShiftLeft:
                su = (u + 1) % w;
                break;
            case Transform::ShiftRight:
                // Adding w - 1 keeps the dividend from going negative: column 0 of 5 reads column
                // 4.
                su = (u + w - 1) % w;
                break;
            case Transform::ShiftDown:
                sv = (v + h - 1) % h;
                break;
            case Transform::ShiftUp:
                sv = (v + 1) % h;
                break;
            case Transform::FlipH:
                su = w - 1 - u;
                break;
            case Transform::FlipV:
                sv = h - 1 - v;
                break;
            case Transform::RotateR:
                su = v, sv = w - 1 - u;
                break;
            case Transform::RotateL:
                su = w - 1 - v, sv = u;
                break;
            }
            std::copy_n(image.rgba.begin() + at(su, sv), 4, out.rgba.begin() + at(u, v));
        }
    return out;
}

}  // namespace qor::tools
