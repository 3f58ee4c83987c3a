// sprite_get_info: a sprite described as a new struct. No playback sequence is ever attached to a sprite
// here and a skeleton sprite's own members are not described, so those members are undefined or left out.

#include "Files/Code/Arguments.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_NineSlice.h"
#include "Files/Sprite/Sprite_TextureBuiltins.h"
#include "Files/Value/Array.h"
#include "Files/Value/Struct.h"

namespace {

// Shared by all members added below, in the sprite's struct and in the frame structs alike.
constexpr uint32_t MEMBER_FLAGS = 7;

RValue Undefined()
{
    RValue value;
    value.kind = VALUE_UNDEFINED;
    return value;
}

// One struct per frame with its page entry's numbers; a frame without an entry has zeros and no texture.
void AddFrames(WZObjectBase* info, const CSprite& sprite)
{
    RValue frames;
    frames.pRefArray = Array_Create();
    frames.flags = 0;
    frames.kind = VALUE_ARRAY;
    // Grown to its full length first, so every index in the loop has an element. A sprite without
    // frames still gets an empty array.
    Array_Grow(frames.pRefArray, sprite.frameCount);
    for (int frame = 0; frame < sprite.frameCount; ++frame) {
        const auto at = static_cast<size_t>(frame);
        // Stands in when the entry list is shorter than the frame count or holds a null; its
        // texture is -1, since 0 could be a real one.
        const TPAGEntry none{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
        const TPAGEntry& entry
            = at < sprite.entries.size() && sprite.entries[at] != nullptr ? *sprite.entries[at] : none;
        // The struct is created directly in the array's element, and its members are then added
        // through the element's object pointer.
        RValue* element = Array_ElementPtr(frames.pRefArray, frame);
        Struct_Create(element);
        WZObjectBase* item = element->pObj;
        item->AddInt("x", entry.x, MEMBER_FLAGS);
        item->AddInt("y", entry.y, MEMBER_FLAGS);
        item->AddInt("w", entry.width, MEMBER_FLAGS);
        item->AddInt("h", entry.height, MEMBER_FLAGS);
        // For a 10 x 12 crop placed at (3, 2) in a 16 x 16 frame, the offsets are 3 and 2, the
        // crop size 10 and 12, and the original size 16 and 16.
        item->AddInt("x_offset", entry.targetX, MEMBER_FLAGS);
        item->AddInt("y_offset", entry.targetY, MEMBER_FLAGS);
        item->AddInt("crop_width", entry.targetWidth, MEMBER_FLAGS);
        item->AddInt("crop_height", entry.targetHeight, MEMBER_FLAGS);
        item->AddInt("original_width", entry.boundingWidth, MEMBER_FLAGS);
        item->AddInt("original_height", entry.boundingHeight, MEMBER_FLAGS);
        item->AddInt("texture", entry.texture, MEMBER_FLAGS);
    }
    info->AddValue("frames", &frames, MEMBER_FLAGS);
}

}  // namespace

// An unknown sprite gives no result at all.
void F_Sprite_Get_Info(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    const CSprite* sprite = Sprite_Get(index);
    // Null for a negative index, one past the table, or a deleted slot. The struct is created only
    // after this check, so the result is left untouched.
    if (sprite == nullptr)
        return;
    Struct_Create(&result);
    WZObjectBase* info = result.pObj;
    info->AddInt("width", sprite->width, MEMBER_FLAGS);
    info->AddInt("height", sprite->height, MEMBER_FLAGS);
    info->AddInt("xoffset", sprite->xOrigin, MEMBER_FLAGS);
    info->AddInt("yoffset", sprite->yOrigin, MEMBER_FLAGS);
    info->AddBool("transparent", sprite->transparent, MEMBER_FLAGS);
    info->AddBool("smooth", sprite->smooth, MEMBER_FLAGS);
    info->AddBool("preload", sprite->preload, MEMBER_FLAGS);
    info->AddInt("type", sprite->type, MEMBER_FLAGS);
    info->AddReal("bbox_left", sprite->bboxLeft, MEMBER_FLAGS);
    info->AddReal("bbox_top", sprite->bboxTop, MEMBER_FLAGS);
    info->AddReal("bbox_right", sprite->bboxRight, MEMBER_FLAGS);
    info->AddReal("bbox_bottom", sprite->bboxBottom, MEMBER_FLAGS);
    info->AddString("name", Sprite_GetName(index), MEMBER_FLAGS);
    info->AddInt("num_subimages", sprite->frameCount, MEMBER_FLAGS);
    // Fixed values, the same for every sprite, as there is no sequence to take a speed from.
    info->AddReal("frame_speed", 1.0, MEMBER_FLAGS);
    info->AddInt("frame_type", -1, MEMBER_FLAGS);
    info->AddBool("use_mask", sprite->precise, MEMBER_FLAGS);
    // Masks held by the sprite are counted directly; only when there are none does the stored
    // count apply.
    const size_t maskCount
        = sprite->masks.empty() ? static_cast<size_t>(sprite->storedMaskCount) : sprite->masks.size();
    info->AddInt("num_masks", static_cast<int>(maskCount), MEMBER_FLAGS);
    // Other sprite types have no "frames" member at all, though "num_subimages" is set for them
    // too, so a script should check that the member exists.
    if (sprite->type == SPRITE_TYPE_BITMAP)
        AddFrames(info, *sprite);
    // Serves each member that has no value here, so that a script can read it and get undefined
    // instead of finding it absent.
    const RValue undefined = Undefined();
    if (sprite->nineSlice != nullptr)
        info->AddObject("nineslice", sprite->nineSlice, MEMBER_FLAGS);
    else
        info->AddValue("nineslice", &undefined, MEMBER_FLAGS);
    info->AddValue("frame_info", &undefined, MEMBER_FLAGS);
    info->AddValue("messages", &undefined, MEMBER_FLAGS);
}
