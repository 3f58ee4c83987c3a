/*
 * Turns a texture number with a placement, colour and alpha into textured vertices in the vertex
 * batch. A drawing routine first asks for a usable table entry and answers false without one; it
 * then builds a local box from the entry's size or a part of it, places it and writes it with
 * texture coordinates and packed colours. The single-quad forms go through GR_Quad_Place and
 * GR_Quad_Emit, while the tiled form writes unrotated fans of its own. Quads take their depth from
 * the current draw state, tiles use 0.
 */
#include "Files/Graphics/Graphics_Quads.h"

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics/Graphics_QuadShape.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

namespace {

using primitives::TexturedVertex;

// The usable entry of the texture, or null: requested once (acquiring it would request it again).
TextureEntry* Usable(int texture)
{
    TextureEntry* entry = GR_Texture_Get_Entry(texture);
    return entry != nullptr && GR_Texture_Request_Entry(entry, texture, false, false, false, true) ? entry : nullptr;
}

}  // namespace

QuadTurn GR_Quad_Turn(float angle, float threshold)
{
    // The comparison is strict, so an angle of exactly the threshold does turn. Exact 0 and 1
    // leave an unrotated box's corners as plain sums of place and box edge.
    if (std::fabs(angle) < threshold)
        return {0.0f, 1.0f};
    return {std::sin(angle), std::cos(angle)};
}

void GR_Quad_Place(float x, float y, const float box[4], float angle, float threshold, float corners[8])
{
    const QuadTurn turn = GR_Quad_Turn(angle, threshold);
    GR_Quad_PlaceTurned(x, y, box, turn.sine, turn.cosine, corners);
}

void GR_Quad_PlaceTurned(float x, float y, const float box[4], float sine, float cosine, float corners[8])
{
    // The box's two x and two y values spread into four x, y pairs, in the corner order that
    // GR_Quad_Write reads.
    const float local[8] = {box[0], box[1], box[2], box[1], box[2], box[3], box[0], box[3]};
    for (int i = 0; i < 8; i += 2) {
        // With y running down, a positive angle turns counter-clockwise: for a quarter turn (sine
        // 1, cosine 0) the local point (10, 0) lands at (x, y - 10).
        corners[i] = x + cosine * local[i] + sine * local[i + 1];
        corners[i + 1] = y - sine * local[i] + cosine * local[i + 1];
    }
}

uint32_t GR_Quad_Pack_Rounded(int colour, float alpha)
{
    // Clamping before the shift keeps alpha within its byte. An alpha of 0.5 scales to 127.5,
    // which lround takes to 128, where cutting off the fraction would give 127.
    const float scaled = std::clamp(alpha * 255.0f, 0.0f, 255.0f);
    return (static_cast<uint32_t>(std::lround(scaled)) << 24) | (static_cast<uint32_t>(colour) & 0xFFFFFFu);
}

void GR_Quad_Emit(
    TextureObject* texture, const float corners[8], float u0, float v0, float u1, float v1, const uint32_t colours[4])
{
    void* quad = Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, texture, VERTEX_FORMAT_TEXTURED, QUAD_VERTICES);
    // Without room the quad is dropped silently, and the drawing routines in this file still
    // answer true.
    if (quad != nullptr)
        GR_Quad_Write(quad, corners, u0, v0, u1, v1, colours);
}

void GR_Quad_Write(
    void* vertices, const float corners[8], float u0, float v0, float u1, float v1, const uint32_t colours[4])
{
    // The corners written out one by one: every glyph and sprite comes through here.
    auto* quad = static_cast<TexturedVertex*>(vertices);
    // Read at the time of writing, so a later change of depth does not reach quads already in the
    // batch.
    const float z = Draw_State().depth;
    const TexturedVertex topLeft{u0, v0, colours[0], corners[0], corners[1], z};
    const TexturedVertex topRight{u1, v0, colours[1], corners[2], corners[3], z};
    const TexturedVertex bottomRight{u1, v1, colours[2], corners[4], corners[5], z};
    const TexturedVertex bottomLeft{u0, v1, colours[3], corners[6], corners[7], z};
    // A triangle list shares no vertices, so the two ends of the diagonal, top-left and
    // bottom-right, are written twice. The caller must have room for QUAD_VERTICES textured
    // vertices at the pointer.
    quad[0] = topLeft;
    quad[1] = topRight;
    quad[2] = bottomRight;
    quad[3] = bottomRight;
    quad[4] = bottomLeft;
    quad[5] = topLeft;
}

bool GR_Texture_Draw(int texture, float x, float y)
{
    TextureEntry* entry = Usable(texture);
    if (entry == nullptr)
        return false;
    const float box[4] = {0, 0, static_cast<float>(entry->width), static_cast<float>(entry->height)};
    float corners[8];
    GR_Quad_Place(x, y, box, 0, QUAD_ROTATION_THRESHOLD, corners);
    // The far coordinates are the size in texels times the size of one texel: an entry 100 wide
    // with a texel width of 1/128 ends at u = 0.78125, not at 1.
    GR_Quad_Emit(entry->object, corners, 0, 0, box[2] * entry->texelWidth, box[3] * entry->texelHeight,
        GR_Draw_Corner_Colours(0xFFFFFF, GR_Draw_Get_Alpha()));
    return true;
}

bool GR_Texture_Draw_Ext(int texture, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
    float angle, int colour, float alpha)
{
    TextureEntry* entry = Usable(texture);
    if (entry == nullptr)
        return false;
    // An entry without a size draws as an 8 x 8 texture.
    if (entry->width == 0 || entry->height == 0) {
        entry->width = entry->height = entry->allocatedWidth = entry->allocatedHeight = 8;
        entry->texelWidth = entry->texelHeight = 0.125f;
    }
    const float width = entry->width, height = entry->height;
    // Moving the box back by the scaled origin puts the origin on x, y and makes it the point the
    // quad turns about. With origin 4, width 16 and scale 2 the box runs from -8 to 24. A negative
    // scale swaps the sides and so mirrors the picture.
    const float left = -xscale * xOrigin, top = -yscale * yOrigin;
    const float box[4] = {left, top, left + width * xscale, top + height * yscale};
    float corners[8];
    GR_Quad_Place(x, y, box, angle, QUAD_ROTATION_THRESHOLD, corners);
    const uint32_t packed = GR_Draw_Pack_Colour(colour, alpha);
    const uint32_t colours[4] = {packed, packed, packed, packed};
    GR_Quad_Emit(entry->object, corners, 0, 0, width * entry->texelWidth, height * entry->texelHeight, colours);
    return true;
}

namespace {

bool DrawPart(int texture, const float part[4], float x, float y, float xscale, float yscale, float angle,
    float threshold, const uint32_t colours[4])
{
    TextureEntry* entry = Usable(texture);
    if (entry == nullptr)
        return false;
    // The box starts at 0, 0, so the part's top-left corner is also its pivot. Scale changes the
    // box alone, not the texture coordinates.
    const float box[4] = {0, 0, part[2] * xscale, part[3] * yscale};
    float corners[8];
    GR_Quad_Place(x, y, box, angle, threshold, corners);
    // A part from 8 with width 16 on a texture with a texel width of 1/64 gives u from 0.125 to
    // 0.375. The part is not clipped to the texture here.
    GR_Quad_Emit(entry->object, corners, part[0] * entry->texelWidth, part[1] * entry->texelHeight,
        (part[0] + part[2]) * entry->texelWidth, (part[1] + part[3]) * entry->texelHeight, colours);
    return true;
}

}  // namespace

bool GR_Texture_Draw_Part(int texture, float left, float top, float width, float height, float x, float y, float xscale,
    float yscale, float angle, int colour, float alpha)
{
    const float part[4] = {left, top, width, height};
    const uint32_t packed = GR_Draw_Pack_Colour(colour, alpha);
    const uint32_t colours[4] = {packed, packed, packed, packed};
    return DrawPart(texture, part, x, y, xscale, yscale, angle, QUAD_ROTATION_THRESHOLD, colours);
}

bool GR_Texture_Draw_General(int texture, float left, float top, float width, float height, float x, float y,
    float xscale, float yscale, float angle, int colour1, int colour2, int colour3, int colour4, float alpha)
{
    const float part[4] = {left, top, width, height};
    const uint32_t colours[4] = {GR_Draw_Pack_Colour(colour1, alpha), GR_Draw_Pack_Colour(colour2, alpha),
        GR_Draw_Pack_Colour(colour3, alpha), GR_Draw_Pack_Colour(colour4, alpha)};
    // The smaller threshold shows at tiny angles: 0.0005 turns here but draws unrotated in the
    // part form.
    return DrawPart(texture, part, x, y, xscale, yscale, angle, QUAD_GENERAL_ROTATION_THRESHOLD, colours);
}

namespace {

// The first tile's start along one axis: at or before the area's edge, on the grid through the place.
int FirstTile(float place, int tile, bool tiled, float areaStart)
{
    int first = static_cast<int>(std::lround(place));
    if (!tiled)
        return first;
    // The remainder keeps the sign of the place, so a positive one goes back a tile and the start
    // ends up above -tile and at most 0. Place 70 with tile 32 gives 6, then -26.
    first %= tile;
    if (first > 0)
        first -= tile;
    // Skips tiles that end before the area. From -26 with tile 32 and an area starting at 100 it
    // steps to 6, 38 and 70, and stops there because that tile ends at 102.
    while (static_cast<float>(first + tile) < areaStart)
        first += tile;
    return first;
}

}  // namespace

bool GR_Texture_Draw_Tiled(int texture, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
    bool tileHorizontally, bool tileVertically, float areaLeft, float areaTop, float areaWidth, float areaHeight,
    int colour, float alpha)
{
    TextureEntry* entry = Usable(texture);
    if (entry == nullptr)
        return false;
    const float width = entry->width * xscale, height = entry->height * yscale;
    // The grid steps in whole pixels while each tile is drawn at its full size: a width of 10.5
    // steps by 10, so neighbours overlap by half a pixel.
    const int tileWidth = static_cast<int>(width), tileHeight = static_cast<int>(height);
    // FirstTile divides by these sizes and the loops advance by them, so zero must not get past
    // here. Negative scales and tiles under one pixel end here as well.
    if (tileWidth <= 0 || tileHeight <= 0)
        return false;
    const uint32_t packed = GR_Quad_Pack_Rounded(colour, alpha);
    const float u1 = entry->width * entry->texelWidth, v1 = entry->height * entry->texelHeight;
    const float us[4] = {0, u1, u1, 0}, vs[4] = {0, 0, v1, v1};
    const int firstColumn = FirstTile(x, tileWidth, tileHorizontally, areaLeft);
    const int firstRow = FirstTile(y, tileHeight, tileVertically, areaTop);
    for (int column = firstColumn; static_cast<float>(column) < areaLeft + areaWidth; column += tileWidth) {
        for (int row = firstRow; static_cast<float>(row) < areaTop + areaHeight; row += tileHeight) {
            // The origin shifts the drawn tile after the grid is fixed; it plays no part in
            // choosing the first tile or in ending the loops.
            const float left = column - xscale * xOrigin, top = row - yscale * yOrigin;
            const float xs[4] = {left, left + width, left + width, left},
                        ys[4] = {top, top, top + height, top + height};
            auto* fan = static_cast<TexturedVertex*>(
                Graphics::AllocVertices(PRIMITIVE_TRIANGLE_FAN, entry->object, VERTEX_FORMAT_TEXTURED, 4));
            // Tiles already written stay in the batch, and the answer is still true because the
            // texture itself was usable.
            if (fan == nullptr)
                return true;
            for (int i = 0; i < 4; ++i)
                fan[i] = {us[i], vs[i], packed, xs[i], ys[i], 0.0f};
            // An axis that does not repeat gets one pass at the rounded place, and none if that
            // place is already at or past the area's far edge.
            if (!tileVertically)
                break;
        }
        if (!tileHorizontally)
            break;
    }
    return true;
}
