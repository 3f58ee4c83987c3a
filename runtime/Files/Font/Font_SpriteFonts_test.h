#pragma once
// A sprite for sprite fonts: 8 x 6 frames in the sprite table whose opaque parts are columns known to
// the test, each frame one solid colour on a page of its own (its entry trimmed to the opaque part,
// as a packed sprite's are).

#include <array>
#include <vector>

#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

struct FontFrame {
    int16_t left, width;  // the opaque columns
    std::array<uint8_t, 4> colour;
};

class SpriteFontSprite {
public:
    static constexpr int WIDTH = 8, HEIGHT = 6;

    // Makes the sprite; the page texture needs the graphics device only when drawing.
    explicit SpriteFontSprite(std::vector<FontFrame> frames, int xOrigin = 0, int yOrigin = 0) : m_frames(frames)
    {
        Sprite_Init();
        index = Sprite_CreateEmpty();
        CSprite* sprite = Sprite_Get(index);
        sprite->width = WIDTH;
        sprite->height = HEIGHT;
        sprite->xOrigin = xOrigin;
        sprite->yOrigin = yOrigin;
        sprite->frameCount = static_cast<int32_t>(frames.size());
        // Frame f's opaque block sits at (f * WIDTH, 0) on the page.
        const int pageWidth = WIDTH * static_cast<int>(frames.size());
        std::vector<std::array<uint8_t, 4>> page(static_cast<size_t>(pageWidth * HEIGHT), {0, 0, 0, 0});
        for (size_t f = 0; f < frames.size(); ++f)
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < frames[f].width; ++x)
                    page[static_cast<size_t>(y * pageWidth) + f * WIDTH + static_cast<size_t>(x)] = frames[f].colour;
        texture = GR_Texture_Create_From_Data(pageWidth, HEIGHT, page.data(), static_cast<int>(page.size() * 4));
        for (size_t f = 0; f < frames.size(); ++f)
            m_entries.push_back({static_cast<int16_t>(f * WIDTH), 0, frames[f].width, HEIGHT, frames[f].left, 0,
                frames[f].width, HEIGHT, WIDTH, HEIGHT, static_cast<int16_t>(texture)});
        for (TPAGEntry& entry : m_entries)
            sprite->entries.push_back(&entry);
    }

    ~SpriteFontSprite()
    {
        if (CSprite* sprite = Sprite_Get(index))
            sprite->entries.clear();
        Sprite_Free();
        GR_Texture_Free(texture);
    }

    const FontFrame& Frame(int f) const { return m_frames[static_cast<size_t>(f)]; }

    int index = -1;
    int texture = -1;

private:
    std::vector<FontFrame> m_frames;
    std::vector<TPAGEntry> m_entries;
};
