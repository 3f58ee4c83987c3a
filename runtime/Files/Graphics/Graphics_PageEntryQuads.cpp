#include "Files/Graphics/Graphics_PageEntryQuads.h"

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics/Graphics_QuadShape.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"

namespace {

using primitives::TexturedVertex;

constexpr float SMALLEST_TILED_SCALE = 0.0001f;
// Whole tiles per batch allocation: the batch's limit rounded down to a multiple of a tile's six vertices.
constexpr int TILE_VERTICES_PER_ALLOCATION = BATCH_VERTEX_LIMIT / 6 * 6;
// Tiles along one axis at most: covers a view 65,536 pixels wide with 1-pixel tiles, and keeps a
// vanishing scale from asking for an endless run.
constexpr double MOST_TILES_PER_AXIS = 65536;

// The page texture's entry ready for drawing (perhaps lending the fall-back), or null.
TextureEntry* PageOf(const TPAGEntry* entry)
{
    return entry == nullptr ? nullptr : GR_Texture_Acquire(entry->texture, false, false, false, true);
}

// A target size of 0 draws 1 pixel wide or high, and the entry keeps the 1.
void FixTargetSize(TPAGEntry* entry)
{
    if (entry->targetWidth == 0)
        entry->targetWidth = 1;
    if (entry->targetHeight == 0)
        entry->targetHeight = 1;
}

struct SourceCoordinates {
    float u0, v0, u1, v1;
};

SourceCoordinates WholeSource(const TPAGEntry* entry, const TextureEntry* page)
{
    return {entry->x * page->texelWidth, entry->y * page->texelHeight, (entry->x + entry->width) * page->texelWidth,
        (entry->y + entry->height) * page->texelHeight};
}

void Emit(const TextureEntry* page, const float corners[8], const SourceCoordinates& source, const uint32_t colours[4])
{
    GR_Quad_Emit(page->object, corners, source.u0, source.v0, source.u1, source.v1, colours);
}

// The part rectangle (left, top, width, height in the whole image) moved into the stored part; x and y
// move along the rotated axes by what is cut off the left and top. False when nothing is left.
bool ClipPart(const TPAGEntry* entry, float part[4], float& x, float& y, float xscale, float yscale, float angle)
{
    float& left = part[0];
    float& top = part[1];
    float& width = part[2];
    float& height = part[3];
    if (left < entry->targetX) {
        const float cut = entry->targetX - left;
        width -= cut;
        left = 0;
        x += cut * std::cos(angle) * xscale;
        y -= cut * std::sin(angle) * yscale;
    } else {
        left -= entry->targetX;
    }
    if (top < entry->targetY) {
        const float cut = entry->targetY - top;
        height -= cut;
        top = 0;
        x += cut * std::sin(angle) * xscale;
        y += cut * std::cos(angle) * yscale;
    } else {
        top -= entry->targetY;
    }
    width = std::min(width, entry->targetWidth - left);
    height = std::min(height, entry->targetHeight - top);
    return width > 0 && height > 0;
}

// The clipped part's texture coordinates: the stored part is scaled from target to source size.
SourceCoordinates PartSource(const TPAGEntry* entry, const TextureEntry* page, const float part[4])
{
    const float xRatio = static_cast<float>(entry->width) / entry->targetWidth;
    const float yRatio = static_cast<float>(entry->height) / entry->targetHeight;
    const float u0 = (entry->x + part[0] * xRatio) * page->texelWidth;
    const float v0 = (entry->y + part[1] * yRatio) * page->texelHeight;
    return {u0, v0, u0 + part[2] * xRatio * page->texelWidth, v0 + part[3] * yRatio * page->texelHeight};
}

bool DrawPart(TPAGEntry* entry, float part[4], float x, float y, float xscale, float yscale, float angle,
    float threshold, const uint32_t colours[4])
{
    const TextureEntry* page = PageOf(entry);
    if (page == nullptr)
        return false;
    if (!ClipPart(entry, part, x, y, xscale, yscale, angle))
        return true;
    const float box[4] = {0, 0, part[2] * xscale, part[3] * yscale};
    float corners[8];
    GR_Quad_Place(x, y, box, angle, threshold, corners);
    Emit(page, corners, PartSource(entry, page, part), colours);
    return true;
}

}  // namespace

bool GR_TPAGEntry_Draw(TPAGEntry* entry, float x, float y)
{
    return GR_TPAGEntry_Draw_Ext(entry, 0, 0, x, y, 1, 1, 0, 0xFFFFFF, GR_Draw_Get_Alpha());
}

bool GR_TPAGEntry_Draw_Ext(TPAGEntry* entry, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
    float angle, int colour, float alpha)
{
    const TextureEntry* page = PageOf(entry);
    if (page == nullptr)
        return false;
    GR_TPAGEntry_Emit_Ext(entry, page, xOrigin, yOrigin, x, y, xscale, yscale,
        GR_Quad_Turn(angle, QUAD_ROTATION_THRESHOLD), GR_Draw_Corner_Colours(colour, alpha));
    return true;
}

namespace {

// The local box of the extended form: the target rectangle at the scale, the origin taken off.
void ExtendedBox(TPAGEntry* entry, float xOrigin, float yOrigin, float xscale, float yscale, float box[4])
{
    FixTargetSize(entry);
    box[0] = (entry->targetX - xOrigin) * xscale;
    box[1] = (entry->targetY - yOrigin) * yscale;
    box[2] = box[0] + entry->targetWidth * xscale;
    box[3] = box[1] + entry->targetHeight * yscale;
}

}  // namespace

void GR_TPAGEntry_Emit_Ext(TPAGEntry* entry, const TextureEntry* page, float xOrigin, float yOrigin, float x, float y,
    float xscale, float yscale, QuadTurn turn, const uint32_t colours[4])
{
    float box[4];
    ExtendedBox(entry, xOrigin, yOrigin, xscale, yscale, box);
    float corners[8];
    GR_Quad_PlaceTurned(x, y, box, turn.sine, turn.cosine, corners);
    Emit(page, corners, WholeSource(entry, page), colours);
}

bool GR_TPAGEntry_Quad(TPAGEntry* entry, float xOrigin, float yOrigin, float xscale, float yscale, PageEntryQuad* quad)
{
    const TextureEntry* page = PageOf(entry);
    if (page == nullptr)
        return false;
    ExtendedBox(entry, xOrigin, yOrigin, xscale, yscale, quad->box);
    const SourceCoordinates source = WholeSource(entry, page);
    quad->texture = page->object;
    quad->u0 = source.u0;
    quad->v0 = source.v0;
    quad->u1 = source.u1;
    quad->v1 = source.v1;
    return true;
}

bool GR_TPAGEntry_Draw_Part(TPAGEntry* entry, float left, float top, float width, float height, float x, float y,
    float xscale, float yscale, float angle, int colour, float alpha)
{
    float part[4] = {left, top, width, height};
    return DrawPart(
        entry, part, x, y, xscale, yscale, angle, QUAD_ROTATION_THRESHOLD, GR_Draw_Corner_Colours(colour, alpha));
}

bool GR_TPAGEntry_Draw_General(TPAGEntry* entry, float left, float top, float width, float height, float x, float y,
    float xscale, float yscale, float angle, int colour1, int colour2, int colour3, int colour4, float alpha)
{
    float part[4] = {left, top, width, height};
    uint32_t colours[4] = {GR_Quad_Pack_Rounded(colour1, alpha), GR_Quad_Pack_Rounded(colour2, alpha),
        GR_Quad_Pack_Rounded(colour3, alpha), GR_Quad_Pack_Rounded(colour4, alpha)};
    GR_Draw_Mark_Corners(colours);
    return DrawPart(entry, part, x, y, xscale, yscale, angle, QUAD_GENERAL_ROTATION_THRESHOLD, colours);
}

bool GR_TPAGEntry_Draw_Pos(TPAGEntry* entry, const float corners[8], int colour, float alpha)
{
    const TextureEntry* page = PageOf(entry);
    if (page == nullptr)
        return false;
    Emit(page, corners, WholeSource(entry, page), GR_Draw_Corner_Colours(colour, alpha));
    return true;
}

// ---- Tiled ----

namespace {

// One axis of the tiling: where the first tile starts and how many there are.
struct TileRun {
    float first;
    int count;
};

TileRun Run(float place, float period, bool tiled, float viewStart, float viewEnd)
{
    if (!tiled)
        return {place, 1};
    const double span = (std::floor((viewEnd - viewStart + period - 1) / period) + 2) * period;
    const double count = std::min(span / period, MOST_TILES_PER_AXIS);
    return {std::fmod(place - viewStart, period) + viewStart - period, static_cast<int>(count)};
}

// Tiles are laid out in room space: a turned or perspective camera gets one image instead.
bool PlainCamera()
{
    if (!Display_State().cameras)
        return true;
    const CCamera* camera = CameraManager_GetActive();
    return camera == nullptr || camera->plain2D;
}

// Six vertices of a tile: bottom-left, top-left, top-right, top-right, bottom-right, bottom-left, the
// corner colours given to bottom-left, top-left, top-right and bottom-right in that order.
void PutTile(TexturedVertex* out, const float box[4], const SourceCoordinates& source, const uint32_t colours[4])
{
    const float z = Draw_State().depth;
    const TexturedVertex bottomLeft{source.u0, source.v1, colours[0], box[0], box[3], z};
    const TexturedVertex topLeft{source.u0, source.v0, colours[1], box[0], box[1], z};
    const TexturedVertex topRight{source.u1, source.v0, colours[2], box[2], box[1], z};
    const TexturedVertex bottomRight{source.u1, source.v1, colours[3], box[2], box[3], z};
    const TexturedVertex tile[6] = {bottomLeft, topLeft, topRight, topRight, bottomRight, bottomLeft};
    std::copy(std::begin(tile), std::end(tile), out);
}

}  // namespace

bool GR_TPAGEntry_Draw_Tiled(TPAGEntry* entry, float xOrigin, float yOrigin, float x, float y, float xscale,
    float yscale, bool tileHorizontally, bool tileVertically, int colour, float alpha)
{
    if (entry == nullptr || std::fabs(xscale) < SMALLEST_TILED_SCALE || std::fabs(yscale) < SMALLEST_TILED_SCALE)
        return false;
    const TextureEntry* page = PageOf(entry);
    if (page == nullptr)
        return false;
    const float periodX = entry->boundingWidth * std::fabs(xscale);
    const float periodY = entry->boundingHeight * std::fabs(yscale);
    if ((!tileHorizontally && !tileVertically) || !PlainCamera())
        return GR_TPAGEntry_Draw_Ext(entry, xOrigin, yOrigin, x, y, xscale, yscale, 0, colour, alpha);
    // An image without a bounding size has no period to repeat by.
    if (periodX <= 0 || periodY <= 0)
        return false;
    FixTargetSize(entry);
    const float* view = Graphics_ViewState().bounds;
    const TileRun columns = Run(x, periodX, tileHorizontally, view[0], view[2]);
    const TileRun rows = Run(y, periodY, tileVertically, view[1], view[3]);
    const SourceCoordinates source = WholeSource(entry, page);
    const uint32_t* colours = GR_Draw_Corner_Colours(colour, alpha);
    const float width = entry->targetWidth * xscale, height = entry->targetHeight * yscale;
    const float offsetX = entry->targetX * std::fabs(xscale), offsetY = entry->targetY * std::fabs(yscale);
    int64_t remaining = int64_t{columns.count} * rows.count;
    TexturedVertex* out = nullptr;
    int room = 0;
    for (int column = 0; column < columns.count; ++column) {
        const float left = columns.first + column * periodX + offsetX;
        for (int row = 0; row < rows.count; ++row, --remaining) {
            if (room == 0) {
                room = static_cast<int>(std::min<int64_t>(remaining * 6, TILE_VERTICES_PER_ALLOCATION));
                out = static_cast<TexturedVertex*>(
                    Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, page->object, VERTEX_FORMAT_TEXTURED, room));
                if (out == nullptr)
                    return true;
            }
            const float top = rows.first + row * periodY + offsetY;
            const float box[4] = {left, top, left + width, top + height};
            PutTile(out, box, source, colours);
            out += 6;
            room -= 6;
        }
    }
    return true;
}
