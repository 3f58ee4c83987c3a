/*
 * Holds the current draw colour and alpha and builds the packed colours that vertices and clears
 * use. Setting the colour or the alpha rewrites its own part of the packed word and keeps the
 * other, so the top byte and the alpha field stay equal. Textured quads get a table of four corner
 * colours, taken from a cached pair for white or from one shared scratch table for other colours.
 */
#include "Files/Graphics/Graphics_DrawState.h"

#include <algorithm>
#include <cmath>

#include "Files/Graphics_API/Graphics_Batch.h"

DrawState g_DrawState;

namespace {

constexpr uint32_t CORNER_ID_BITS = 0x10001u;

struct CornerTables {
    // The alpha both white tables were last filled for; the initial 1.0 matches their initial
    // opaque contents.
    float whiteAlpha = 1.0f;
    uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t whiteCornerId[4] = {0xFFFEFFFEu, 0xFFFEFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu};
    uint32_t scratch[4] = {};
};
CornerTables s_corners;

// Clamps first, then truncates rather than rounds: 0.5 gives 127 and 2.0 gives 255.
int AlphaByte(float alpha) { return static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f); }

// Writes the corner number in binary, bit 0 of the word for its low bit and bit 16 for its high
// bit: corner 2 clears bit 0 and sets bit 16. Red and blue change by one step at most.
void MarkCorners(uint32_t table[4])
{
    table[0] &= ~CORNER_ID_BITS;
    table[1] = (table[1] & ~CORNER_ID_BITS) | 1u;
    table[2] = (table[2] & ~CORNER_ID_BITS) | 0x10000u;
    table[3] |= CORNER_ID_BITS;
}

void FillCornerIds(uint32_t table[4], uint32_t colour)
{
    std::fill(table, table + 4, colour);
    MarkCorners(table);
}

}  // namespace

void Draw_ResetStateForTests()
{
    g_DrawState = DrawState{};
    s_corners = CornerTables{};
}

int GR_Draw_Set_Colour(int colour)
{
    g_DrawState.colour = static_cast<uint32_t>(g_DrawState.alpha) << 24 | (static_cast<uint32_t>(colour) & 0xFFFFFFu);
    return static_cast<int>(g_DrawState.colour);
}

int GR_Draw_Set_Alpha(float alpha)
{
    g_DrawState.alpha = AlphaByte(alpha);
    g_DrawState.colour = static_cast<uint32_t>(g_DrawState.alpha) << 24 | (g_DrawState.colour & 0xFFFFFFu);
    return static_cast<int>(g_DrawState.colour);
}

float GR_Draw_Get_Alpha() { return static_cast<float>(g_DrawState.alpha) / 255.0f; }

int GR_Draw_Get_Colour() { return static_cast<int>(g_DrawState.colour); }

void GR_Draw_ResetState()
{
    g_DrawState.alpha = 255;
    g_DrawState.colour = g_DrawState.defaultColour | 0xFF000000u;
}

void GR_Draw_Clear(int packedColour)
{
    // Vertices still in the batch were drawn before the clear, so they must go out first or they
    // would appear on top of the cleared target.
    Graphics::FlushBatch();
    Graphics::Clear(static_cast<uint32_t>(packedColour), 1.0f, 0, 7);
}

void GR_Draw_Clear_Alpha(int colour, float alpha)
{
    GR_Draw_Clear(static_cast<int>(static_cast<uint32_t>(colour) | static_cast<uint32_t>(AlphaByte(alpha)) << 24));
}

uint32_t GR_Draw_Pack_Colour(int colour, float alpha)
{
    const int scaled = static_cast<int>(alpha * 255.0f);
    const uint32_t alphaBits = scaled >= 256 ? 0xFF000000u : scaled < 0 ? 0u : static_cast<uint32_t>(scaled) << 24;
    return alphaBits | (static_cast<uint32_t>(colour) & 0xFFFFFFu);
}

const uint32_t* GR_Draw_Corner_Colours(int colour, float alpha)
{
    const uint32_t packed = GR_Draw_Pack_Colour(colour, alpha);
    if ((colour & 0xFFFFFF) == 0xFFFFFF) {
        // White tables are refilled only when the alpha moves by more than 0.0001. Both are filled
        // together, so flipping the corner-id switch between calls needs no refill.
        if (std::fabs(alpha - s_corners.whiteAlpha) > 0.0001f) {
            const uint32_t white = packed;
            std::fill(std::begin(s_corners.white), std::end(s_corners.white), white);
            FillCornerIds(s_corners.whiteCornerId, white);
            s_corners.whiteAlpha = alpha;
        }
        return g_DrawState.cornerId ? s_corners.whiteCornerId : s_corners.white;
    }
    if (g_DrawState.cornerId)
        FillCornerIds(s_corners.scratch, packed);
    else
        std::fill(std::begin(s_corners.scratch), std::end(s_corners.scratch), packed);
    return s_corners.scratch;
}

void GR_Draw_Mark_Corners(uint32_t colours[4])
{
    if (g_DrawState.cornerId)
        MarkCorners(colours);
}
