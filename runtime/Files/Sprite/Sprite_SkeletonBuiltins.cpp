#include "Files/Sprite/Sprite_SkeletonBuiltins.h"

#include "Files/Code/Arguments.h"
#include "Files/Code/Array.h"
#include "Files/Code/Error.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

void SetEmptyText(RValue& result) { RValue::SetString(&result, ""); }

void SetFalse(RValue& result)
{
    result = 0.0;
    result.kind = VALUE_BOOL;
}

// The list built-ins refuse a sprite that is not a skeleton sprite; a skeleton sprite has no names to add.
void RefuseUnlessSkeleton(RValue& result, RValue* args, const char* builtin)
{
    result = -1.0;
    const CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    if (sprite == nullptr || sprite->type != SPRITE_TYPE_SKELETON)
        Error_Raise("%s: Sprite is not a Skeleton", builtin);
}

// The attachment makers' sprite and frame: a missing sprite or negative frame is refused silently, a
// sprite that is not a bitmap with a log line. Nothing is made without a skeleton state.
void CheckAttachmentSprite(RValue& result, RValue* args)
{
    result = -1.0;
    const CSprite* sprite = Sprite_Get(WZGI32(args, 1));
    if (sprite == nullptr || WZGI32(args, 2) < 0)
        return;
    if (sprite->type != SPRITE_TYPE_BITMAP)
        DebugConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment (must be a bitmap)\n",
            sprite->name != nullptr ? sprite->name : "");
}

}  // namespace

void F_SkeletonAnimationSet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_SkeletonAnimationSetExt(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

// Both skeleton_animation_get (track 0) and skeleton_animation_get_ext (the track given).
void F_SkeletonAnimationGet(RValue& result, CInstance*, CInstance*, int, RValue*) { SetEmptyText(result); }

void F_SkeletonAnimationClear(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_SkeletonAnimationMix(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonAnimationGetFrame(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonAnimationSetFrame(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_SkeletonAnimationGetPosition(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonAnimationSetPosition(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_SkeletonAnimationIsFinished(RValue& result, CInstance*, CInstance*, int, RValue*) { SetFalse(result); }

void F_SkeletonAnimationIsLooping(RValue& result, CInstance*, CInstance*, int, RValue*) { SetFalse(result); }

void F_SkeletonAnimationGetDuration(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_SkeletonAnimationGetFrames(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_SkeletonAnimationGetEventFrames(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Array_CreateResult(result);
    Array_Append(result, RValue(-1.0));
}

void F_SkeletonAnimationList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RefuseUnlessSkeleton(result, args, "skeleton_animation_list");
}

// The bone and slot lists share the skin list's text.
void F_SkeletonSkinList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RefuseUnlessSkeleton(result, args, "skeleton_skin_list");
}

void F_SkeletonBoneList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RefuseUnlessSkeleton(result, args, "skeleton_skin_list");
}

void F_SkeletonSlotList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RefuseUnlessSkeleton(result, args, "skeleton_skin_list");
}

void F_SkeletonSlotData(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RefuseUnlessSkeleton(result, args, "skeleton_slot_map");
}

void F_SkeletonSlotDataInstance(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

// The arguments are not read.
void F_SkeletonSkinGet(RValue& result, CInstance*, CInstance*, int, RValue*) { SetEmptyText(result); }

void F_SkeletonSkinSet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

// The skin names must be an array of strings; the result stays undefined.
void F_SkeletonSkinCreate(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const RValue& names = args[1];
    if (names.Kind() != VALUE_ARRAY) {
        Error_Raise("skeleton_skin_create argument 2 incorrect type (%s) expecting an Array", RValue::KindName(&names));
        return;
    }
    const int length = names.pRefArray != nullptr ? names.pRefArray->length : 0;
    for (int i = 0; i < length; ++i) {
        const RValue& name = names.pRefArray->items[i];
        if (name.Kind() != VALUE_STRING) {
            Error_Raise("skeleton_skin_create argument 2 [array element %d] incorrect type (%s) expecting a String", i,
                RValue::KindName(&name));
            return;
        }
    }
}

void F_SkeletonAttachmentGet(RValue& result, CInstance*, CInstance*, int, RValue*) { SetEmptyText(result); }

void F_SkeletonAttachmentSet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

// The result stays undefined.
void F_SkeletonAttachmentExists(RValue&, CInstance*, CInstance*, int, RValue*) { }

void F_SkeletonAttachmentCreate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CheckAttachmentSprite(result, args);
}

void F_SkeletonAttachmentCreateColour(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CheckAttachmentSprite(result, args);
}

void F_SkeletonAttachmentReplace(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CheckAttachmentSprite(result, args);
}

void F_SkeletonAttachmentReplaceColour(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CheckAttachmentSprite(result, args);
}

// No skeleton state holds custom attachments, so there is nothing to remove; the result stays undefined.
void F_SkeletonAttachmentDestroy(RValue&, CInstance*, CInstance*, int, RValue*) { }

void F_SkeletonSlotColourGet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonSlotColourSet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonSlotAlphaGet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonBoneDataGet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonBoneDataSet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonBoneStateGet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonBoneStateSet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonCollisionDrawSet(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_SkeletonGetNumBounds(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_SkeletonGetBounds(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Array_CreateResult(result);
    Array_Append(result, RValue(0.0));
    const char* empty = "";
    Array_AppendText(result, empty, empty);
}

void F_SkeletonGetMinMax(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Array_CreateResult(result);
    for (int i = 0; i < 4; ++i)
        Array_Append(result, RValue(0.0));
}

// The result stays undefined: the list carries the slots found.
void F_SkeletonFindSlot(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    const CSprite* sprite = self != nullptr ? Sprite_Get(self->sprite_index) : nullptr;
    if (sprite != nullptr && sprite->type == SPRITE_TYPE_SKELETON)
        sprite->FindSkeletonSlots(self, WZGF(args, 0), WZGF(args, 1), WZGI32(args, 2));
}

// The drawing built-ins draw only skeleton sprites with skeleton data, which no sprite has.
void F_DrawSkeleton(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_DrawSkeletonTime(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_DrawSkeletonCollision(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_DrawSkeletonInstance(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    const int id = WZGI32(args, 0);
    if (Instance_FindById(id) == nullptr)
        DebugConsole->Output("skeleton_draw_instance: could not find specified instance %d\n", id);
    else
        DebugConsole->Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
}

void Skeleton_RegisterFunctions()
{
#define SKELETON_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SKELETON_BUILTINS(SKELETON_REGISTER_BUILTIN)
#undef SKELETON_REGISTER_BUILTIN
}
