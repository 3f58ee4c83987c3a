#pragma once
// Textured quads of the texture family: a whole texture (a surface or a plain texture) by its number,
// placed with an origin, scale, angle, colour and alpha, turned into vertices of the vertex batch at
// once. A quad is two triangles (top-left, top-right, bottom-right, bottom-right, bottom-left,
// top-left); a local point (px, py) rotated by the angle lands at (x + c px + s py, y - s px + c py).
// Every routine answers false when the texture cannot be drawn, true otherwise (also when a clipped
// size leaves nothing to draw). Angles are in radians; colours 0xBBGGRR with a separate alpha.
//
// Main thread only.

#include <cstdint>

struct TextureObject;

constexpr int QUAD_VERTICES = 6;

// One quad: corners x, y pairs top-left, top-right, bottom-right, bottom-left; colours in that order.
void GR_Quad_Emit(
    TextureObject* texture, const float corners[8], float u0, float v0, float u1, float v1, const uint32_t colours[4]);
// The same quad's six vertices of the textured format written at vertices, for a drawer that takes room
// for many quads from the batch at once.
void GR_Quad_Write(
    void* vertices, const float corners[8], float u0, float v0, float u1, float v1, const uint32_t colours[4]);

// White with the current draw alpha.
bool GR_Texture_Draw(int texture, float x, float y);
bool GR_Texture_Draw_Ext(int texture, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
    float angle, int colour, float alpha);
// The rectangle (left, top, width, height) of the texture; its top-left lands on x, y.
bool GR_Texture_Draw_Part(int texture, float left, float top, float width, float height, float x, float y, float xscale,
    float yscale, float angle, int colour, float alpha);
// As the part form, with one colour per corner (top-left, top-right, bottom-right, bottom-left).
bool GR_Texture_Draw_General(int texture, float left, float top, float width, float height, float x, float y,
    float xscale, float yscale, float angle, int colour1, int colour2, int colour3, int colour4, float alpha);
// Repeats of the texture covering the area; false when a tile size comes to 0 or less.
bool GR_Texture_Draw_Tiled(int texture, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
    bool tileHorizontally, bool tileVertically, float areaLeft, float areaTop, float areaWidth, float areaHeight,
    int colour, float alpha);
