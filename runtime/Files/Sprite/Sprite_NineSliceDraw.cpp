// Nine-slice drawing. Both paths share one slice layout: with W x H the frame and w x h the drawn size,
// the columns are the left and right borders (cut when they do not fit) and the centre scales by
// (w - left - right) / (W - left - right); rows likewise. With every mode stretch the nine cells are
// nine quads over the grid, trimmed to the part of the frame its page holds; otherwise the cells are
// laid out once into a cache of triangles (tiles cut at the cell's far edges, mirrored ones reversed)
// that later draws of the same size and frame only move into place.

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_NineSlice.h"

namespace {

using primitives::TexturedVertex;

// Whole triangles per batch allocation.
constexpr int CACHED_TRIANGLES_PER_RUN = BATCH_VERTEX_LIMIT / 3;
// Tiles one cell lays at most: a tiny source over a huge size would otherwise ask for endless tiles.
constexpr int64_t MOST_TILES_PER_CELL = 65536;

// The frame's page and where its stored part sits: page position, crop offset and size in the frame.
struct FramePage {
    TextureEntry* page = nullptr;
    float pageX = 0, pageY = 0;
    float cropX = 0, cropY = 0;
    float cropWidth = 0, cropHeight = 0;

    float U(float sourceX) const { return (pageX + sourceX - cropX) * page->texelWidth; }
    float V(float sourceY) const { return (pageY + sourceY - cropY) * page->texelHeight; }
};

bool AcquireFrame(const CSprite& sprite, int frame, FramePage* out)
{
    const auto at = static_cast<size_t>(frame);
    if (!sprite.entries.empty()) {
        const TPAGEntry* entry = at < sprite.entries.size() ? sprite.entries[at] : nullptr;
        if (entry == nullptr)
            return false;
        out->page = GR_Texture_Acquire(entry->texture, false, false, false, true);
        out->pageX = entry->x;
        out->pageY = entry->y;
        out->cropX = entry->targetX;
        out->cropY = entry->targetY;
        out->cropWidth = entry->targetWidth;
        out->cropHeight = entry->targetHeight;
    } else {
        const int texture = at < sprite.textureIds.size() ? sprite.textureIds[at] : -1;
        out->page = GR_Texture_Acquire(texture, false, false, false, true);
        out->cropWidth = static_cast<float>(sprite.width);
        out->cropHeight = static_cast<float>(sprite.height);
    }
    return out->page != nullptr && out->page->object != nullptr;
}

// One axis of the slice layout: the source and destination grids (four lines each).
struct Axis {
    float source[4];
    float destination[4];
    float scale;
};

Axis LayOut(int32_t frameSize, int32_t low, int32_t high, float drawn)
{
    const float size = std::fabs(drawn);
    const auto centre = static_cast<float>(int64_t{frameSize} - high - low);  // borders are any int a script sets
    float first = static_cast<float>(low);
    float last = static_cast<float>(high);
    float scale = 0;
    if (first > size) {
        first = size;
        last = 0;
    } else if (first + last > size) {
        last = size - first;
    } else if (centre > 0) {
        scale = (size - first - last) / centre;
    }
    Axis axis;
    axis.scale = scale;
    axis.source[0] = 0;
    axis.source[1] = first;
    axis.source[2] = first + centre;
    axis.source[3] = first + centre + last;
    axis.destination[0] = 0;
    axis.destination[1] = first;
    axis.destination[2] = first + centre * scale;
    axis.destination[3] = axis.destination[2] + last;
    return axis;
}

float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }

// How far the origin moves at the drawn size, signed as the size is.
float OriginOffset(float drawn, int32_t frameSize, int32_t origin)
{
    return frameSize > 0 ? std::fabs(drawn) / static_cast<float>(frameSize) * static_cast<float>(origin) * Sign(drawn)
                         : 0.0f;
}

// Tiles of size covering extent, at most MOST_TILES_PER_CELL (none for a size that is not a number).
int64_t TileCount(float extent, float size)
{
    const float count = std::ceil(extent / size);
    return count > 0 ? static_cast<int64_t>(std::min(count, static_cast<float>(MOST_TILES_PER_CELL))) : 0;
}

uint32_t VertexColour(int colour, float alpha)
{
    const float scaled = alpha * 255.0f;
    const uint32_t byte = scaled < 0 ? 0u : (scaled > 255.0f ? 255u : static_cast<uint32_t>(scaled));
    return byte << 24 | (static_cast<uint32_t>(colour) & 0xFFFFFFu);
}

// Corner order: top-left, top-right, bottom-left, bottom-right. Triangles (tl, tr, bl), (bl, tr, br);
// mirrored on exactly one axis the order of each triangle is reversed, so the winding stays the same.
constexpr int QUAD_ORDER[6] = {0, 1, 2, 2, 1, 3};
constexpr int MIRRORED_QUAD_ORDER[6] = {2, 1, 0, 3, 1, 2};

const int* QuadOrder(float width, float height)
{
    return (width < 0) != (height < 0) ? MIRRORED_QUAD_ORDER : QUAD_ORDER;
}

// Places a point: unrotated it moves by (x, y) less the offset, else offset, turn, then (x, y).
struct Placement {
    float x, y, xOffset, yOffset;
    bool rotated;
    float m[16];

    Placement(float atX, float atY, float offsetX, float offsetY, float angle)
        : x(atX), y(atY), xOffset(offsetX), yOffset(offsetY), rotated(angle != 0)
    {
        if (rotated)
            Matrix_BuildRotationZ(m, angle);
    }

    void Place(float px, float py, float* outX, float* outY) const
    {
        px -= xOffset;
        py -= yOffset;
        if (!rotated) {
            *outX = px + x;
            *outY = py + y;
            return;
        }
        *outX = px * m[0] + py * m[4] + x;
        *outY = px * m[1] + py * m[5] + y;
    }
};

// One piece along an axis: destination [d0, d1) showing source [s0, s1) (s1 < s0 when mirrored).
struct Span {
    float d0, d1, s0, s1;
};

// The source [from, to) stretched over the destination [d0, d1), clipped to the stored part
// [cropFrom, cropTo) with the destination edges moved in proportion. False when nothing is left.
bool StretchSpan(float from, float to, float d0, float d1, float cropFrom, float cropTo, Span* out)
{
    const float start = std::max(from, cropFrom);
    const float end = std::min(to, cropTo);
    if (start >= end)
        return false;
    const float ratio = (d1 - d0) / (to - from);
    *out = {d0 + (start - from) * ratio, d1 - (to - end) * ratio, start, end};
    return true;
}

// The stored part of a tile of the source [from, to) laid at tileStart, mirrored or not, cut at
// destinationEnd with its source edge interpolated. False when nothing is left.
bool TileSpan(
    float from, float to, float cropFrom, float cropTo, float tileStart, float destinationEnd, bool mirror, Span* out)
{
    const float start = std::max(from, cropFrom);
    const float end = std::min(to, cropTo);
    if (start >= end)
        return false;
    Span span = mirror ? Span{tileStart + (to - end), tileStart + (to - start), end, start}
                       : Span{tileStart + (start - from), tileStart + (end - from), start, end};
    if (span.d0 >= destinationEnd)
        return false;
    if (span.d1 > destinationEnd) {
        span.s1 = span.s0 + (span.s1 - span.s0) * (destinationEnd - span.d0) / (span.d1 - span.d0);
        span.d1 = destinationEnd;
    }
    *out = span;
    return true;
}

}  // namespace

void CNineSliceData::Draw(float x, float y, float width, float height, float angle, int colour, float alpha, int frame,
    const CSprite* sprite, bool stretched)
{
    if (sprite == nullptr || sprite->type != SPRITE_TYPE_BITMAP || sprite->frameCount <= 0)
        return;
    frame %= sprite->frameCount;
    if (frame < 0)
        frame += sprite->frameCount;
    bool tiled = false;
    for (const int32_t mode : tileMode)
        tiled = tiled || mode != NINE_SLICE_STRETCH;
    if (!tiled) {
        DrawStretchedCells(x, y, width, height, angle, colour, alpha, frame, *sprite, stretched);
        return;
    }
    if (geometry.stale || geometry.width != width || geometry.height != height || geometry.frame != frame
        || geometry.spriteIndex != sprite->index)
        BuildGeometry(width, height, frame, *sprite);
    DrawCached(x, y, angle, colour, alpha, *sprite, stretched);
}

void CNineSliceData::DrawStretchedCells(float x, float y, float width, float height, float angle, int colour,
    float alpha, int frame, const CSprite& sprite, bool stretched)
{
    FramePage page;
    if (!AcquireFrame(sprite, frame, &page))
        return;
    const Axis columns = LayOut(sprite.width, left, right, width);
    const Axis rows = LayOut(sprite.height, top, bottom, height);
    const float sx = Sign(width), sy = Sign(height);
    // The grid trimmed to the stored part; the corners keep their size, the centre its scale.
    float xs[4], ys[4], dx[4], dy[4];
    const auto trim = [](const Axis& axis, float cropStart, float cropSize, float frameSize, float* out) {
        for (int i = 0; i < 4; ++i) {
            out[i] = cropStart > 0 ? std::max(axis.source[i], cropStart) : axis.source[i];
            if (cropStart + cropSize < frameSize)
                out[i] = std::min(out[i], cropStart + cropSize);
        }
    };
    trim(columns, page.cropX, page.cropWidth, static_cast<float>(sprite.width), xs);
    trim(rows, page.cropY, page.cropHeight, static_cast<float>(sprite.height), ys);
    const auto destination = [](const float* source, float scale, float sign, float* out) {
        out[0] = source[0];
        out[1] = source[1];
        out[2] = out[1] + (source[2] - source[1]) * scale;
        out[3] = out[2] + (source[3] - source[2]);
        for (int i = 0; i < 4; ++i)
            out[i] *= sign;
    };
    destination(xs, columns.scale, sx, dx);
    destination(ys, rows.scale, sy, dy);
    const float xOffset = stretched ? 0 : OriginOffset(width, sprite.width, sprite.xOrigin);
    const float yOffset = stretched ? 0 : OriginOffset(height, sprite.height, sprite.yOrigin);
    const Placement placement(x, y, xOffset, yOffset, angle);

    auto* vertices = static_cast<TexturedVertex*>(
        Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, page.page->object, VERTEX_FORMAT_TEXTURED, 54));
    if (vertices == nullptr)
        return;
    const uint32_t packed = VertexColour(colour, alpha);
    const int* order = QuadOrder(width, height);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            TexturedVertex corners[4];
            for (int corner = 0; corner < 4; ++corner) {
                const int i = column + (corner & 1);
                const int j = row + (corner >> 1);
                TexturedVertex& vertex = corners[corner];
                vertex = {page.U(xs[i]), page.V(ys[j]), packed, 0, 0, Draw_State().depth};
                placement.Place(dx[i], dy[j], &vertex.x, &vertex.y);
            }
            for (int k = 0; k < 6; ++k)
                *vertices++ = corners[order[k]];
        }
    }
}

void CNineSliceData::BuildGeometry(float width, float height, int frame, const CSprite& sprite)
{
    geometry.stale = false;
    geometry.positions.clear();
    geometry.coordinates.clear();
    geometry.width = width;
    geometry.height = height;
    geometry.spriteIndex = sprite.index;
    geometry.frame = frame;
    const float sx = Sign(width), sy = Sign(height);
    geometry.xOffset = OriginOffset(width, sprite.width, sprite.xOrigin);
    geometry.yOffset = OriginOffset(height, sprite.height, sprite.yOrigin);
    FramePage page;
    if (!AcquireFrame(sprite, frame, &page))
        return;
    const Axis columns = LayOut(sprite.width, left, right, width);
    const Axis rows = LayOut(sprite.height, top, bottom, height);
    const int32_t modes[9] = {NINE_SLICE_STRETCH, tileMode[1], NINE_SLICE_STRETCH, tileMode[0], tileMode[4],
        tileMode[2], NINE_SLICE_STRETCH, tileMode[3], NINE_SLICE_STRETCH};
    const int* order = QuadOrder(width, height);
    const auto addQuad = [&](const Span& across, const Span& down) {
        const float px[2] = {across.d0 * sx, across.d1 * sx};
        const float py[2] = {down.d0 * sy, down.d1 * sy};
        const float u[2] = {page.U(across.s0), page.U(across.s1)};
        const float v[2] = {page.V(down.s0), page.V(down.s1)};
        for (int k = 0; k < 6; ++k) {
            const int corner = order[k];
            geometry.AddVertex(px[corner & 1], py[corner >> 1], u[corner & 1], v[corner >> 1]);
        }
    };
    const float cropRight = page.cropX + page.cropWidth;
    const float cropBottom = page.cropY + page.cropHeight;
    for (int cell = 0; cell < 9; ++cell) {
        const int column = cell % 3, row = cell / 3;
        const float x0 = columns.source[column], x1 = columns.source[column + 1];
        const float y0 = rows.source[row], y1 = rows.source[row + 1];
        const float dx0 = columns.destination[column], dx1 = columns.destination[column + 1];
        const float dy0 = rows.destination[row], dy1 = rows.destination[row + 1];
        const int32_t mode = modes[cell];
        if (mode == NINE_SLICE_HIDE || x1 <= x0 || y1 <= y0 || x1 < page.cropX || y1 < page.cropY)
            continue;
        Span across, down;
        if (mode == NINE_SLICE_STRETCH) {
            if (StretchSpan(x0, x1, dx0, dx1, page.cropX, cropRight, &across)
                && StretchSpan(y0, y1, dy0, dy1, page.cropY, cropBottom, &down))
                addQuad(across, down);
            continue;
        }
        const float tileWidth = x1 - x0, tileHeight = y1 - y0;
        const bool oneTile = mode == NINE_SLICE_ONE_TILE;
        const int64_t tileColumns = oneTile ? 1 : TileCount(dx1 - dx0, tileWidth);
        int64_t tileRows = oneTile ? 1 : TileCount(dy1 - dy0, tileHeight);
        if (tileColumns * tileRows > MOST_TILES_PER_CELL)
            tileRows = MOST_TILES_PER_CELL / tileColumns;
        for (int64_t j = 0; j < tileRows; ++j) {
            const bool flipRow = mode == NINE_SLICE_MIRROR && (j & 1) != 0;
            if (!TileSpan(
                    y0, y1, page.cropY, cropBottom, dy0 + static_cast<float>(j) * tileHeight, dy1, flipRow, &down))
                continue;
            for (int64_t i = 0; i < tileColumns; ++i) {
                const bool flipColumn = mode == NINE_SLICE_MIRROR && (i & 1) != 0;
                if (TileSpan(x0, x1, page.cropX, cropRight, dx0 + static_cast<float>(i) * tileWidth, dx1, flipColumn,
                        &across))
                    addQuad(across, down);
            }
        }
    }
}

void CNineSliceData::DrawCached(
    float x, float y, float angle, int colour, float alpha, const CSprite& sprite, bool stretched)
{
    FramePage page;
    if (!AcquireFrame(sprite, geometry.frame, &page))
        return;
    const uint32_t packed = VertexColour(colour, alpha);
    const Placement placement(x, y, stretched ? 0 : geometry.xOffset, stretched ? 0 : geometry.yOffset, angle);
    const int count = geometry.Count();
    for (int first = 0; first < count;) {
        const int run = std::min(count - first, CACHED_TRIANGLES_PER_RUN * 3);
        auto* vertices = static_cast<TexturedVertex*>(
            Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, page.page->object, VERTEX_FORMAT_TEXTURED, run));
        if (vertices == nullptr)
            return;
        for (int i = first; i < first + run; ++i) {
            TexturedVertex& vertex = *vertices++;
            vertex = {geometry.coordinates[2 * i], geometry.coordinates[2 * i + 1], packed, 0, 0, Draw_State().depth};
            placement.Place(geometry.positions[2 * i], geometry.positions[2 * i + 1], &vertex.x, &vertex.y);
        }
        first += run;
    }
}

void NineSlice_Draw(const CSprite& sprite, float x, float y, float width, float height, float angle, int colour,
    float alpha, int frame, bool stretched)
{
    if (sprite.nineSlice != nullptr)
        sprite.nineSlice->Draw(x, y, width, height, angle, colour, alpha, frame, &sprite, stretched);
}
