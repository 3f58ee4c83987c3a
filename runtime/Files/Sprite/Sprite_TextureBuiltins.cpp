/*
 * Tells scripts which texture an image is on and which part of the page it covers. Sprites and
 * tilesets lead to a page entry, and SetUvs turns that entry into eight numbers. The texture_*
 * queries take one value that is either a handle to an entry, such as tileset_get_texture returns,
 * or a plain texture number; GR_TPAGEntry_From_Handle tells the two apart. The texture scale
 * setter stands apart and only passes a checked value on.
 */
#include "Files/Sprite/Sprite_TextureBuiltins.h"

#include <cmath>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Arguments.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/Instance/Instance.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

namespace {

constexpr const char* NO_SPRITE = "Trying to get texture from non-existing sprite.";
constexpr const char* NO_TILESET = "Trying to get texture from non-existing background.";

// A negative frame takes floor(image_index) of the calling instance.
int FrameOf(CInstance* self, int subimg)
{
    // The caller may be another kind of object, so image_index is read only after the kind is
    // checked. With image_index 2.7, frame -1 becomes 2; without an instance it stays -1.
    const bool instance = self != nullptr && Instance_AsObject(self)->objectKind == OBJECT_KIND_INSTANCE;
    return subimg < 0 && instance ? static_cast<int>(std::floor(self->image_index)) : subimg;
}

void SetPointer(RValue& result, int64_t value)
{
    // Whatever the result held is released first, as the pointer is about to be overwritten.
    result.FreeOwned();
    result.ptr = reinterpret_cast<void*>(static_cast<intptr_t>(value));
    result.flags = 0;
    result.kind = VALUE_PTR;
}

// [x / W, y / H, (x + target width) / W, (y + target height) / H, target x, target y, width / bounding
// width, height / bounding height] with W, H the page's size; the defaults without an entry or page.
void SetUvs(RValue& result, TPAGEntry* entry)
{
    // These stand for a whole, untrimmed page, so a caller gets eight numbers even when nothing
    // was found.
    double uvs[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    TextureEntry* page = entry != nullptr ? GR_Texture_Acquire(entry->texture, true, true, false, false) : nullptr;
    if (page != nullptr) {
        // The texel sizes are one over the page's size. On a page 256 wide, x 64 with a target
        // width of 32 gives 0.25 and 0.375.
        uvs[0] = entry->x * page->texelWidth;
        uvs[1] = entry->y * page->texelHeight;
        uvs[2] = (entry->x + entry->targetWidth) * page->texelWidth;
        uvs[3] = (entry->y + entry->targetHeight) * page->texelHeight;
        uvs[4] = entry->targetX;
        uvs[5] = entry->targetY;
        // The cast keeps the fraction, so 30 of 40 gives 0.75, and a bounding size of zero gives 1
        // instead of a division by zero.
        uvs[6] = entry->boundingWidth != 0 ? static_cast<double>(entry->width) / entry->boundingWidth : 1.0;
        uvs[7] = entry->boundingHeight != 0 ? static_cast<double>(entry->height) / entry->boundingHeight : 1.0;
    }
    Array_CreateResult(result);
    for (const double uv : uvs)
        Array_Append(result, RValue(uv));
}

// The page entry a texture value names, or null for a texture number.
TPAGEntry* EntryOfValue(RValue* args) { return GR_TPAGEntry_From_Handle(Arg_GetPtrOrNumber(args, 0)); }

// The part of the texture the image covers along one side.
float CoveredSize(RValue* args, bool width)
{
    // An entry 64 wide on a page 256 wide covers 0.25 of it, and an entry whose page is not found
    // counts as covering all of it. A plain number is passed to the texture table instead.
    const int64_t value = Arg_GetPtrOrNumber(args, 0);
    if (const TPAGEntry* entry = GR_TPAGEntry_From_Handle(value)) {
        const TextureEntry* page = GR_Texture_Get_Entry(entry->texture);
        if (page == nullptr)
            return 1.0f;
        return width ? entry->width * page->texelWidth : entry->height * page->texelHeight;
    }
    const int texture = static_cast<int>(value);
    return width ? GR_Texture_Get_Width(texture) : GR_Texture_Get_Height(texture);
}

}  // namespace

void F_Sprite_Get_Texture(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    const int frame = FrameOf(self, WZGI32(args, 1));
    if (sprite == nullptr) {
        Error_Raise("%s", NO_SPRITE);
        return;
    }
    if (sprite->type != SPRITE_TYPE_BITMAP) {
        // Set before the error is raised, so the result is already -1 if the script carries on.
        result = -1.0;
        Error_Raise("sprite_get_texture: not supported for %s",
            sprite->type == SPRITE_TYPE_VECTOR ? "vector sprites" : "skeleton based sprites");
        return;
    }
    SetPointer(result, sprite->GetTexture(frame));
}

void F_Sprite_Get_Uvs(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    int frame = FrameOf(self, WZGI32(args, 1));
    if (sprite == nullptr) {
        Error_Raise("%s", NO_SPRITE);
        return;
    }
    if (sprite->type != SPRITE_TYPE_BITMAP) {
        Error_Raise("sprite_get_uvs: not supported for vector sprites");
        return;
    }
    TPAGEntry* entry = nullptr;
    if (sprite->frameCount > 0 && !sprite->entries.empty()) {
        // The remainder keeps the sign of the frame, hence the correction below: with 4 frames, 5
        // becomes 1 and -1 becomes 3. The check for a positive frame count also prevents a
        // remainder by zero.
        frame %= sprite->frameCount;
        if (frame < 0)
            frame += sprite->frameCount;
        // The entries can be fewer than the frame count; such a frame gets the default numbers.
        if (static_cast<size_t>(frame) < sprite->entries.size())
            entry = sprite->entries[static_cast<size_t>(frame)];
    }
    SetUvs(result, entry);
}

void F_Texture_Get_Width(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(CoveredSize(args, true));
}

void F_Texture_Get_Height(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(CoveredSize(args, false));
}

void F_Texture_Get_Uvs(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A plain texture number has no entry, so it gets the defaults.
    SetUvs(result, EntryOfValue(args));
}

void F_Tileset_Get_Texture(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CBackground* tileset = Background_Get(WZGI32(args, 0)))
        SetPointer(result, GR_TPAGEntry_Handle(tileset->pageEntry));
    else
        Error_Raise("%s", NO_TILESET);
}

void F_Tileset_Get_Uvs(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (const CBackground* tileset = Background_Get(WZGI32(args, 0)))
        SetUvs(result, tileset->pageEntry);
    else
        Error_Raise("%s", NO_TILESET);
}

void F_Texture_Global_Scale(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int scale = WZGI32(args, 0);
    // A power of two has a single bit set, so 8 & 7 is 0 and passes, while 6 & 5 is 4 and is
    // refused. Zero would pass the bit test, so the sign test has to catch it.
    if (scale <= 0 || (scale & (scale - 1)) != 0) {
        Error_Raise("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
        return;
    }
    Image_SetTextureScale(scale);
}

void SpriteTexture_InitFunctions()
{
// The table lists the count before the handler but Function_Add takes it after, so the macro swaps
// them.
#define SPRITE_TEXTURE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SPRITE_TEXTURE_BUILTINS(SPRITE_TEXTURE_REGISTER_BUILTIN)
#undef SPRITE_TEXTURE_REGISTER_BUILTIN
}
