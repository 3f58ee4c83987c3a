#pragma once
// Textured quads of the page-entry family: a rectangle of a texture page (a TPAGEntry) drawn where it
// sits inside its whole image, so a trimmed image keeps its place. Placement, rotation and the quad's
// vertex order are the texture family's (Graphics_Quads.h); texture coordinates are the entry's
// source rectangle on its page. A target width or height of 0 in the entry is taken as 1, and stored
// so. Every routine answers false when the entry is null or its page cannot be drawn, true otherwise
// (also when a clipped size leaves nothing to draw). Angles are in radians; colours 0xBBGGRR with a
// separate alpha. Entries handed in by scripts come through their handles (Graphics_PageEntryHandles.h).
//
// Main thread only.

#include <cstdint>

#include "Files/Graphics/Graphics_QuadShape.h"

struct TPAGEntry;
struct TextureEntry;
struct TextureObject;

// At x + target x, y + target y, white with the current draw alpha.
bool GR_TPAGEntry_Draw(TPAGEntry* entry, float x, float y);
bool GR_TPAGEntry_Draw_Ext(TPAGEntry* entry, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
    float angle, int colour, float alpha);
// The quad of the extended form for an entry whose page is at hand (acquired for drawing), with the
// turn and the corner colours given: a drawer of many entries under one transform, such as a line of
// sprite glyphs, works those out once.
void GR_TPAGEntry_Emit_Ext(TPAGEntry* entry, const TextureEntry* page, float xOrigin, float yOrigin, float x, float y,
    float xscale, float yscale, QuadTurn turn, const uint32_t colours[4]);
// The entry's quad of the extended form for a drawer that writes many copies of it straight into the
// batch: the page's texture, the local box (left, top, right, bottom) at the scale with the origin taken
// off, and the texture coordinates. False when the entry is null or its page cannot be drawn.
struct PageEntryQuad {
    TextureObject* texture;
    float box[4];
    float u0, v0, u1, v1;
};
bool GR_TPAGEntry_Quad(TPAGEntry* entry, float xOrigin, float yOrigin, float xscale, float yscale, PageEntryQuad* quad);
// The rectangle (left, top, width, height) in the whole image's pixels, clipped to the stored part.
bool GR_TPAGEntry_Draw_Part(TPAGEntry* entry, float left, float top, float width, float height, float x, float y,
    float xscale, float yscale, float angle, int colour, float alpha);
// As the part form, with one colour per corner (top-left, top-right, bottom-right, bottom-left) and alpha
// clamped and rounded.
bool GR_TPAGEntry_Draw_General(TPAGEntry* entry, float left, float top, float width, float height, float x, float y,
    float xscale, float yscale, float angle, int colour1, int colour2, int colour3, int colour4, float alpha);
// The source rectangle stretched onto four points (x, y pairs: top-left, top-right, bottom-right,
// bottom-left); the target offsets are not used.
bool GR_TPAGEntry_Draw_Pos(TPAGEntry* entry, const float corners[8], int colour, float alpha);
// Repeats of the whole image (its bounding size is the period) covering the current view bounds in the
// tiled directions; one image when neither is tiled or the current camera is not a plain 2-D one.
// False also when a scale's size is below 0.0001.
bool GR_TPAGEntry_Draw_Tiled(TPAGEntry* entry, float xOrigin, float yOrigin, float x, float y, float xscale,
    float yscale, bool tileHorizontally, bool tileVertically, int colour, float alpha);
