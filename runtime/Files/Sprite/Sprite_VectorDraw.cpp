// Drawing a vector sprite's frame: the display list walked in order with clip masks counted in the
// stencil buffer, each shape's meshes transformed by the object's matrix and the sprite's (origin,
// scale in pixels per twentieth, angle, position), filled solid, from a gradient ramp or from a
// bitmap, with anti-aliasing fringes when they are on and the data has them, then its strokes.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Vector.h"

namespace {

using primitives::TexturedVertex;

// The comparisons and operations by which masks are counted in the stencil: a mask's pixels step
// the count up or down under an always-passing test, and content passes where the count equals the
// number of active masks.
constexpr int COMPARE_EQUAL = 3;
constexpr int COMPARE_ALWAYS = 8;
constexpr int STENCIL_KEEP = 1;
constexpr int STENCIL_INCREMENT = 7;
constexpr int STENCIL_DECREMENT = 8;
constexpr int ADDRESS_WRAP = 0;
constexpr int ADDRESS_CLAMP = 1;
// Rounded down to a multiple of three so that splitting a long mesh never cuts a triangle in two;
// a limit of 100 would give runs of 99.
constexpr int TRIANGLE_RUN = BATCH_VERTEX_LIMIT / 3 * 3;
// Gradient coordinates span -16384..16384 twentieths across the ramp.
constexpr float GRADIENT_SPAN = 32768.0f;
constexpr float IDENTITY[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Row-vector form: the translation sits in m[12] and m[13], so in a product the left matrix is
// applied first.
void Apply(const float m[16], float x, float y, float* outX, float* outY)
{
    *outX = x * m[0] + y * m[4] + m[12];
    *outY = x * m[1] + y * m[5] + m[13];
}

int ClampByte(int value) { return std::clamp(value, 0, 255); }

// A style colour under the draw colour's channels, then the object's colour transform.
uint32_t Transformed(uint32_t colour, const int draw[4], const VectorDisplayObject& object)
{
    // Works byte by byte. A channel of 255 under a draw value of 128 gives 255 * 128 >> 8 = 127; a
    // multiplier of 256 leaves that as it is, 128 halves it to 63, and the addend follows.
    // Multipliers and addends are signed and may leave the byte range, so the sum is clamped
    // before it is packed; otherwise it would spill into the neighbouring channels.
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const int channel = static_cast<int>(((colour >> (8 * k)) & 0xFFu) * static_cast<uint32_t>(draw[k]) >> 8);
        out |= static_cast<uint32_t>(ClampByte((channel * object.multiply[k] >> 8) + object.add[k])) << (8 * k);
    }
    return out;
}

// Where a fill's texture coordinates come from; no texture object draws in white.
struct FillTexture {
    TextureObject* object = nullptr;
    const float* uv = nullptr;  // null: coordinates unused
    // Applied in this order: the style's matrix, scale and offset, then the page size and start.
    // Each kind of fill sets just the steps it needs, and the defaults leave the page step without
    // effect.
    float uScale = 0, vScale = 0, uOffset = 0, vOffset = 0;
    float uPage = 1, vPage = 1, uStart = 0, vStart = 0;  // a part of a page: start + coordinate x size
    int address = ADDRESS_CLAMP;

    void At(float x, float y, float* u, float* v) const
    {
        // Strokes, and solids with no page to sample, end here; their vertices still need
        // coordinates, so they get 0, 0.
        if (uv == nullptr) {
            *u = *v = 0;
            return;
        }
        float tx, ty;
        Apply(uv, x, y, &tx, &ty);
        *u = uStart + (tx * uScale + uOffset) * uPage;
        *v = vStart + (ty * vScale + vOffset) * vPage;
    }
};

class VectorRenderer : public VectorListDrawer {
public:
    VectorRenderer(const CSprite& sprite, const float matrix[16], int colour, float alpha)
        : m_sprite(sprite), m_data(*sprite.vector), m_antialias(Draw_State().vectorAntialias)
    {
        // The matrix is copied, while sprite and data are held by reference and must outlive the
        // renderer.
        std::copy(matrix, matrix + 16, m_matrix);
        const float scaled = alpha * 255.0f;
        // The fraction is cut off, so an alpha of 0.5 becomes 127; values outside 0 to 1 end at 0
        // or 255.
        const int alphaByte = scaled < 0 ? 0 : (scaled > 255 ? 255 : static_cast<int>(scaled));
        for (int k = 0; k < 3; ++k)
            m_draw[k] = m_outer[k] = (colour >> (8 * k)) & 0xFF;
        m_draw[3] = alphaByte;
        // The outer fringe colour has the draw colour's channels but alpha 0, so an edge fades out
        // from the shape's colour and not towards black.
        m_outer[3] = 0;
        // Read before any mask is drawn, since masks switch both writes off; Reference puts these
        // values back for the content that follows.
        m_colourWrite = g_RenderStateManager.GetRenderState(RS_COLORWRITEENABLE);
        m_depthWrite = g_RenderStateManager.GetRenderState(RS_ZWRITEENABLE);
    }

    void BeginMask(const VectorDisplayObject& object, int level) override
    {
        // The mask adds one to the stencil under each pixel it draws, with colour and depth writes
        // off so that nothing of it shows. With two masks active, a pixel under both has gone from
        // 0 to 2 and a pixel under one holds 1, so a reference of 2 selects the overlap.
        SetStencil(true, COMPARE_ALWAYS, STENCIL_INCREMENT, 0, 0);
        DrawShape(object, false);
        Reference(level);
    }
    void EndMask(const VectorDisplayObject& object, int level) override
    {
        // Drawing the same triangles again takes away what BeginMask added. Both calls leave out
        // the fringes, so they cover the same pixels; a difference would leave counts behind for
        // later objects.
        SetStencil(true, COMPARE_ALWAYS, STENCIL_DECREMENT, 0, 0);
        DrawShape(object, false);
        Reference(level);
    }
    void DrawObject(const VectorDisplayObject& object, bool masked) override
    {
        // With no mask active there is nothing to compare with, and the test is turned off. Under
        // a mask the states are those the last Reference call set.
        if (!masked)
            g_RenderStateManager.SetRenderState(RS_STENCILENABLE, 0);
        DrawShape(object, m_antialias);
    }

private:
    static void SetStencil(bool enabled, int compare, int pass, int colourWrite, int depthWrite)
    {
        g_RenderStateManager.SetRenderState(RS_STENCILENABLE, enabled ? 1 : 0);
        g_RenderStateManager.SetRenderState(RS_STENCILFUNC, compare);
        g_RenderStateManager.SetRenderState(RS_STENCILPASS, pass);
        g_RenderStateManager.SetRenderState(RS_COLORWRITEENABLE, colourWrite);
        g_RenderStateManager.SetRenderState(RS_ZWRITEENABLE, depthWrite);
    }
    // The mask level becomes the reference; what follows draws where the stencil equals it.
    void Reference(int level) const
    {
        g_RenderStateManager.SetRenderState(RS_STENCILREF, level);
        SetStencil(true, COMPARE_EQUAL, STENCIL_KEEP, m_colourWrite, m_depthWrite);
    }

    // Half a twentieth's extent on the target in pixels, from the shape matrix and the whole transform.
    float FringeScale(const float shape[16]) const
    {
        float wvp[16];
        Graphics::GetMatrix(MATRIX_WVP, wvp);
        float full[16];
        // The shape matrix already holds the scale from twentieths to pixels, so the points below
        // are the shape's origin and one twentieth along each axis.
        Matrix_Multiply(full, shape, wvp);
        const int* viewport = Graphics_ViewState().viewport;
        float px[3], py[3];
        const float points[3][2] = {{0, 0}, {1, 0}, {0, 1}};
        for (int i = 0; i < 3; ++i) {
            const float x = points[i][0], y = points[i][1];
            const float w = x * full[3] + y * full[7] + full[15];
            // A zero w would divide by zero; the point is then taken undivided.
            const float divide = w != 0 ? w : 1.0f;
            px[i] = (x * full[0] + y * full[4] + full[12]) / divide * static_cast<float>(viewport[2]);
            py[i] = (x * full[1] + y * full[5] + full[13]) / divide * static_cast<float>(viewport[3]);
        }
        const float a = std::hypot(px[1] - px[0], py[1] - py[0]);
        const float b = std::hypot(px[2] - px[0], py[2] - py[0]);
        // Clip space is two units across the viewport, so half of the scaled distance is in
        // pixels. The longer axis counts, which keeps the fringe from growing too wide under
        // uneven scaling.
        const float p = 0.5f * std::max(a, b);
        const float level = Draw_State().vectorAntialiasLevel;
        // Gives the number of twentieths that cover `level` pixels. At one pixel per pixel a
        // twentieth covers 0.05, so a level of 1 gives 20, and an offset of length 1 moves a point
        // by one pixel. A shape scaled to nothing keeps the plain level.
        return p != 0 ? level / p : level;
    }

    // False when the fill cannot be drawn (no texture); `stop` when the rest of the subshape must be
    // left out (a page that cannot be had).
    bool Texture(const VectorFillStyle& style, FillTexture* out, bool* stop) const
    {
        *stop = false;
        if (style.kind == VECTOR_FILL_SOLID) {
            // A game shader samples its texture: solids then read one texel of the first frame's page,
            // the top-left of its entry.
            const TPAGEntry* first = GR_Shader_Active() >= 0 ? Entry(0) : nullptr;
            const TextureEntry* page
                = first != nullptr ? GR_Texture_Acquire(first->texture, false, false, false, true) : nullptr;
            if (page != nullptr && page->object != nullptr) {
                out->object = page->object;
                out->uv = IDENTITY;
                // A zero scale makes the vertex position drop out, so all vertices read the one
                // point at uStart, vStart.
                out->uScale = out->vScale = 0;
                out->uStart = first->x * page->texelWidth;
                out->vStart = first->y * page->texelHeight;
            }
            // A solid can be drawn even when no page was found: the object stays null and the
            // vertex colour does the work.
            return true;
        }
        if (style.kind == VECTOR_FILL_GRADIENT) {
            out->uv = style.uv;
            // Moves -16384..16384 to 0..1: the left end gives -0.5 + 0.5 = 0, the middle 0.5 and
            // the right end 1.
            out->uScale = out->vScale = 1.0f / GRADIENT_SPAN;
            out->uOffset = out->vOffset = 0.5f;
            if (style.rampEntry < 0) {
                const TextureEntry* ramp = GR_Texture_Acquire(style.rampTexture, false, false, false, true);
                if (ramp == nullptr || ramp->object == nullptr)
                    return false;
                out->object = ramp->object;
                out->uPage = static_cast<float>(ramp->width) * ramp->texelWidth;
                out->vPage = static_cast<float>(ramp->height) * ramp->texelHeight;
                return true;
            }
            const TPAGEntry* entry = Entry(style.rampEntry);
            const TextureEntry* page
                = entry != nullptr ? GR_Texture_Acquire(entry->texture, false, false, false, true) : nullptr;
            if (page == nullptr || page->object == nullptr) {
                *stop = true;
                return false;
            }
            out->object = page->object;
            out->uStart = entry->x * page->texelWidth;
            out->vStart = entry->y * page->texelHeight;
            // One less than the size, so that coordinate 1 falls on the entry's last pixel and not
            // on the one after it: an entry 256 wide at x = 10 is read from 10 to 265.
            out->uPage = static_cast<float>(entry->width - 1) * page->texelWidth;
            out->vPage = static_cast<float>(entry->height - 1) * page->texelHeight;
            return true;
        }
        if (style.kind != VECTOR_FILL_BITMAP || style.bitmapItem < 0
            || static_cast<size_t>(style.bitmapItem) >= m_data.items.size())
            return false;
        const VectorItem& bitmap = m_data.items[static_cast<size_t>(style.bitmapItem)];
        out->uv = style.uv;
        out->address = bitmap.bitmapKind == 0 || bitmap.bitmapKind == 2 ? ADDRESS_WRAP : ADDRESS_CLAMP;
        if (bitmap.pageEntry < 0) {
            const TextureEntry* own = GR_Texture_Acquire(bitmap.texture, false, false, false, true);
            if (own == nullptr || own->object == nullptr || bitmap.width <= 0 || bitmap.height <= 0)
                return false;
            out->object = own->object;
            // The style's matrix gives image pixels; they become a share of the image here and a
            // share of the texture through uPage.
            out->uScale = 1.0f / static_cast<float>(bitmap.width);
            out->vScale = 1.0f / static_cast<float>(bitmap.height);
            out->uPage = static_cast<float>(bitmap.width) * own->texelWidth;
            out->vPage = static_cast<float>(bitmap.height) * own->texelHeight;
            return true;
        }
        const TPAGEntry* entry = Entry(bitmap.pageEntry);
        const TextureEntry* page
            = entry != nullptr ? GR_Texture_Acquire(entry->texture, false, false, false, true) : nullptr;
        // The order of the tests matters: a missing entry leaves the page null, so the entry is
        // not read in that case. The bounding sizes are divisors just below.
        if (page == nullptr || page->object == nullptr || entry->boundingWidth == 0 || entry->boundingHeight == 0) {
            *stop = true;
            return false;
        }
        out->object = page->object;
        // Image pixels are scaled to the size stored on the page, moved to the entry's place and
        // turned into page coordinates last. For an image 32 wide stored 16 wide at x = 40, pixel
        // 10 becomes 5, then 45, then 45 texel widths.
        out->uScale = static_cast<float>(entry->width) / entry->boundingWidth;
        out->vScale = static_cast<float>(entry->height) / entry->boundingHeight;
        out->uOffset = entry->x;
        out->vOffset = entry->y;
        out->uPage = page->texelWidth;
        out->vPage = page->texelHeight;
        return true;
    }

    const TPAGEntry* Entry(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_sprite.entries.size()
            ? m_sprite.entries[static_cast<size_t>(index)]
            : nullptr;
    }

    // One mesh: fringe quads first (inner points in the colour, outer ones pushed out by their offsets
    // in the fringe colour), then the triangles. Indexes outside the points draw nothing.
    void Mesh(const std::vector<float>& points, const std::vector<uint16_t>& triangles,
        const std::vector<uint16_t>& fringeEdges, const std::vector<float>& fringeOffsets, bool fringes,
        uint32_t colour, uint32_t outerColour, const FillTexture& texture)
    {
        const size_t count = points.size() / 2;
        m_vertices.clear();
        // Adds one point. An outer point is pushed out in shape space before both the texture
        // lookup and the transform, so the fill's texture carries on into the fringe and the
        // offset turns with the shape.
        const auto put = [&](size_t i, bool outer) {
            float x = points[2 * i], y = points[2 * i + 1];
            if (outer) {
                x += fringeOffsets[2 * i] * m_fringeScale;
                y += fringeOffsets[2 * i + 1] * m_fringeScale;
            }
            TexturedVertex vertex{0, 0, outer ? outerColour : colour, 0, 0, Draw_State().depth};
            texture.At(x, y, &vertex.u, &vertex.v);
            Apply(m_shape, x, y, &vertex.x, &vertex.y);
            m_vertices.push_back(vertex);
        };
        // Each point needs an offset pair of its own. With fewer pairs than points the fringe is
        // left out and the triangles are still drawn.
        if (fringes && fringeOffsets.size() / 2 >= count) {
            for (size_t e = 0; e + 1 < fringeEdges.size(); e += 2) {
                const size_t i = fringeEdges[e], j = fringeEdges[e + 1];
                if (i >= count || j >= count)
                    continue;
                // Two triangles make the strip along one edge, from the inner points i and j to
                // their pushed-out copies; the alpha falls across it.
                put(i, false), put(j, false), put(i, true);
                put(i, true), put(j, false), put(j, true);
            }
        }
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            if (triangles[t] >= count || triangles[t + 1] >= count || triangles[t + 2] >= count)
                continue;
            for (size_t k = 0; k < 3; ++k)
                put(triangles[t + k], false);
        }
        g_RenderStateManager.SetSamplerState(0, SS_ADDRESSU, texture.address);
        g_RenderStateManager.SetSamplerState(0, SS_ADDRESSV, texture.address);
        for (size_t first = 0; first < m_vertices.size(); first += TRIANGLE_RUN) {
            const int run = static_cast<int>(std::min<size_t>(TRIANGLE_RUN, m_vertices.size() - first));
            auto* out = static_cast<TexturedVertex*>(
                Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, texture.object, VERTEX_FORMAT_TEXTURED, run));
            // No room in the batch: the rest of this mesh is dropped, and runs already copied
            // stay.
            if (out == nullptr)
                return;
            std::copy_n(m_vertices.begin() + static_cast<std::ptrdiff_t>(first), run, out);
        }
    }

    void DrawShape(const VectorDisplayObject& object, bool antialias)
    {
        if (object.present == 0 || object.item < 0 || static_cast<size_t>(object.item) >= m_data.items.size())
            return;
        const VectorItem& item = m_data.items[static_cast<size_t>(object.item)];
        // A bitmap item placed directly draws nothing; bitmaps appear only as the fill of a shape.
        if (item.type != VECTOR_ITEM_SHAPE)
            return;
        // The object's own matrix comes first, then the sprite's. Both this and the fringe scale
        // are set per object and read by Mesh, so they must be in place before a part is drawn.
        Matrix_Multiply(m_shape, object.matrix, m_matrix);
        m_fringeScale = antialias ? FringeScale(m_shape) : 0.0f;
        for (const VectorSubshape& subshape : item.subshapes) {
            for (const VectorMeshPart& part : subshape.parts) {
                // Ends only this subshape; the next one is still tried.
                if (!DrawPart(subshape, part, object, antialias))
                    break;
            }
        }
    }

    // False when the rest of the subshape is left out.
    bool DrawPart(
        const VectorSubshape& subshape, const VectorMeshPart& part, const VectorDisplayObject& object, bool antialias)
    {
        const bool fills = part.fillStyle >= 0 && static_cast<size_t>(part.fillStyle) < subshape.fillStyles.size()
            && !part.fillTriangles.empty();
        if (fills) {
            // An oversized part is skipped with its stroke, but the true result lets the following
            // parts go on. Indexes are 16 bits wide, so they could not reach points past this
            // number anyway.
            if (part.fillVertices.size() / 2 > VECTOR_MOST_PART_VERTICES) {
                DebugConsole->Output("SWF subshape has too many verts!!\n");
                return true;
            }
            const bool fringes = antialias && !part.fillFringeOffsets.empty();
            if (fringes && part.fillFringeOffsets.size() / 2 > VECTOR_MOST_PART_VERTICES) {
                DebugConsole->Output("SWF subshape has too many aa verts!!\n");
                return true;
            }
            const VectorFillStyle& style = subshape.fillStyles[static_cast<size_t>(part.fillStyle)];
            FillTexture texture;
            bool stop = false;
            // Three outcomes: the fill is drawn; its texture is missing and only the fill is left
            // out, with the stroke below still drawn; or a page is missing and the subshape ends
            // here.
            if (Texture(style, &texture, &stop)) {
                // Gradients and bitmaps take their colour from the texture, so they start from
                // opaque white and are tinted only by the draw colour and the object's transform.
                const uint32_t base = style.kind == VECTOR_FILL_SOLID ? style.colour : 0xFFFFFFFFu;
                Mesh(part.fillVertices, part.fillTriangles, part.fillFringeEdges, part.fillFringeOffsets, fringes,
                    Transformed(base, m_draw, object), Transformed(base, m_outer, object), texture);
            } else if (stop) {
                return false;
            }
        }
        if (part.lineStyle >= 0 && static_cast<size_t>(part.lineStyle) < subshape.lineStyles.size()
            && !part.strokeTriangles.empty()) {
            const uint32_t line = subshape.lineStyles[static_cast<size_t>(part.lineStyle)];
            Mesh(part.strokeVertices, part.strokeTriangles, part.strokeFringeEdges, part.strokeFringeOffsets,
                antialias && !part.strokeFringeOffsets.empty(), Transformed(line, m_draw, object),
                Transformed(line, m_outer, object), FillTexture{});
        }
        return true;
    }

    const CSprite& m_sprite;
    const VectorData& m_data;
    bool m_antialias;
    float m_matrix[16];
    float m_shape[16] = {};
    float m_fringeScale = 0;
    int m_draw[4] = {};
    int m_outer[4] = {};
    int m_colourWrite, m_depthWrite;
    // Scratch space for Mesh, emptied for each mesh but kept between them so that its memory is
    // used again.
    std::vector<TexturedVertex> m_vertices;
};

// Saves the states a vector draw changes and puts them back on every exit.
class SavedStates {
public:
    SavedStates()
    {
        for (int i = 0; i < STATE_COUNT; ++i)
            m_render[i] = g_RenderStateManager.GetRenderState(RENDER[i]);
        m_addressU = g_RenderStateManager.GetSamplerState(0, SS_ADDRESSU);
        m_addressV = g_RenderStateManager.GetSamplerState(0, SS_ADDRESSV);
    }
    ~SavedStates()
    {
        for (int i = 0; i < STATE_COUNT; ++i)
            g_RenderStateManager.SetRenderState(RENDER[i], m_render[i]);
        g_RenderStateManager.SetSamplerState(0, SS_ADDRESSU, m_addressU);
        g_RenderStateManager.SetSamplerState(0, SS_ADDRESSV, m_addressV);
    }
    // A copy would put the states back a second time, at a moment of its own.
    SavedStates(const SavedStates&) = delete;
    SavedStates& operator=(const SavedStates&) = delete;

private:
    static constexpr int STATE_COUNT = 6;
    static constexpr int RENDER[STATE_COUNT]
        = {RS_STENCILREF, RS_STENCILENABLE, RS_STENCILFUNC, RS_STENCILPASS, RS_COLORWRITEENABLE, RS_ZWRITEENABLE};
    int m_render[STATE_COUNT];
    int m_addressU, m_addressV;
};

}  // namespace

// The level is the number of active masks, raised before BeginMask and lowered before EndMask, so
// the drawer is told the count that holds afterwards. With a mask at depth 1 and clip depth 3, an
// object at depth 3 is still masked; one at depth 4 first ends the mask at level 0 and is then
// drawn unmasked.
void Vector_WalkDisplayList(const VectorFrame& frame, VectorListDrawer& drawer)
{
    std::vector<const VectorDisplayObject*> active;
    int level = 0;
    for (const VectorDisplayObject& object : frame.objects) {
        for (auto mask = active.begin(); mask != active.end();) {
            if ((*mask)->clipDepth < object.depth) {
                drawer.EndMask(**mask, --level);
                // Any mask in the list may end, not just the newest; this works because the
                // stencil holds a count and not an order.
                mask = active.erase(mask);
            } else {
                ++mask;
            }
        }
        if (object.clipDepth > 0) {
            active.push_back(&object);
            drawer.BeginMask(object, ++level);
        } else {
            drawer.DrawObject(object, !active.empty());
        }
    }
    // Masks that reach past the last object are undone too, so the stencil counts return to where
    // they began.
    for (const VectorDisplayObject* mask : active)
        drawer.EndMask(*mask, --level);
}

void CSprite::DrawVector(int frame, float originX, float originY, float x, float y, float xscale, float yscale,
    float angle, int colour, float alpha) const
{
    if (vector == nullptr || vector->items.empty() || !vector->hasTimeline || vector->frames.empty())
        return;
    // Made before the renderer touches any state and destroyed after it, so the caller's states
    // come back when the function ends.
    const SavedStates saved;
    const int count = static_cast<int>(vector->frames.size());
    // The remainder keeps the sign of the frame, so negatives are lifted by one round: of 5
    // frames, 7 gives 2 and -1 gives 4.
    frame %= count;
    if (frame < 0)
        frame += count;
    // Origin in twentieths, then the scale to pixels, the angle and the position.
    float matrix[16], step[16];
    Matrix_Identity(matrix);
    // An origin of 8 pixels is 160 twentieths. Moving it to zero first makes scale and angle work
    // about the origin, which then lands on x, y.
    matrix[12] = -originX / VECTOR_UNIT;
    matrix[13] = -originY / VECTOR_UNIT;
    Matrix_Identity(step);
    step[0] = xscale * VECTOR_UNIT;
    step[5] = yscale * VECTOR_UNIT;
    Matrix_Multiply(matrix, matrix, step);
    Matrix_BuildRotationZ(step, angle);
    Matrix_Multiply(matrix, matrix, step);
    Matrix_Identity(step);
    step[12] = x;
    step[13] = y;
    Matrix_Multiply(matrix, matrix, step);
    VectorRenderer renderer(*this, matrix, colour, alpha);
    Vector_WalkDisplayList(vector->frames[static_cast<size_t>(frame)], renderer);
}

void CSprite::DrawVectorTiled(int frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
    float areaLeft, float areaTop, float areaWidth, float areaHeight, int colour, float alpha) const
{
    if (xscale == 0 || yscale == 0)
        return;
    struct Axis {
        float start;
        int64_t count;
        float step;
    };
    const auto axis
        = [](bool tiled, float position, float origin, float scale, int32_t size, float areaStart, float areaSize) {
              // One axis at a time. The offset is the distance from the tile's near edge to its
              // origin; a negative scale flips the tile to the other side of the origin, which
              // adds a whole tile.
              const float tile = std::fabs(scale) * static_cast<float>(size);
              float offset = origin * scale;
              if (scale < 0)
                  offset += tile;
              // An untiled axis draws once at the given position. A size of 0 goes the same way,
              // as it would be a zero divisor below.
              if (!tiled || !(tile > 0))
                  return Axis{position, 1, 0};
              // Finds where a tile edge falls relative to the area's start and brings it into the
              // range above -tile up to 0, so the first tile begins at or before the area.
              float wrapped = std::fmod(position - areaStart - offset, tile);
              if (wrapped < 0)
                  wrapped += tile;
              if (wrapped > 0)
                  wrapped -= tile;
              // The extra tile makes up for the part of the first one lying before the area. With
              // tile 32, origin 8, position 50 and an area from 0 to 100, the edge wraps to -22,
              // drawing starts at -14, and five tiles have edges at -22, 10, 42, 74 and 106. The
              // clamp bounds the work when tiles are tiny and is done before the conversion to an
              // integer.
              const double tiles = std::ceil(areaSize / tile) + 1;
              return Axis{offset + areaStart + wrapped, static_cast<int64_t>(std::clamp(tiles, 1.0, 65536.0)), tile};
          };
    const Axis across = axis(htiled, x, static_cast<float>(xOrigin), xscale, width, areaLeft, areaWidth);
    const Axis down = axis(vtiled, y, static_cast<float>(yOrigin), yscale, height, areaTop, areaHeight);
    for (int64_t j = 0; j < down.count; ++j)
        for (int64_t i = 0; i < across.count; ++i)
            DrawVector(frame, static_cast<float>(xOrigin), static_cast<float>(yOrigin),
                across.start + static_cast<float>(i) * across.step, down.start + static_cast<float>(j) * down.step,
                xscale, yscale, 0, colour, alpha);
}
