// The overlay's drawing: an orthographic projection over the back buffer, untextured quads for the bar
// and rectangles, textured quads for the debug font.

#include <cstdio>
#include <cstring>

#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"

namespace {

using primitives::ColouredVertex;
using primitives::TexturedVertex;

constexpr int FONT_STAGE = 0;
constexpr float FONT_WIDTH = 256.0f;
constexpr float FONT_HEIGHT = 128.0f;
constexpr int TAB = 64;

// There is one copy, so DebugOverlay_BeginDraw and DebugOverlay_EndDraw cannot be nested.
struct SavedDrawState {
    int depthTest = 0, cull = 0, fog = 0, lighting = 0;
    float view[16] = {};
    float projection[16] = {};
};

SavedDrawState s_saved;
TextureObject* s_fontTexture = nullptr;
const DebugGlyph* s_glyphs = nullptr;

// The code is unsigned so that bytes from 128 up reach the glyphs up to 136 instead of turning
// negative. Null means no font is set or the code is outside it.
const DebugGlyph* GlyphOf(unsigned char code)
{
    if (s_glyphs == nullptr || code < DEBUG_FONT_FIRST || code > DEBUG_FONT_LAST)
        return nullptr;
    return &s_glyphs[code - DEBUG_FONT_FIRST];
}

// Two triangles sharing a diagonal, in back-buffer pixels. When the batch gives no room the quad
// is dropped.
void Quad(float x0, float y0, float x1, float y1, float z, uint32_t colour)
{
    auto* vertices = static_cast<ColouredVertex*>(
        Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 6));
    if (vertices == nullptr)
        return;
    const ColouredVertex corners[6] = {{x0, y0, z, colour}, {x1, y0, z, colour}, {x1, y1, z, colour},
        {x1, y1, z, colour}, {x0, y1, z, colour}, {x0, y0, z, colour}};
    std::memcpy(vertices, corners, sizeof corners);
}

}  // namespace

void DebugOverlay_SetFont(TextureObject* texture, const DebugGlyph* glyphs)
{
    // Both pointers are kept as they are, so the texture and the glyph table must stay valid while
    // the overlay draws.
    s_fontTexture = texture;
    s_glyphs = glyphs;
}

void DebugOverlay_BeginDraw()
{
    RenderStateManager& states = g_RenderStateManager;
    states.PushState();
    // These values and the two matrices are read before anything changes, for DebugOverlay_EndDraw
    // to put back.
    s_saved.depthTest = states.GetRenderState(RS_ZTESTENABLE);
    s_saved.cull = states.GetRenderState(RS_CULLMODE);
    s_saved.fog = states.GetRenderState(RS_FOGENABLE);
    s_saved.lighting = states.GetRenderState(RS_LIGHTING);
    Graphics::GetMatrix(MATRIX_VIEW, s_saved.view);
    Graphics::GetMatrix(MATRIX_PROJECTION, s_saved.projection);

    const DisplayState& display = Display_State();
    const float width = static_cast<float>(display.backBufferWidth);
    const float height = static_cast<float>(display.backBufferHeight);
    float projection[16];
    // The negative height turns y downwards, so (0, 0) is the top left corner as in the window.
    Matrix_BuildOrtho(projection, width, -height, 1.0f, 32000.0f);
    float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Moves the origin from the centre to the corner, plus a small fraction of a unit: a width of
    // 640 gives -320.0015625. The tests avoid dividing by an empty buffer's size.
    view[12] = -width / 2.0f - (width > 0.0f ? 1.0f / width : 0.0f);
    view[13] = (height > 0.0f ? 1.0f / height : 0.0f) - height / 2.0f;
    // Puts the overlay's depths, 0 to 0.7, well inside the projection's range of 1 to 32000.
    view[14] = 16000.0f;
    const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Graphics::SetMatrices(world, view, projection);
    states.SetRenderState(RS_CULLMODE, 0);
    // With no depth test, later quads cover earlier ones whatever their z.
    states.SetRenderState(RS_ZTESTENABLE, 0);
    states.SetRenderState(RS_LIGHTING, 0);
    states.SetRenderState(RS_FOGENABLE, 0);
    states.SetRenderState(RS_BLENDENABLE, 1);
    Graphics::SetTexture(FONT_STAGE, s_fontTexture);
}

void DebugOverlay_EndDraw()
{
    // Comes first because the waiting vertices need the overlay's states and matrices; restoring
    // those earlier would draw them with the scene's.
    Graphics::FlushBatch();
    Graphics::SetTexture(FONT_STAGE, nullptr);
    RenderStateManager& states = g_RenderStateManager;
    states.SetRenderState(RS_CULLMODE, s_saved.cull);
    states.SetRenderState(RS_ZTESTENABLE, s_saved.depthTest);
    states.SetRenderState(RS_LIGHTING, s_saved.lighting);
    states.SetRenderState(RS_FOGENABLE, s_saved.fog);
    states.SetRenderState(RS_BLENDENABLE, 1);
    Graphics::SetMatrices(nullptr, s_saved.view, s_saved.projection);
    // Matches the push in DebugOverlay_BeginDraw, so every begin needs its end.
    states.PopState();
}

void DebugOverlay_DrawTimingBar(float width)
{
    const int64_t frameStart = DebugOverlay_FrameStart();
    for (int index = 0; index < DebugOverlay_MarkerCount(); ++index) {
        const DebugTimingMarker& marker = DebugOverlay_Marker(index);
        // Time since the frame opened, scaled to the bar: 16667 microseconds on a width of 640 end
        // at about x 160.
        const float x0 = static_cast<float>(marker.start - frameStart) / DEBUG_OVERLAY_BAR_SCALE * width;
        const float x1 = static_cast<float>(marker.end - frameStart) / DEBUG_OVERLAY_BAR_SCALE * width;
        Quad(x0, 10.0f, x1, 20.0f, 0.5f, marker.colour);
    }
    auto* lines = static_cast<ColouredVertex*>(
        Graphics::AllocVertices(PRIMITIVE_LINE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 10));
    if (lines == nullptr)
        return;
    // The ticks divide the bar in four, one sixtieth of a second each. Whole pixels are used, so a
    // width of 642 puts them at 0, 160, 320, 480 and 640.
    const int quarter = static_cast<int>(width) / 4;
    for (int tick = 0; tick < 5; ++tick) {
        const float x = static_cast<float>(tick * quarter);
        lines[tick * 2] = {x, 8.0f, 0.4f, 0xFFFFFFFFu};
        lines[tick * 2 + 1] = {x, 20.0f, 0.4f, 0xFFFFFFFFu};
    }
}

int DebugOverlay_TextWidth(const char* text, int max)
{
    int width = 0;
    // Counts unscaled glyph widths; tabs and codes outside the font add nothing, so text with tabs
    // can measure less than DebugOverlay_DrawText advances.
    for (int index = 0; index < max && text[index] != '\0'; ++index)
        if (const DebugGlyph* glyph = GlyphOf(static_cast<unsigned char>(text[index])))
            width += glyph->width;
    return width;
}

int DebugOverlay_DrawText(float x, float y, float xScale, float yScale, uint32_t colour, const char* text, int max)
{
    // The pen and the top are cut to whole pixels, so unscaled glyphs start on pixel boundaries.
    float pen = static_cast<float>(static_cast<int>(x));
    const float top = static_cast<float>(static_cast<int>(y));
    for (int index = 0; index < max && text[index] != '\0'; ++index) {
        const auto code = static_cast<unsigned char>(text[index]);
        if (code == '\t') {
            // Rounds up: 10 goes to 64, while 64 stays at 64. A second tab straight after the
            // first therefore moves nothing.
            pen = static_cast<float>((static_cast<int>(pen) + TAB - 1) / TAB * TAB);
            continue;
        }
        const DebugGlyph* glyph = GlyphOf(code);
        if (glyph == nullptr)
            continue;
        const float right = pen + glyph->width * xScale;
        // A space moves the pen without spending vertices.
        if (code != ' ') {
            auto* vertices = static_cast<TexturedVertex*>(
                Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, s_fontTexture, VERTEX_FORMAT_TEXTURED, 6));
            // Without room for the vertices the glyph is skipped but the pen still moves, so the
            // returned advance does not change.
            if (vertices != nullptr) {
                // Texel positions as fractions of the sheet: glyph x 64 gives u 0.25.
                const float u0 = glyph->x / FONT_WIDTH, v0 = glyph->y / FONT_HEIGHT;
                const float u1 = (glyph->x + glyph->width) / FONT_WIDTH, v1 = (glyph->y + glyph->height) / FONT_HEIGHT;
                const float bottom = top + glyph->height * yScale;
                const TexturedVertex corners[6] = {{u0, v0, colour, pen, top, 0.7f}, {u1, v0, colour, right, top, 0.7f},
                    {u1, v1, colour, right, bottom, 0.7f}, {u1, v1, colour, right, bottom, 0.7f},
                    {u0, v1, colour, pen, bottom, 0.7f}, {u0, v0, colour, pen, top, 0.7f}};
                std::memcpy(vertices, corners, sizeof corners);
            }
        }
        pen = right;
    }
    return static_cast<int>(pen - x);
}

int DebugOverlay_PrintOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* text)
{
    constexpr int ALL = 1 << 30;
    // The four outline passes come before the text so that it lies over them; each visible
    // character costs five quads.
    for (const float dy : {-1.0f, 1.0f})
        for (const float dx : {-1.0f, 1.0f})
            DebugOverlay_DrawText(x + dx, y + dy, 1.0f, 1.0f, outline, text, ALL);
    // The 2 stands for the outline's pixel on the left and on the right.
    return DebugOverlay_DrawText(x, y, 1.0f, 1.0f, colour, text, ALL) + 2;
}

void DebugOverlay_DrawRect(float x, float y, float width, float height, uint32_t colour)
{
    // Turns a corner and a size into the two corners that Quad takes.
    Quad(x, y, x + width, y + height, 0.0f, colour);
}
