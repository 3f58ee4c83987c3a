/*
 * Draws one text key in local coordinates, with the top left of the frame at (0, 0), relying on
 * the world matrix the caller has set. The entry function swaps the key's font, colour and alpha
 * into the global drawing state, lays the text out, and then either draws it directly or hands it
 * to the stencil path. That path works in three passes over the same rectangle, and flushes the
 * batch after each so that its vertices are drawn under that pass's render states.
 */
#include "Files/Draw/Draw_SequenceText.h"

#include <array>

#include "Files/Draw/Draw_Events.h"
#include "Files/Font/Text.h"
#include "Files/Font/Text_Box.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Sequence/Sequence.h"

namespace {

// Bits of the node's parameterMask; while a bit is clear, the node's value for it is not read.
constexpr int32_t SET_FRAME_SIZE = 1 << 20;
constexpr int32_t SET_CHARACTER_SPACING = 1 << 21;
constexpr int32_t SET_LINE_SPACING = 1 << 22;
constexpr int32_t SET_PARAGRAPH_SPACING = 1 << 23;

// The stencil test puts the reference on the left, the alpha test the pixel's alpha: greater with
// reference 1 passes a stencil of 0, while greater with reference 0 passes an alpha above 0.
constexpr int COMPARE_EQUAL = 3, COMPARE_LESS_EQUAL = 4, COMPARE_GREATER = 5;
constexpr int STENCIL_ZERO = 2, STENCIL_REPLACE = 3, STENCIL_INCREMENT = 7;

// The render states a clip changes, in the order they are put back.
constexpr std::array<int, 9> CLIP_STATES = {RS_STENCILREF, RS_STENCILENABLE, RS_STENCILFUNC, RS_STENCILPASS,
    RS_COLORWRITEENABLE, RS_ZWRITEENABLE, RS_ALPHATESTENABLE, RS_ALPHAREF, RS_ALPHAFUNC};

// The frame's rectangle from (0, 0) to (width + 1, height + 1), untextured, at the current depth.
void DrawFrameRectangle(float width, float height)
{
    constexpr int TRIANGLE_STRIP = 5;
    const auto depth = static_cast<float>(Draw_GetCurrentDepth());
    if (auto* vertices = primitives::Alloc<primitives::ColouredVertex>(TRIANGLE_STRIP, 4)) {
        // Strip order, left to right and then down, so the two triangles share the diagonal and
        // fill the rectangle.
        const float corners[4][2] = {{0, 0}, {width + 1, 0}, {0, height + 1}, {width + 1, height + 1}};
        for (int i = 0; i < 4; ++i)
            vertices[i] = {corners[i][0], corners[i][1], depth, 0xFFFFFFFFu};
    }
    Graphics::FlushBatch();
}

// Transparent pixels leave the stencil alone while the rectangles are drawn, when alpha testing was
// off; with it on the script's test stands.
void TestAlphaForRectangle(bool alphaTestWasOff)
{
    if (!alphaTestWasOff)
        return;
    g_RenderStateManager.SetRenderState(RS_ALPHATESTENABLE, 1);
    g_RenderStateManager.SetRenderState(RS_ALPHAREF, 0);
    g_RenderStateManager.SetRenderState(RS_ALPHAFUNC, COMPARE_GREATER);
}

// The lines cut to the frame: the frame marks the stencil, the lines draw where it is marked, and the
// frame clears it again.
void DrawClipped(const CFontKR& font, const TextBox& box, float width, float height, float charSpacing)
{
    RenderStateManager& states = g_RenderStateManager;
    std::array<int, CLIP_STATES.size()> saved{};
    for (size_t i = 0; i < CLIP_STATES.size(); ++i)
        saved[i] = states.GetRenderState(CLIP_STATES[i]);
    // The numeric indices into saved follow the order of CLIP_STATES: 4 and 5 are the colour and
    // depth writes, 6 to 8 the alpha test. Reordering that array means changing them too.
    const bool alphaTestWasOff = saved[6] == 0;
    const auto set = [&](int state, int value) { states.SetRenderState(state, value); };

    set(RS_STENCILENABLE, 1);
    set(RS_STENCILREF, 1);
    set(RS_STENCILFUNC, COMPARE_GREATER);
    set(RS_STENCILPASS, STENCIL_REPLACE);
    set(RS_COLORWRITEENABLE, 0);
    set(RS_ZWRITEENABLE, 0);
    // This pass turns a stencil of 0 into 1 inside the frame, and with colour and depth writes off
    // the rectangle itself stays unseen.
    TestAlphaForRectangle(alphaTestWasOff);
    DrawFrameRectangle(width, height);

    set(RS_STENCILPASS, STENCIL_INCREMENT);
    set(RS_STENCILFUNC, COMPARE_LESS_EQUAL);
    set(RS_COLORWRITEENABLE, saved[4]);
    set(RS_ZWRITEENABLE, saved[5]);
    // The glyphs must be drawn under the script's own alpha settings, not those chosen for the
    // rectangle.
    if (alphaTestWasOff) {
        set(RS_ALPHATESTENABLE, 0);
        set(RS_ALPHAREF, saved[7]);
        set(RS_ALPHAFUNC, saved[8]);
    }
    Text_DrawLaidOut(font, 0, 0, box, charSpacing);
    // The lines have to reach the target before colour writes are turned off below.
    Graphics::FlushBatch();

    set(RS_STENCILPASS, STENCIL_ZERO);
    set(RS_STENCILFUNC, COMPARE_EQUAL);
    set(RS_COLORWRITEENABLE, 0);
    set(RS_ZWRITEENABLE, 0);
    TestAlphaForRectangle(alphaTestWasOff);
    DrawFrameRectangle(width, height);

    for (size_t i = 0; i < CLIP_STATES.size(); ++i)
        set(CLIP_STATES[i], saved[i]);
}

}  // namespace

void SequenceText_Draw(const CTextTrackKey& key, const TrackEvalNode& node, int colour, float alpha)
{
    const char* text = key.text.Get();
    // Leaves before any global state is changed, so there is nothing to put back.
    if (text == nullptr)
        return;
    const int savedFont = Text_GetFont();
    const int savedColour = GR_Draw_Get_Colour();
    const float savedAlpha = GR_Draw_Get_Alpha();
    Text_SetFont(key.fontIndex);
    GR_Draw_Set_Colour(colour);
    GR_Draw_Set_Alpha(alpha);
    const bool framed = (node.parameterMask & SET_FRAME_SIZE) != 0;
    const float width = framed ? node.frameSizeX : -1, height = framed ? node.frameSizeY : -1;
    // Goes to both the layout and the drawing, so the glyphs advance as they were measured.
    const float charSpacing = (node.parameterMask & SET_CHARACTER_SPACING) != 0 ? node.characterSpacing : 0;
    const float lineSpacing = (node.parameterMask & SET_LINE_SPACING) != 0 ? node.lineSpacing : 0;
    const float paragraphSpacing = (node.parameterMask & SET_PARAGRAPH_SPACING) != 0 ? node.paragraphSpacing : 0;
    DebugOverlay_PushMarker(0xFFFF00, "Text");
    // Without a font nothing is drawn, but the marker is still popped and the state put back
    // below.
    if (const CFontKR* font = Text_SelectFont()) {
        const TextBox box = Text_LayoutBox(*font, text, static_cast<int>(width), static_cast<int>(height),
            key.alignment, key.wrap, charSpacing, lineSpacing, paragraphSpacing);
        // For a frame of 30 x 24, a box of 32 x 26 is still drawn whole, while one 33 wide or 27
        // tall is cut.
        if (key.wrap && (box.width > width + 2 || box.height > height + 2))
            DrawClipped(*font, box, width, height, charSpacing);
        else
            Text_DrawLaidOut(*font, 0, 0, box, charSpacing);
    }
    DebugOverlay_PopMarker();
    Text_SetFont(savedFont);
    GR_Draw_Set_Colour(savedColour);
    GR_Draw_Set_Alpha(savedAlpha);
}
