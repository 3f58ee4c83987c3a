#pragma once
// Whole frames of one sprite drawn one after another with the same scale, angle, colour and alpha (the
// glyphs of a line of a sprite font), each exactly as CSprite::Draw draws it. For a bitmap sprite
// drawn from page entries, what its frames share - the culling radius and transforms, the turn, the
// corner colours, the page last acquired - is worked out once and each quad goes straight into the
// vertex batch; any other sprite is handed to CSprite::Draw frame by frame. A run lasts one line: the
// sprite, its pages, the transforms and the draw state must not change while it does. Main thread only.

#include <cstdint>

#include "Files/Graphics/Graphics_QuadShape.h"
#include "Files/Sprite/Sprite_Class.h"

class SpriteFrameRun {
public:
    // Angle in degrees, colour 0xBBGGRR.
    SpriteFrameRun(CSprite& sprite, float xscale, float yscale, float angle, int colour, float alpha);
    void Draw(int frame, float x, float y);

private:
    const TextureEntry* Page(int texture);

    CSprite& m_sprite;
    float m_xscale, m_yscale, m_angle;
    int m_colour;
    float m_alpha;
    bool m_fromEntries;
    float m_radius = 0;
    SpriteCulling m_culling;
    QuadTurn m_turn{0, 1};
    uint32_t m_colours[4] = {};
    int m_texture = -1;
    const TextureEntry* m_page = nullptr;  // m_texture's, while it has an object of its own
};
