#pragma once
// A sprite frame's texture-page entry drawn through the texture quads: the entry's cropped image sits
// at its offset inside the frame, so a frame drawn at an origin lands where the uncropped image
// would. Each answers false for a null entry or a page that cannot be drawn. Angles in radians,
// colours 0xBBGGRR with a separate alpha. Main thread only.

#include "Files/Graphics_API/Graphics_TextureTable.h"

// The frame's top-left at (x, y), white with the current draw alpha.
bool SpritePage_Draw(const TPAGEntry* entry, float x, float y);
// The frame's origin at (x, y), scaled, then rotated about (x, y).
bool SpritePage_Draw_Ext(const TPAGEntry* entry, float xOrigin, float yOrigin, float x, float y, float xscale,
    float yscale, float angle, int colour, float alpha);
// The part (left, top, width, height) of the frame with its top-left at (x, y), scaled and rotated
// about (x, y); corner colours top-left, top-right, bottom-right, bottom-left.
bool SpritePage_Draw_General(const TPAGEntry* entry, float left, float top, float width, float height, float x, float y,
    float xscale, float yscale, float angle, int c1, int c2, int c3, int c4, float alpha);
// The whole page image on the four corners (top-left, top-right, bottom-right, bottom-left).
bool SpritePage_Draw_Pos(const TPAGEntry* entry, const float corners[8], int colour, float alpha);
// Copies of the frame (origin at x, y) covering the area on the tiled axes.
bool SpritePage_Draw_Tiled(const TPAGEntry* entry, float xOrigin, float yOrigin, float x, float y, float xscale,
    float yscale, bool htiled, bool vtiled, float areaLeft, float areaTop, float areaWidth, float areaHeight,
    int colour, float alpha);
