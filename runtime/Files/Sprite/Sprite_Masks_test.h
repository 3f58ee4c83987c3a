#pragma once
// Sprites made in memory for the mask and collision tests: frames of a given size whose opaque pixels
// a function picks, with owned page entries as a sprite made at run time has them.

#include <functional>
#include <memory>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Sprite/Sprite_Class.h"

using PixelPicker = std::function<bool(int frame, int x, int y)>;

inline void FillTestSprite(CSprite* sprite, int width, int height, int frames, const PixelPicker& opaque)
{
    sprite->width = width;
    sprite->height = height;
    sprite->frameCount = frames;
    for (int frame = 0; frame < frames; ++frame) {
        sprite->bitmaps.emplace_back(CBitmap32::CreateFilled(width, height, 0xFFFFFF));
        uint32_t* pixels = sprite->bitmaps.back()->GetPixels();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels[y * width + x] = opaque(frame, x, y) ? 0xFFFFFFFFu : 0x00FFFFFFu;
        }
    }
    sprite->CreateEntries();
}

inline std::unique_ptr<CSprite> MakeTestSprite(int width, int height, int frames, const PixelPicker& opaque)
{
    auto sprite = std::make_unique<CSprite>();
    FillTestSprite(sprite.get(), width, height, frames, opaque);
    return sprite;
}

// A precise mask per frame over the whole frame as the box.
inline std::unique_ptr<CSprite> MakePreciseSprite(int width, int height, const PixelPicker& opaque)
{
    auto sprite = MakeTestSprite(width, height, 1, opaque);
    const float unused[4] = {};
    sprite->SetCollisionMask(true, 1, unused, 0, 0);
    return sprite;
}
