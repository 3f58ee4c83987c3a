// Sprites from image files over any file (`Sprite_Add`, then `Sprite_Replace` of the same slot, as
// `sprite_add` and `sprite_replace` run them): the file goes through the image decoders and is cut
// into frames. A sprite that loads has at least one frame and at most the frames asked for, each
// frame a bitmap and a page entry of the sprite's size; a replacement that fails leaves the slot's
// sprite as it was.
//
// Input: first byte: the file's kind (modulo 3: ".png", ".jpg", ".gif"), bit 2 background removal,
// bit 3 smoothing; second: the frames asked for (signed), third: those of the replacement; then the
// image file.

#include <algorithm>
#include <cstdint>
#include <string>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzSandbox.h"

namespace {

void CheckSprite(int index, int asked)
{
    const CSprite* sprite = Sprite_Get(index);
    FuzzCheck(sprite != nullptr);
    FuzzCheck(sprite->frameCount >= 1 && sprite->frameCount <= std::max(1, asked));
    FuzzCheck(sprite->width >= 1 && sprite->height >= 1);
    FuzzCheck(sprite->bitmaps.size() == static_cast<size_t>(sprite->frameCount));
    FuzzCheck(sprite->entries.size() == static_cast<size_t>(sprite->frameCount));
    for (const auto& bitmap : sprite->bitmaps)
        FuzzCheck(bitmap->GetWidth() == sprite->width && bitmap->GetHeight() == sprite->height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (FuzzQuiet_Start(), FuzzSandbox_Start(), true);
    (void)ready;
    if (size < 3)
        return 0;
    static const char* const NAMES[] = {"image.png", "image.jpg", "image.gif"};
    const char* name = NAMES[data[0] % 3];
    const bool removeBack = (data[0] & 4) != 0;
    const bool smooth = (data[0] & 8) != 0;
    const int frames = static_cast<int8_t>(data[1]);
    const int replacementFrames = static_cast<int8_t>(data[2]);
    FuzzSandbox_WriteInput(FuzzArea::Save, name, data + 3, size - 3);

    Sprite_Init();
    const int index = Sprite_Add(name, frames, false, removeBack, smooth, 0, 0);
    if (index >= 0) {
        CheckSprite(index, frames);
        const CSprite* before = Sprite_Get(index);
        if (Sprite_Replace(index, name, replacementFrames, false, removeBack, smooth, 1, 1))
            CheckSprite(index, replacementFrames);
        else
            FuzzCheck(Sprite_Get(index) == before);
    } else {
        FuzzCheck(Sprite_TableSize() == 0);
    }
    Sprite_Free();
    GR_Texture_Free_All();
    return 0;
}
