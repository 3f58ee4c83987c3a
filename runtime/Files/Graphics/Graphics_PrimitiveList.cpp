/*
 * Gathers script vertices in one static list and hands them to the vertex batch as a single block.
 * A begin call empties the list and settles its kind and texture, the vertex functions all end in
 * Append, and the end call sends the list if it makes at least one primitive. Vertices added after
 * an end join the same list until the next begin. Path drawing leaves the list alone and writes
 * its own strip into the batch.
 */
#include "Files/Graphics/Graphics_PrimitiveList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Path/Path_Main.h"
#include "Files/Value/Error.h"

using namespace primitives;

namespace {

constexpr int NO_TEXTURE = -1;
constexpr int PATH_DRAW_MAX_VERTICES = 65536;
// What an illegal texture leaves as the list's texture: no texture of the table, so nothing is drawn.
constexpr int ILLEGAL_TEXTURE = INT32_MAX;

// Only the first count vertices belong to the current list; Begin resets the count and leaves the
// old vertices to be overwritten.
struct PrimitiveList {
    TexturedVertex vertices[PRIMITIVE_LIST_VERTICES] = {};
    int count = 0;
    int kind = 0;
    int texture = NO_TEXTURE;
    // A page entry given as the texture: vertex coordinates 0..1 span its rectangle on the page.
    const TPAGEntry* entry = nullptr;
    // The page's size in pixels, set together with entry and read only while entry is set.
    float pageWidth = 1, pageHeight = 1;
};
PrimitiveList s_list;

void Begin(int kind, int64_t texture)
{
    s_list.kind = kind;
    s_list.count = 0;
    // Cleared before the early returns below, or Append would go on rescaling coordinates to the
    // previous list's page entry.
    s_list.entry = nullptr;
    s_list.texture = NO_TEXTURE;
    if (texture == NO_TEXTURE)
        return;
    // The range is tested before the cast, which could otherwise cut a large handle down to the
    // number of some other texture. Texture numbers are tried first, handles after.
    if (texture >= 0 && texture <= INT32_MAX && GR_Texture_Get_Entry(static_cast<int>(texture)) != nullptr) {
        s_list.texture = static_cast<int>(texture);
        return;
    }
    const TPAGEntry* entry = GR_TPAGEntry_From_Handle(texture);
    const TextureEntry* page = entry != nullptr ? GR_Texture_Get_Entry(entry->texture) : nullptr;
    // Covers both a value that is no handle and an entry whose page is not in the texture table.
    if (page == nullptr) {
        s_list.texture = ILLEGAL_TEXTURE;
        Error_Raise("Illegal texture supplied.");
        return;
    }
    s_list.entry = entry;
    s_list.texture = entry->texture;
    // A texel's width is its share of the page, so the inverse is the page width: 1/1024 gives
    // 1024.
    s_list.pageWidth = 1 / page->texelWidth;
    s_list.pageHeight = 1 / page->texelHeight;
}

void Append(float x, float y, float u, float v, uint32_t colour)
{
    if (s_list.count >= PRIMITIVE_LIST_VERTICES)
        return;
    if (const TPAGEntry* entry = s_list.entry) {
        // From a share of the entry to a share of the page: u = 0.5 on an entry 64 wide at x = 128
        // of a 1024 page gives (32 + 128) / 1024 = 0.15625.
        u = (u * entry->targetWidth + entry->x) / s_list.pageWidth;
        v = (v * entry->targetHeight + entry->y) / s_list.pageHeight;
    }
    // Depth is taken per vertex, so a change of depth between two vertices shows in their z.
    s_list.vertices[s_list.count++] = {u, v, colour, x, y, Depth()};
}

// The primitives the list makes for its kind; 0 or less draws nothing.
int PrimitiveCount()
{
    // Seven vertices make 2 triangles as a list but 5 as a strip or fan.
    switch (s_list.kind) {
    case PRIMITIVE_POINT_LIST:
        return s_list.count;
    case PRIMITIVE_LINE_LIST:
        return s_list.count / 2;
    case PRIMITIVE_LINE_STRIP:
        return s_list.count - 1;
    case PRIMITIVE_TRIANGLE_LIST:
        return s_list.count / 3;
    case PRIMITIVE_TRIANGLE_STRIP:
    case PRIMITIVE_TRIANGLE_FAN:
        return s_list.count - 2;
    default:
        return 0;
    }
}

void End()
{
    // Strips and fans with too few vertices count below zero, hence the test for 0 or less.
    if (PrimitiveCount() <= 0)
        return;
    TextureObject* texture = nullptr;
    if (s_list.texture != NO_TEXTURE) {
        const TextureEntry* entry = GR_Texture_Acquire(s_list.texture, false, false, false, true);
        if (entry == nullptr)
            return;
        texture = entry->object;
    }
    // The whole list goes out, with vertices left over from an incomplete primitive. Without a
    // texture the pointer is still null here.
    void* block = Graphics::AllocVertices(s_list.kind, texture, VERTEX_FORMAT_TEXTURED, s_list.count);
    if (block != nullptr)
        std::memcpy(block, s_list.vertices, sizeof(TexturedVertex) * static_cast<size_t>(s_list.count));
}

uint32_t VertexColour(RValue* args, int at)
{
    // Clamped first so that the alpha stays within its byte; 0.5 gives 127, as the cast truncates.
    const float alpha = std::clamp(WZGF(args, at + 1), 0.0f, 1.0f);
    return (static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) << 24)
        | (static_cast<uint32_t>(WZGI32(args, at)) & 0xFFFFFFu);
}

}  // namespace

void F_Draw_Primitive_Begin(RValue&, CInstance*, CInstance*, int, RValue* args) { Begin(WZGI32(args, 0), NO_TEXTURE); }

void F_Draw_Primitive_Begin_Texture(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Read at 64 bits, because Begin needs the full value to tell a texture number from a handle.
    Begin(WZGI32(args, 0), args[1].ToInt64());
}

void F_Draw_Vertex(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Append(WZGF(args, 0), WZGF(args, 1), 0, 0, Draw_State().colour);
}

void F_Draw_Vertex_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The alpha comes from the argument after the colour, not from the draw alpha.
    Append(WZGF(args, 0), WZGF(args, 1), 0, 0, VertexColour(args, 2));
}

void F_Draw_Vertex_Texture(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Append(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), Draw_State().colour);
}

void F_Draw_Vertex_Texture_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Append(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), VertexColour(args, 4));
}

void F_Draw_Primitive_End(RValue&, CInstance*, CInstance*, int, RValue*) { End(); }

// draw_path (path, x, y, absolute): one line strip with a vertex every 4 pixels of the path's length,
// in the drawing colour. Relative, the path starts at (x, y); absolute, it is drawn where it lies.
void F_Draw_Path(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const CPath* path = Path_Get(WZGI32(args, 0));
    if (path == nullptr) {
        Error_Raise("Trying to drawn non-existing path.");
        return;
    }
    const double steps = std::nearbyint(static_cast<double>(path->GetLength()) * 0.25);
    // Written as a negation so that a NaN length returns too, before the cast to int.
    if (!(steps >= 1.0))
        return;
    // A path too long to draw at that spacing is drawn with fewer vertices.
    const int vertices
        = static_cast<int>(std::min(steps, double(PATH_DRAW_MAX_VERTICES))) + (path->GetClosed() ? 1 : 0);
    float offsetX = 0.0f, offsetY = 0.0f;
    if (!WZGB(args, 3)) {
        // Relative drawing moves the path by the distance from its own start: one starting at
        // (100, 50) and drawn at (5, 5) shifts by (-95, -45).
        const PathSample start = path->GetPosition(0.0f);
        offsetX = WZGF(args, 1) - start.x;
        offsetY = WZGF(args, 2) - start.y;
    }
    ColouredVertex* strip = Alloc<ColouredVertex>(PRIMITIVE_LINE_STRIP, vertices);
    if (strip == nullptr)
        return;
    const float z = Depth();
    const float spacing = static_cast<float>(std::min(steps, double(PATH_DRAW_MAX_VERTICES)));
    for (int k = 0; k < vertices; ++k) {
        // Positions are fractions of the path: with 10 steps vertex 3 samples 0.3, and the extra
        // vertex of a closed path samples 1, which closes the strip.
        const PathSample at = path->GetPosition(static_cast<float>(k) / spacing);
        strip[k] = {at.x + offsetX + OFFSET, at.y + offsetY + OFFSET, z, Draw_State().colour};
    }
}

void PrimitiveList_InitFunctions()
{
#define PRIMITIVE_LIST_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    PRIMITIVE_LIST_BUILTINS(PRIMITIVE_LIST_REGISTER_BUILTIN)
#undef PRIMITIVE_LIST_REGISTER_BUILTIN
}
