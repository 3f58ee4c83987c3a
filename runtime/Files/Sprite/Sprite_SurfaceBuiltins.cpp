/*
 * Copies a rectangle of a surface into a sprite as a frame. Both built-ins read the pixels through
 * a Capture, which puts the colour bytes in the sprite's order and owns the memory until the
 * function returns. They then pass the pixels to a sprite made on the spot or to an existing one.
 * A read-back without pixels ends either of them without an error.
 */
#include "Files/Sprite/Sprite_SurfaceBuiltins.h"

#include <cstdint>
#include <utility>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

namespace {

// The surface's rectangle as 0xAARRGGBB words (the read-back gives red first), freed with the object.
class Capture {
public:
    Capture(int surface, int x, int y, int width, int height)
        : m_pixels(reinterpret_cast<uint32_t*>(GR_Surface_Screenshot_Part(surface, x, y, width, height))),
          m_width(width), m_height(height)
    {
        if (m_pixels == nullptr)
            return;
        auto* bytes = reinterpret_cast<uint8_t*>(m_pixels);
        // The count is 64-bit so that a large width times height does not overflow. Red arrives as
        // bytes FF 00 00 FF and becomes 00 00 FF FF, the little-endian word 0xFFFF0000.
        for (int64_t i = 0; i < int64_t{width} * height; ++i)
            std::swap(bytes[i * 4], bytes[i * 4 + 2]);
    }
    ~Capture() { MEM_FREE(m_pixels); }
    // A copy would free the same pixels a second time.
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const uint32_t* Pixels() const { return m_pixels; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    uint32_t* m_pixels;
    int m_width, m_height;
};

}  // namespace

// The new sprite's index is the result even when the rectangle gives no pixels: it stays empty.
void F_Sprite_Create_From_Surface(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int index = Sprite_CreateEmpty();
    result = static_cast<double>(index);
    const Capture capture(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4));
    if (capture.Pixels() == nullptr)
        return;
    const bool removeback = WZGI32(args, 5) > 0;
    const SpriteImageOptions options{
        1, true, removeback, WZGI32(args, 6) > 0, WZGI32(args, 7), WZGI32(args, 8), !removeback};
    Sprite_Get(index)->LoadFromPixels(capture.Pixels(), capture.Width(), capture.Height(), options);
    // Loading resets the record; the slot gives it its index and name again.
    Sprite_RecordSlot(index);
}

void F_Sprite_Add_From_Surface(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    if (sprite == nullptr)
        return;
    // Tested before the bitmaps, so a vector sprite gets its own message and not the one about
    // duplication.
    if (sprite->type != SPRITE_TYPE_BITMAP) {
        Error_Raise("sprite_add_from_surface: not supported with vector sprites");
        return;
    }
    // A sprite can have page entries and frames but no bitmaps of its own, and then there is
    // nothing to append to.
    if (sprite->bitmaps.empty()) {
        Error_Raise("sprite_add_from_surface() requires the destination sprite to have been duplicated");
        return;
    }
    const Capture capture(WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4), WZGI32(args, 5));
    if (capture.Pixels() == nullptr)
        return;
    const bool removeback = WZGI32(args, 6) > 0;
    sprite->AddFromPixels(
        capture.Pixels(), capture.Width(), capture.Height(), removeback, WZGI32(args, 7) > 0, !removeback);
}

void Sprite_RegisterSurfaceFunctions()
{
#define SPRITE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SPRITE_SURFACE_BUILTINS(SPRITE_REGISTER_BUILTIN)
#undef SPRITE_REGISTER_BUILTIN
}
