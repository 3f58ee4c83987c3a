#include "Files/Sprite/Sprite_SaveBuiltins.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Graphics_WritePNG.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

namespace {

// The sprite when it exists and is a bitmap sprite; the refusal is raised for the other kinds.
CSprite* BitmapSprite(RValue* args, const char* builtin)
{
    CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    if (sprite != nullptr && sprite->type != SPRITE_TYPE_BITMAP) {
        Error_Raise("%s: not supported for vector sprites", builtin);
        return nullptr;
    }
    return sprite;
}

const CBitmap32* FrameBitmap(const CSprite& sprite, int frame)
{
    if (frame < 0 || static_cast<size_t>(frame) >= sprite.bitmaps.size())
        return nullptr;
    const CBitmap32* bitmap = sprite.bitmaps[static_cast<size_t>(frame)].get();
    return bitmap != nullptr && bitmap->IsValid() ? bitmap : nullptr;
}

// Frame words are 0xAARRGGBB; the PNG takes red, green, blue, alpha bytes.
void WritePng(const char* name, std::vector<uint32_t> words, int width, int height)
{
    auto* bytes = reinterpret_cast<uint8_t*>(words.data());
    Pixels_SwapRedAndBlue(bytes, words.size());
    write_png_file(name, bytes, width, height);
}

}  // namespace

// A frame bitmap may be smaller than the sprite (page-resolution bitmaps): its own size is written,
// never the sprite's, so nothing is read past its pixels.
void F_Sprite_Save(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const CSprite* sprite = BitmapSprite(args, "sprite_save");
    if (sprite == nullptr)
        return;
    const CBitmap32* bitmap = FrameBitmap(*sprite, WZGI32(args, 1));
    if (bitmap == nullptr) {
        DebugConsole->Output("sprite_save() failed - no bitmap data available\n");
        return;
    }
    const uint32_t* pixels = bitmap->GetPixels();
    const size_t count = static_cast<size_t>(bitmap->GetWidth()) * static_cast<size_t>(bitmap->GetHeight());
    WritePng(WZGS(args, 2), std::vector<uint32_t>(pixels, pixels + count), bitmap->GetWidth(), bitmap->GetHeight());
}

void F_Sprite_Save_Strip(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const CSprite* sprite = BitmapSprite(args, "sprite_save_strip");
    const char* name = WZGS(args, 1);
    if (sprite == nullptr || name == nullptr || sprite->frameCount <= 0)
        return;
    const int stripWidth = sprite->width * sprite->frameCount;
    std::vector<uint32_t> strip(static_cast<size_t>(stripWidth) * static_cast<size_t>(sprite->height), 0xFF000000u);
    for (int frame = 0; frame < sprite->frameCount; ++frame) {
        const CBitmap32* bitmap = FrameBitmap(*sprite, frame);
        if (bitmap == nullptr) {
            DebugConsole->Output("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        // Each frame stays in its own slot, whatever its bitmap's size.
        const int columns = std::min(bitmap->GetWidth(), sprite->width);
        for (int y = 0; y < std::min(bitmap->GetHeight(), sprite->height); ++y) {
            std::memcpy(&strip[static_cast<size_t>(y) * stripWidth + static_cast<size_t>(frame) * sprite->width],
                bitmap->GetPixels() + static_cast<size_t>(y) * bitmap->GetWidth(),
                static_cast<size_t>(columns) * sizeof(uint32_t));
        }
    }
    WritePng(name, std::move(strip), stripWidth, sprite->height);
}

void Sprite_RegisterSaveFunctions()
{
#define SPRITE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SPRITE_SAVE_BUILTINS(SPRITE_REGISTER_BUILTIN)
#undef SPRITE_REGISTER_BUILTIN
}
