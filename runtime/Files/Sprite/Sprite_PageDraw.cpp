/*
 * Draws the cropped image of a texture page as if the whole frame were there. Most calls pass
 * through SpritePage_Draw_Ext, which turns an origin into a top-left corner, and on to
 * SpritePage_Draw_General, which cuts the asked part to the crop and converts it to page pixels
 * for one textured quad. Tiling repeats that path per tile. SpritePage_Draw_Pos bypasses it and
 * puts the page image straight on four given corners.
 */
#include "Files/Sprite/Sprite_PageDraw.h"

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"

namespace {

// The crop's size inside the frame; a stored 0 counts as 1.
float TargetWidth(const TPAGEntry& entry) { return static_cast<float>(std::max<int16_t>(entry.targetWidth, 1)); }
// The minimum of 1 also keeps the page ratio in SpritePage_Draw_General from dividing by 0.
float TargetHeight(const TPAGEntry& entry) { return static_cast<float>(std::max<int16_t>(entry.targetHeight, 1)); }

}  // namespace

bool SpritePage_Draw_General(const TPAGEntry* entry, float left, float top, float width, float height, float x, float y,
    float xscale, float yscale, float angle, int c1, int c2, int c3, int c4, float alpha)
{
    if (entry == nullptr)
        return false;
    // The part of the crop that lies inside the asked part, in frame pixels.
    const float cropRight = entry->targetX + TargetWidth(*entry), cropBottom = entry->targetY + TargetHeight(*entry);
    // A part from 0 to 32 over a crop 12 wide at targetX 10 leaves 10 to 22.
    const float x0 = std::max<float>(left, entry->targetX), x1 = std::min(left + width, cropRight);
    const float y0 = std::max<float>(top, entry->targetY), y1 = std::min(top + height, cropBottom);
    // Nothing of the crop is visible, so nothing is drawn; the answer then only tells whether the
    // texture has an entry.
    if (x1 <= x0 || y1 <= y0)
        return GR_Texture_Get_Entry(entry->texture) != nullptr;
    // Page pixels per frame pixel (a page stored at a reduced size has fewer).
    const float pageX = entry->width / TargetWidth(*entry), pageY = entry->height / TargetHeight(*entry);
    // Cutting the part moves its corner away from (x, y), so the scaled offset is turned about (x,
    // y) too. A quarter turn takes an offset of (10, 0) to (0, -10), which is upward.
    const float offsetX = (x0 - left) * xscale, offsetY = (y0 - top) * yscale;
    const float s = std::sin(angle), c = std::cos(angle);
    const bool rotated = std::fabs(angle) >= 0.0001f;
    const float cornerX = x + (rotated ? c * offsetX + s * offsetY : offsetX);
    const float cornerY = y + (rotated ? -s * offsetX + c * offsetY : offsetY);
    // Dividing the scale by the page ratio keeps the drawn size: a 32-pixel crop stored 16 wide
    // has a ratio of 0.5, so scale 1 becomes 2 and 16 * 2 is 32 again.
    return GR_Texture_Draw_General(entry->texture, entry->x + (x0 - entry->targetX) * pageX,
        entry->y + (y0 - entry->targetY) * pageY, (x1 - x0) * pageX, (y1 - y0) * pageY, cornerX, cornerY,
        xscale / pageX, yscale / pageY, angle, c1, c2, c3, c4, alpha);
}

bool SpritePage_Draw_Ext(const TPAGEntry* entry, float xOrigin, float yOrigin, float x, float y, float xscale,
    float yscale, float angle, int colour, float alpha)
{
    if (entry == nullptr)
        return false;
    const float offsetX = -xOrigin * xscale, offsetY = -yOrigin * yscale;
    const float s = std::sin(angle), c = std::cos(angle);
    // Below this limit the angle is also passed on as 0, so the corner and the quad agree on being
    // unrotated.
    const bool rotated = std::fabs(angle) >= 0.001f;
    return SpritePage_Draw_General(entry, 0, 0, entry->boundingWidth, entry->boundingHeight,
        x + (rotated ? c * offsetX + s * offsetY : offsetX), y + (rotated ? -s * offsetX + c * offsetY : offsetY),
        xscale, yscale, rotated ? angle : 0.0f, colour, colour, colour, colour, alpha);
}

bool SpritePage_Draw(const TPAGEntry* entry, float x, float y)
{
    return SpritePage_Draw_Ext(entry, 0, 0, x, y, 1, 1, 0, 0xFFFFFF, GR_Draw_Get_Alpha());
}

bool SpritePage_Draw_Pos(const TPAGEntry* entry, const float corners[8], int colour, float alpha)
{
    if (entry == nullptr || !GR_Texture_Request(entry->texture, false, false, false, true))
        return false;
    TextureEntry* page = GR_Texture_Acquire(entry->texture, false, false, false, true);
    if (page == nullptr)
        return false;
    const uint32_t packed = GR_Draw_Pack_Colour(colour, alpha);
    const uint32_t colours[4] = {packed, packed, packed, packed};
    // Page pixels times the texel size give texture coordinates: with a texel width of 1/1024, x
    // 256 becomes 0.25. The crop's offset in the frame is not used, so the crop alone fills the
    // corners.
    GR_Quad_Emit(page->object, corners, entry->x * page->texelWidth, entry->y * page->texelHeight,
        (entry->x + entry->width) * page->texelWidth, (entry->y + entry->height) * page->texelHeight, colours);
    return true;
}

bool SpritePage_Draw_Tiled(const TPAGEntry* entry, float xOrigin, float yOrigin, float x, float y, float xscale,
    float yscale, bool htiled, bool vtiled, float areaLeft, float areaTop, float areaWidth, float areaHeight,
    int colour, float alpha)
{
    if (entry == nullptr)
        return false;
    // The step must be positive even for a mirrored scale; with a zero or negative step the loops
    // below would never reach their end.
    const float tileWidth = std::fabs(xscale) * entry->boundingWidth,
                tileHeight = std::fabs(yscale) * entry->boundingHeight;
    if (tileWidth <= 0 || tileHeight <= 0)
        return false;
    // The first tile at or before the area's edge on a tiled axis; one tile at the position otherwise.
    auto first = [](float start, float areaStart, float tile) {
        // fmod keeps the sign of its first operand, so a positive shift goes back one tile. With
        // an area at 0 and tiles of 32, a start of 10 becomes -22 and a start of -10 stays.
        const float shift = std::fmod(start - areaStart, tile);
        return areaStart + (shift > 0 ? shift - tile : shift);
    };
    const float left = x - xOrigin * xscale, top = y - yOrigin * yscale;
    const float startX = htiled ? first(left, areaLeft, tileWidth) : left;
    const float startY = vtiled ? first(top, areaTop, tileHeight) : top;
    // An untiled axis ends 1 after its start, so its loop runs once for tiles of a pixel or more.
    const float endX = htiled ? areaLeft + areaWidth : startX + 1;
    const float endY = vtiled ? areaTop + areaHeight : startY + 1;
    // One failed tile makes the answer false but does not stop the rest, because the draw call
    // stands before the && below. An empty area answers true.
    bool drawn = true;
    for (float tileY = startY; tileY < endY; tileY += tileHeight) {
        for (float tileX = startX; tileX < endX; tileX += tileWidth)
            drawn = SpritePage_Draw_Ext(entry, 0, 0, tileX, tileY, xscale, yscale, 0, colour, alpha) && drawn;
    }
    return drawn;
}
