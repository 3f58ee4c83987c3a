#pragma once
// The drawing state every immediate-mode drawing call reads: the packed draw colour (0xAABBGGRR)
// with its alpha byte, the default colour that the game-end reset restores, and the switches the
// frame, the glyph and quad emitters and the vector and skeleton drawing read. Main thread only;
// set colour and set alpha are a few integer operations, since scripts call them for every widget.

#include <cstdint>

struct DrawState {
    uint32_t colour = 0xFF000000u;         // packed draw colour; its top byte always equals alpha
    uint32_t defaultColour = 0xFFFFFFFFu;  // the game option "@@DrawColour", when given
    int alpha = 255;
    bool drawEvent = true;  // draw_enable_drawevent: the step draws the room and the frame presents
    bool cornerId = false;
    bool vectorAntialias = false;
    float vectorAntialiasLevel = 1.0f;
    bool skeletonBlendModes = false;
    // The current draw depth (Draw_SetCurrentDepth, clamped to -16000..16000): the z of every vertex of
    // the sprite, glyph, particle and skeleton quads and of the primitives.
    float depth = 0.0f;
};
// Read inline: every rectangle, line and point reads the colour and alpha.
extern DrawState g_DrawState;
inline DrawState& Draw_State() { return g_DrawState; }
// Back to the state the program starts with.
void Draw_ResetStateForTests();

int GR_Draw_Set_Colour(int colour);
int GR_Draw_Set_Alpha(float alpha);
float GR_Draw_Get_Alpha();
int GR_Draw_Get_Colour();
// Game end: the default colour comes back, fully opaque.
void GR_Draw_ResetState();
// Flushes the vertex batch and clears colour, depth (1.0) and stencil (0) of the current targets.
void GR_Draw_Clear(int packedColour);
// The colour is or-ed with the alpha byte as given, not masked.
void GR_Draw_Clear_Alpha(int colour, float alpha);
// The colour's low 24 bits under alpha x 255 truncated (256 and more opaque, below 0 clear).
uint32_t GR_Draw_Pack_Colour(int colour, float alpha);
// The four corner colours of a textured quad; with the corner-id switch on, the corner number rides
// in the lowest bit of red and of blue. The table stays valid until the next call.
const uint32_t* GR_Draw_Corner_Colours(int colour, float alpha);
// With the corner-id switch on, four corner colours (top-left, top-right, bottom-right, bottom-left)
// take their corner numbers as the draw-colour table does; otherwise they stay as they are.
void GR_Draw_Mark_Corners(uint32_t colours[4]);
