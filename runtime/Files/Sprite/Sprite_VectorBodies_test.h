#pragma once
// Vector bodies for the tests, built with the game-data writer's records: one shape, a solid right
// triangle of 10 pixels (200 twentieths) in the given colour, shown by the objects of one frame.

#include <cstdint>
#include <vector>

#include "Writer.h"

struct VectorTestObject {
    int32_t depth;
    int32_t clipDepth;
    int32_t item = 0;
    int32_t present = 1;
    float moveX = 0;  // twentieths, by the object's matrix
};

struct VectorBodyOptions {
    int version = 6;
    bool fringes = false;
    std::vector<VectorTestObject> objects = {{1, 0}};
    // Run-length coded masks of maskWidth x maskHeight pixels.
    std::vector<std::vector<uint8_t>> masks;
    int32_t maskWidth = 10, maskHeight = 2;
    uint32_t colour = 0xFF0000FFu;               // bytes red, green, blue, alpha
    int32_t multiply[4] = {256, 256, 256, 256};  // the objects' colour transform, by colour byte
    int32_t extraVertices = 0;                   // more fill vertices (all at 0, 0), not in a triangle
    // A linear gradient from opaque black at ratio 0 to opaque red at 255 along x across the triangle,
    // in place of the solid fill.
    bool gradient = false;
    // A stroke: a line style of this colour and a triangle (0, 0), (40, 0), (0, 40) of stroke vertices.
    bool stroke = false;
    uint32_t strokeColour = 0xFFFF0000u;
    // A bitmap item (kind, width, height, image bytes; version 7 or less) before the shape, when given.
    int32_t bitmapKind = -1;
    int32_t bitmapWidth = 0, bitmapHeight = 0;
    std::vector<uint8_t> bitmapImage;
    std::vector<uint8_t> bitmapPalette;
};

// Three fringe edges and offsets when asked (version 5 on). The fringe offsets follow the fill
// vertices, so extra vertices go with no fringes.
inline std::vector<uint8_t> VectorBody(const VectorBodyOptions& o)
{
    gamedata::Record r;
    if (o.version == 4)
        r.U32(0);
    else
        r.U32(0x80000000u).S32(o.version);
    const bool bitmap = o.bitmapKind >= 0;
    r.S32(bitmap ? 2 : 1);
    if (bitmap) {
        const size_t size = o.bitmapImage.size() + o.bitmapPalette.size();
        r.S32(2).S32(9).S32(o.bitmapKind).S32(o.bitmapWidth).S32(o.bitmapHeight);
        r.S32(static_cast<int32_t>(o.bitmapImage.size())).S32(0).S32(static_cast<int32_t>(o.bitmapPalette.size()));
        r.Bytes(o.bitmapImage).Bytes(o.bitmapPalette).Zeros((4 - size % 4) % 4);
    }
    r.S32(1).S32(7);  // a shape, id 7
    r.S32(0).S32(0).S32(0).S32(0).S32(1);
    r.S32(1).S32(o.stroke ? 1 : 0).S32(1);  // one fill style, a line style for a stroke, one part
    if (o.gradient) {
        // Gradient space spans -16384..16384 across the ramp: x' = 163.84 x - 16384 over 0..200.
        r.S32(2).S32(0);
        if (o.version >= 8)
            r.S32(-1);
        for (const float value : {163.84f, 0.0f, -16384.0f, 0.0f, 163.84f, -16384.0f, 0.0f, 0.0f, 1.0f})
            r.F32(value);
        r.S32(2).S32(0).U32(0xFF000000u).S32(255).U32(0xFF0000FFu);
    } else {
        r.S32(1).U32(o.colour);
    }
    if (o.stroke)
        r.U32(o.strokeColour);
    r.S32(0).S32(0).S32(o.stroke ? 0 : -1);  // reserved, fill 0, the line
    const int fringe = o.fringes ? 3 : 0;
    r.S32(3 + o.extraVertices).S32(0).S32(1).S32(o.stroke ? 3 : 0).S32(o.stroke ? 1 : 0);
    if (o.version >= 5)
        r.S32(fringe).S32(fringe);
    if (o.version >= 6)
        r.S32(0).S32(0);
    for (const float value : {0.0f, 0.0f, 200.0f, 0.0f, 0.0f, 200.0f})
        r.F32(value);
    r.Zeros(static_cast<size_t>(o.extraVertices) * 8);
    r.U32(0).U32(1).U32(2);
    if (o.stroke) {
        for (const float value : {0.0f, 0.0f, 40.0f, 0.0f, 0.0f, 40.0f})
            r.F32(value);
        r.U32(0).U32(1).U32(2);
    }
    if (o.version >= 5 && o.fringes) {
        for (const uint32_t index : {0u, 1u, 1u, 2u, 2u, 0u})
            r.U32(index);
        for (const float value : {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f})
            r.F32(value);
    }
    // Timeline: one frame, bounds (0, 200, 0, 200) twentieths, the masks.
    r.S32(0).S32(1).F32(0).F32(200).F32(0).F32(200);
    r.S32(static_cast<int32_t>(o.masks.size())).S32(o.masks.empty() ? 0 : o.maskWidth).S32(o.masks.empty() ? 0 : o.maskHeight);
    r.S32(static_cast<int32_t>(o.objects.size())).F32(0).F32(200).F32(0).F32(200);
    for (const VectorTestObject& object : o.objects) {
        r.S32(object.present).S32(object.item).S32(object.depth).S32(object.clipDepth);
        for (const int byte : {2, 1, 0, 3})  // stored for bytes 2, 1, 0 and 3
            r.S32(o.multiply[byte]);
        for (int i = 0; i < 4; ++i)
            r.S32(0);
        r.F32(0).F32(10).F32(0).F32(10);
        for (const float value : {1.0f, 0.0f, object.moveX, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f})
            r.F32(value);
    }
    for (const std::vector<uint8_t>& mask : o.masks) {
        r.S32(static_cast<int32_t>(mask.size())).Bytes(mask);
        r.Zeros((4 - mask.size() % 4) % 4);
    }
    return r.Bytes();
}
