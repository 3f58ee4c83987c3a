/*
 * Lets scripts control, query and draw skeleton animations. Functions that act on the calling
 * instance fetch its skeleton through Skel, read their arguments and pass them to it; the list and
 * draw functions start from a sprite index or an instance id instead. Results are mostly set to a
 * failure value first and replaced on success, so an early return already carries its answer. No
 * state is kept here: tracks, skins and attachments belong to the skeleton objects, and lists are
 * reached by index through g_DsLists. Skeleton_RegisterFunctions enters the functions in the
 * registry under their script names.
 */
#include "Files/Sprite/Sprite_SkeletonBuiltins.h"

#include <cmath>
#include <string>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonSkin.h"
#include "Files/Code/Arguments.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Debug/Console.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// A null text becomes an empty string, so scripts get a string in either case.
void SetText(RValue& result, const char* text) { RValue::SetString(&result, text != nullptr ? text : ""); }

// Stores 1 or 0 and then marks the value as a bool. The kind is set last so that assigning the
// number cannot replace it.
void SetBool(RValue& result, bool value)
{
    result = value ? 1.0 : 0.0;
    result.kind = VALUE_BOOL;
}

// Null when the instance has no skeleton, which callers test before use.
CSkeletonInstance* Skel(CInstance* self) { return Skeleton_GetInstance(self); }

// A skeleton sprite with data, or null.
CSkeletonSprite* SkeletonSpriteOf(int index)
{
    CSprite* sprite = Sprite_Get(index);
    // The sprite keeps ownership of the data; the pointer is only lent for the duration of the
    // call.
    return sprite != nullptr && sprite->type == SPRITE_TYPE_SKELETON ? sprite->skeleton.get() : nullptr;
}

// The list built-ins refuse a sprite that is not a skeleton sprite.
const CSkeletonSprite* ListSource(RValue& result, RValue* args, const char* builtin)
{
    // Set before any check, so -1 is the answer after a refusal. The animation, skin, bone and
    // slot lists leave it at -1 on success too; their output is the filled list.
    result = -1.0;
    const CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    if (sprite == nullptr || sprite->type != SPRITE_TYPE_SKELETON) {
        Error_Raise("%s: Sprite is not a Skeleton", builtin);
        return nullptr;
    }
    const CSkeletonSprite* data = sprite->skeleton.get();
    // A skeleton sprite whose data is absent or not valid gives null without an error, unlike a
    // sprite of another kind.
    return data != nullptr && data->IsValid() ? data : nullptr;
}

// The list argument: "Data structure with index does not exist." for a list that does not exist.
bool ListExists(int list)
{
    // The lock ends with this function, so callers pass on the index and no list pointer.
    DsLockGuard hold;
    if (g_DsLists.Get(list) != nullptr)
        return true;
    Error_Raise("%s", DS_ERROR_NO_INDEX);
    return false;
}

// The attachment makers: name, sprite, subimg, xorigin, yorigin, xscale, yscale, angle[, colour, alpha].
void MakeAttachment(RValue& result, CInstance* self, RValue* args, bool coloured, bool replace)
{
    // Each early return below leaves -1. A missing sprite, a negative frame or a missing skeleton
    // is silent, while a sprite that is not a bitmap also gets a console line.
    result = -1.0;
    const CSprite* sprite = Sprite_Get(WZGI32(args, 1));
    const int frame = WZGI32(args, 2);
    if (sprite == nullptr || frame < 0)
        return;
    if (sprite->type != SPRITE_TYPE_BITMAP) {
        DebugConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment (must be a bitmap)\n",
            sprite->name != nullptr ? sprite->name : "");
        return;
    }
    CSkeletonInstance* skel = Skel(self);
    if (skel == nullptr)
        return;
    // Without a colour the attachment is white (0xFFFFFF) at alpha 1, and arguments 8 and 9 are
    // not read, as the shorter forms do not have them.
    skel->CreateAttachmentFromSprite(WZGS(args, 0), sprite, frame, WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
        WZGF(args, 6), WZGF(args, 7), coloured ? WZGI32(args, 8) : 0xFFFFFF, coloured ? WZGF(args, 9) : 1.0f,
        replace);
    result = 1.0;
}

// Track 0's frame reset when a new animation does not mix in.
void ResetFrame(CInstance* self, CSkeletonInstance* skel)
{
    // The instance's own frame counter and track 0 are reset together so that they agree; the
    // callers do this for track 0 alone.
    self->image_index = 0;
    skel->SetFrame(0, 0);
}

}  // namespace

// Plays the named animation. SetAnimation returning false means that nothing is mixed in, and the
// frame then restarts at 0. The result is 1 whenever there is a skeleton, whatever SetAnimation
// returned.
void F_SkeletonAnimationSet(RValue& result, CInstance* self, CInstance*, int count, RValue* args)
{
    result = 0.0;
    CSkeletonInstance* skel = Skel(self);
    if (skel == nullptr)
        return;
    // The loop argument is optional. Testing the count first keeps args[1] from being read when it
    // was not passed, and the default is to loop.
    const bool loop = count < 2 || WZGB(args, 1);
    if (!skel->SetAnimation(WZGS(args, 0), loop, self))
        ResetFrame(self, skel);
    result = 1.0;
}

void F_SkeletonAnimationSetExt(RValue& result, CInstance* self, CInstance*, int count, RValue* args)
{
    result = -1.0;
    CSkeletonInstance* skel = Skel(self);
    if (skel == nullptr)
        return;
    const int track = WZGI32(args, 1);
    const bool loop = count < 3 || WZGB(args, 2);
    // SetAnimationExt must run for every track, so it stands first in the condition. The
    // instance's image_index follows track 0, and other tracks leave it alone.
    if (!skel->SetAnimationExt(WZGS(args, 0), track, loop, self) && track == 0)
        ResetFrame(self, skel);
    result = 1.0;
}

// Both skeleton_animation_get (track 0) and skeleton_animation_get_ext (the track given).
void F_SkeletonAnimationGet(RValue& result, CInstance* self, CInstance*, int count, RValue* args)
{
    const CSkeletonInstance* skel = Skel(self);
    // The argument count tells the two script functions apart: with one argument it is the track,
    // with none track 0 is used.
    SetText(result, skel != nullptr ? skel->GetAnimationName(count == 1 ? WZGI32(args, 0) : 0) : "");
}

void F_SkeletonAnimationClear(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = 0.0;
    if (CSkeletonInstance* skel = Skel(self))
        skel->ClearTrack(WZGI32(args, 0));
}

void F_SkeletonAnimationMix(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (CSkeletonInstance* skel = Skel(self)) {
        // The first name is copied before the second is read, so it does not depend on how long
        // the text returned by WZGS stays valid.
        const std::string from = WZGS(args, 0);
        skel->SetMix(from.c_str(), WZGS(args, 1), WZGF(args, 2));
        result = 1.0;
    }
}

// The result is the track's frame number as a double, or -1 without a skeleton.
void F_SkeletonAnimationGetFrame(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (const CSkeletonInstance* skel = Skel(self))
        result = static_cast<double>(skel->GetFrame(WZGI32(args, 0)));
}

void F_SkeletonAnimationSetFrame(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = 0.0;
    if (CSkeletonInstance* skel = Skel(self))
        skel->SetFrame(WZGI32(args, 0), WZGF(args, 1));
}

// Turns the track's frame into a position from 0 to 1. The frame is cut to a whole number first:
// frame 7.6 of 20 gives 7 / 20 = 0.35. Without a skeleton or without frames the result stays -1.
void F_SkeletonAnimationGetPosition(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    const CSkeletonInstance* skel = Skel(self);
    if (skel == nullptr)
        return;
    const int track = WZGI32(args, 0);
    // The count comes from the sprite the instance shows now, together with the track. It is
    // tested before the division.
    const int frames = static_cast<int>(skel->GetFrameCount(Sprite_Get(self->sprite_index), track));
    if (frames != 0)
        result = std::fmin(std::fmax(std::trunc(skel->GetFrame(track)) / frames, 0.0), 1.0);
}

// The counterpart of the position getter: picks a whole frame from a fraction of the animation.
// The result stays 0 whether or not a frame was set.
void F_SkeletonAnimationSetPosition(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = 0.0;
    CSkeletonInstance* skel = Skel(self);
    if (skel == nullptr)
        return;
    const int track = WZGI32(args, 0);
    double position = WZGF(args, 1);
    // Only the fraction counts, and negative values wrap from the end: 1.25 becomes 0.25 and -0.25
    // becomes 0.75. A position of exactly 1 therefore becomes 0, the first frame.
    position -= std::trunc(position);
    if (position < 0)
        position += 1;
    const int frames = static_cast<int>(skel->GetFrameCount(Sprite_Get(self->sprite_index), track));
    // With no frames the upper limit below would be -1, under the lower limit of 0, which
    // std::clamp does not allow.
    if (frames == 0)
        return;
    // With 20 frames, 0.75 gives frame 15. The upper limit matters when a tiny negative position
    // rounds to 1.0 after 1 is added: that would give frame 20, and 19 is used.
    const int frame = std::clamp(static_cast<int>(frames * position), 0, frames - 1);
    skel->SetFrame(track, static_cast<float>(frame));
}

// Without a skeleton the answer is false, so a script waiting for the end sees an animation that
// has not finished.
void F_SkeletonAnimationIsFinished(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const CSkeletonInstance* skel = Skel(self);
    SetBool(result, skel != nullptr && skel->IsFinished(WZGI32(args, 0)));
}

void F_SkeletonAnimationIsLooping(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const CSkeletonInstance* skel = Skel(self);
    SetBool(result, skel != nullptr && skel->IsLooping(WZGI32(args, 0)));
}

// The animation is looked up by name, so it need not be the one playing. Without a skeleton the
// result is 0.
void F_SkeletonAnimationGetDuration(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = 0.0;
    if (const CSkeletonInstance* skel = Skel(self))
        result = static_cast<double>(skel->GetDuration(WZGS(args, 0)));
}

void F_SkeletonAnimationGetFrames(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = 0.0;
    if (const CSkeletonInstance* skel = Skel(self))
        result = skel->GetFrames(WZGS(args, 0));
}

// Returns an array with at least one element. When there is no skeleton or no frame was found,
// that element is a single -1, so scripts test the first entry and not the length.
void F_SkeletonAnimationGetEventFrames(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Array_CreateResult(result);
    const CSkeletonInstance* skel = Skel(self);
    std::vector<float> frames;
    if (skel != nullptr) {
        // Copied for the same reason as in the mix function: two texts are needed in one call.
        const std::string animation = WZGS(args, 0);
        frames = skel->GetEventFrames(animation.c_str(), WZGS(args, 1));
    }
    if (frames.empty())
        Array_Append(result, RValue(-1.0));
    for (float frame : frames)
        Array_Append(result, RValue(static_cast<double>(frame)));
}

void F_SkeletonAnimationList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The sprite is checked before the list, so when both are wrong the sprite's error is the one
    // raised.
    if (const CSkeletonSprite* data = ListSource(result, args, "skeleton_animation_list"))
        if (ListExists(WZGI32(args, 1)))
            data->ListAnimations(WZGI32(args, 1));
}

// The bone and slot lists share the skin list's text.
void F_SkeletonSkinList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (const CSkeletonSprite* data = ListSource(result, args, "skeleton_skin_list"))
        if (ListExists(WZGI32(args, 1)))
            data->ListSkins(WZGI32(args, 1));
}

void F_SkeletonBoneList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (const CSkeletonSprite* data = ListSource(result, args, "skeleton_skin_list"))
        if (ListExists(WZGI32(args, 1)))
            data->ListBones(WZGI32(args, 1));
}

void F_SkeletonSlotList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (const CSkeletonSprite* data = ListSource(result, args, "skeleton_skin_list"))
        if (ListExists(WZGI32(args, 1)))
            data->ListSlots(WZGI32(args, 1));
}

// Unlike the other sprite lists this one reports success with 1. It describes the slots from the
// sprite's data; the instance form below takes them from a live skeleton.
void F_SkeletonSlotData(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (const CSkeletonSprite* data = ListSource(result, args, "skeleton_slot_map")) {
        if (ListExists(WZGI32(args, 1))) {
            data->SlotData(WZGI32(args, 1));
            result = 1.0;
        }
    }
}

void F_SkeletonSlotDataInstance(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    const CSkeletonInstance* skel = Skel(self);
    // The skeleton is tested first, so an instance without one gives -1 and no error is raised
    // about the list.
    if (skel == nullptr || !ListExists(WZGI32(args, 0)))
        return;
    skel->SlotDataInstance(WZGI32(args, 0));
    result = 1.0;
}

// The arguments are not read.
void F_SkeletonSkinGet(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    const CSkeletonInstance* skel = Skel(self);
    SetText(result, skel != nullptr ? skel->GetSkinName() : "");
}

// A skin object becomes the skin and the result stays -1; a name sets the skin by name, with 1.
void F_SkeletonSkinSet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    CSkeletonInstance* skel = Skel(self);
    if (skel == nullptr)
        return;
    const RValue& skin = args[0];
    // The kind, the pointer and the object's own kind are tested in this order, since pObj has
    // meaning only for an object and must not be null when read. The last test is what makes the
    // cast below valid.
    if (skin.Kind() == VALUE_OBJECT && skin.pObj != nullptr && skin.pObj->objectKind == OBJECT_KIND_SKELETON_SKIN) {
        skel->SetSkin(static_cast<CSkeletonSkin*>(skin.pObj));
        return;
    }
    // Any value that is not a skin object is read as a name. The 1 reports that the call was made,
    // not that the name was found.
    skel->SetSkinByName(WZGS(args, 0));
    result = 1.0;
}

// The skin names must be an array of strings; the result is the new skin object (undefined without a
// skeleton).
void F_SkeletonSkinCreate(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    // The names are checked completely before the skeleton is looked up, so a wrong argument
    // raises its error even for an instance without a skeleton.
    const RValue& names = args[1];
    if (names.Kind() != VALUE_ARRAY) {
        Error_Raise("skeleton_skin_create argument 2 incorrect type (%s) expecting an Array", RValue::KindName(&names));
        return;
    }
    // An array value without storage counts as empty, and the skin is then built from no names.
    const int length = names.pRefArray != nullptr ? names.pRefArray->length : 0;
    std::vector<std::string> skins;
    for (int i = 0; i < length; ++i) {
        const RValue& name = names.pRefArray->items[i];
        // The first element that is not a string ends the call, and no skin is created. The index
        // in the message counts from 0.
        if (name.Kind() != VALUE_STRING) {
            Error_Raise("skeleton_skin_create argument 2 [array element %d] incorrect type (%s) expecting a String", i,
                RValue::KindName(&name));
            return;
        }
        // Each name is copied, so the list holds its own text when the skin is created.
        skins.emplace_back(RValue::GetText(&name));
    }
    const CSkeletonInstance* skel = Skel(self);
    // The result is written here alone; every earlier way out leaves it as it was passed in.
    if (skel != nullptr)
        RValue::SetObject(&result, skel->CreateSkin(WZGS(args, 0), skins));
}

void F_SkeletonAttachmentGet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const CSkeletonInstance* skel = Skel(self);
    SetText(result, skel != nullptr ? skel->GetAttachmentName(WZGS(args, 0)) : "");
}

// The second argument is either the name of an attachment or a sprite index. Sprites are turned
// into custom attachments on first use, so scripts can put one in a slot without creating the
// attachment themselves.
void F_SkeletonAttachmentSet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    CSkeletonInstance* skel = Skel(self);
    if (skel == nullptr)
        return;
    // Copied because the second argument may be read as text as well.
    const std::string slot = WZGS(args, 0);
    if (args[1].Kind() == VALUE_STRING) {
        skel->SetAttachment(slot.c_str(), WZGS(args, 1), false);
    } else {
        // A sprite: its frame 0 at its origin becomes an attachment named as the sprite.
        const CSprite* sprite = Sprite_Get(WZGI32(args, 1));
        // An index with no sprite, such as -1, passes a null name for the slot.
        if (sprite == nullptr) {
            skel->SetAttachment(slot.c_str(), nullptr, false);
        } else {
            const char* name = sprite->name != nullptr ? sprite->name : "";
            // The attachment is made once per sprite name and then reused. A later change of the
            // sprite's origin therefore does not reach an attachment that already exists under
            // that name. White, alpha 1, scale 1 and angle 0 leave the frame's look unchanged.
            if (!skel->HasCustomAttachment(name))
                skel->CreateAttachmentFromSprite(name, sprite, 0, static_cast<float>(sprite->xOrigin),
                    static_cast<float>(sprite->yOrigin), 1, 1, 0, 0xFFFFFF, 1, false);
            skel->SetAttachment(slot.c_str(), name, false);
        }
    }
    // Reached by name and by sprite alike; what SetAttachment made of the name is not reported.
    result = 1.0;
}

void F_SkeletonAttachmentExists(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    // Looks among the custom attachments only. Without a skeleton the result is not written.
    if (const CSkeletonInstance* skel = Skel(self))
        SetBool(result, skel->HasCustomAttachment(WZGS(args, 0)));
}

// The four makers differ in two flags handed to MakeAttachment: whether colour and alpha arguments
// are present, and whether an attachment of the same name is to be replaced.
void F_SkeletonAttachmentCreate(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    MakeAttachment(result, self, args, false, false);
}

// Here arguments 8 and 9 are read, so the registered argument count must cover ten arguments.
void F_SkeletonAttachmentCreateColour(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    MakeAttachment(result, self, args, true, false);
}

void F_SkeletonAttachmentReplace(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    MakeAttachment(result, self, args, false, true);
}

void F_SkeletonAttachmentReplaceColour(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    MakeAttachment(result, self, args, true, true);
}

// The result stays undefined.
void F_SkeletonAttachmentDestroy(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    CSkeletonInstance* skel = Skel(self);
    // The console line appears when there is a skeleton but no such attachment; without a skeleton
    // the call does nothing.
    if (skel != nullptr && !skel->DestroyAttachment(WZGS(args, 0)))
        DebugConsole->Output(
            "skeleton_attachment_destroy: Attempted to destroy non-existant attachment '%s'\n", WZGS(args, 0));
}

void F_SkeletonSlotColourGet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    // White with its opaque top byte is -1 as well, so the slot is looked for on its own.
    const CSkeletonInstance* skel = Skel(self);
    const char* slot = WZGS(args, 0);
    // The mask drops the top byte, leaving 24 colour bits: 0xFF0000FF becomes 0x0000FF, which is
    // 255. A slot that was found thus gives 0 to 16777215, and -1 is left to mean a missing slot
    // or skeleton.
    if (skel != nullptr && skel->skeleton->FindSlot(slot) >= 0)
        result = static_cast<double>(skel->GetSlotColour(slot) & 0xFFFFFF);
}

void F_SkeletonSlotColourSet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (CSkeletonInstance* skel = Skel(self)) {
        // One copy of the name serves both calls, as colour and alpha are set separately. The
        // result is 1 even when no slot has that name.
        const std::string slot = WZGS(args, 0);
        skel->SetSlotColour(slot.c_str(), WZGI32(args, 1));
        skel->SetSlotAlpha(slot.c_str(), WZGF(args, 2));
        result = 1.0;
    }
}

void F_SkeletonSlotAlphaGet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (const CSkeletonInstance* skel = Skel(self))
        result = static_cast<double>(skel->GetSlotAlpha(WZGS(args, 0)));
}

// Three answers are possible: -1 without a skeleton, 0 when GetBoneData returns false and 1 when
// it returns true. The setter and the two bone state functions below answer in the same way.
void F_SkeletonBoneDataGet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (const CSkeletonInstance* skel = Skel(self))
        result = skel->GetBoneData(WZGS(args, 0), WZGI32(args, 1)) ? 1.0 : 0.0;
}

void F_SkeletonBoneDataSet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (CSkeletonInstance* skel = Skel(self))
        result = skel->SetBoneData(WZGS(args, 0), WZGI32(args, 1)) ? 1.0 : 0.0;
}

// Works as the bone data pair does, but through the skeleton's bone state calls.
void F_SkeletonBoneStateGet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (const CSkeletonInstance* skel = Skel(self))
        result = skel->GetBoneState(WZGS(args, 0), WZGI32(args, 1)) ? 1.0 : 0.0;
}

void F_SkeletonBoneStateSet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (CSkeletonInstance* skel = Skel(self))
        result = skel->SetBoneState(WZGS(args, 0), WZGI32(args, 1)) ? 1.0 : 0.0;
}

void F_SkeletonCollisionDrawSet(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (CSkeletonInstance* skel = Skel(self)) {
        // The flag is only stored on the skeleton instance; nothing is drawn by this call.
        skel->drawCollision = WZGB(args, 0);
        result = 1.0;
    }
}

void F_SkeletonGetNumBounds(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    // Without a skeleton the count is 0, so a script loop over the bounds does not run.
    result = 0.0;
    if (CSkeletonInstance* skel = Skel(self))
        result = skel->GetNumBounds();
}

// Returns a flat array: the number of points, the name, then x and y for each point. A box of four
// points gives 10 elements: 4, the name and 8 coordinates. When there is no such box, the array
// holds 0 and an empty name, so the first two entries can be read in either case.
void F_SkeletonGetBounds(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Array_CreateResult(result);
    std::string name;
    std::vector<float> points;
    const CSkeletonInstance* skel = Skel(self);
    if (skel == nullptr || !skel->GetBounds(WZGI32(args, 0), name, points)) {
        Array_Append(result, RValue(0.0));
        const char* empty = "";
        // The text is given as a start and an end pointer; the same pointer twice makes it empty.
        Array_AppendText(result, empty, empty);
        return;
    }
    // The points are stored as x, y pairs, so half the number of floats is the number of points.
    Array_Append(result, RValue(static_cast<double>(points.size() / 2)));
    Array_AppendText(result, name.data(), name.data() + name.size());
    for (float point : points)
        Array_Append(result, RValue(static_cast<double>(point)));
}

// Returns four numbers in every case, all 0 when there is no skeleton or nothing to measure.
void F_SkeletonGetMinMax(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    Array_CreateResult(result);
    float box[4] = {0, 0, 0, 0};
    CSkeletonInstance* skel = Skel(self);
    // The box is cleared again after a failed call, since GetMinMax may have written part of it
    // before returning false.
    if (skel == nullptr || !skel->GetMinMax(box))
        box[0] = box[1] = box[2] = box[3] = 0;
    for (float side : box)
        Array_Append(result, RValue(static_cast<double>(side)));
}

// The result stays undefined: the list carries the slots found.
void F_SkeletonFindSlot(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    const CSprite* sprite = self != nullptr ? Sprite_Get(self->sprite_index) : nullptr;
    // FindSkeletonSlots clears the list before it looks for the skeleton. Testing for the skeleton
    // here first leaves the script's list as it was when the instance has none.
    if (sprite != nullptr && sprite->type == SPRITE_TYPE_SKELETON && Skel(self) != nullptr)
        sprite->FindSkeletonSlots(self, WZGF(args, 0), WZGF(args, 1), WZGI32(args, 2));
}

// draw_skeleton and draw_skeleton_time: sprite, animation, skin, frame or time, x, y, xscale, yscale,
// angle, colour, alpha.
void F_DrawSkeleton(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    // Stays -1 after a successful draw too, so the result does not tell whether anything was
    // drawn.
    result = -1.0;
    const int index = WZGI32(args, 0);
    CSkeletonSprite* data = SkeletonSpriteOf(index);
    if (data == nullptr || !data->IsValid())
        return;
    // Both names are copied so that reading one argument cannot affect the text of the other.
    const std::string animation = WZGS(args, 1), skin = WZGS(args, 2);
    // The calling instance is passed along only when it shows this very sprite; for any other
    // sprite its skeleton state would not belong to the data drawn.
    CInstance* owner = self != nullptr && self->sprite_index == index ? self : nullptr;
    data->DrawSkeleton(animation.c_str(), skin.c_str(), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6),
        WZGF(args, 7), WZGF(args, 8), WZGI32(args, 9), WZGF(args, 10), owner);
}

// Takes a time where the function above takes a frame. The calling instance plays no part, so the
// drawing depends on the arguments alone.
void F_DrawSkeletonTime(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    CSkeletonSprite* data = SkeletonSpriteOf(WZGI32(args, 0));
    if (data == nullptr || !data->IsValid())
        return;
    const std::string animation = WZGS(args, 1), skin = WZGS(args, 2);
    data->DrawTime(animation.c_str(), skin.c_str(), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6),
        WZGF(args, 7), WZGF(args, 8), WZGI32(args, 9), WZGF(args, 10));
}

// sprite, animation, frame, x, y, xscale, yscale, angle, colour (the lines take the draw colour).
void F_DrawSkeletonCollision(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    CSkeletonSprite* data = SkeletonSpriteOf(WZGI32(args, 0));
    if (data == nullptr || !data->IsValid())
        return;
    // Arguments 1 to 7 are passed on; the colour in argument 8 is not read.
    data->DrawCollision(
        WZGS(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6), WZGF(args, 7));
}

// Draws with the skeleton state of another instance, found by its id, while animation, skin,
// frame, place and colour come from the arguments. A missing instance and one without a skeleton
// each get their own console line, and the result stays -1 throughout.
void F_DrawSkeletonInstance(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    const int id = WZGI32(args, 0);
    CInstance* instance = Instance_FindById(id);
    if (instance == nullptr) {
        DebugConsole->Output("skeleton_draw_instance: could not find specified instance %d\n", id);
        return;
    }
    const CSkeletonInstance* source = Skeleton_GetInstance(instance);
    if (source == nullptr) {
        DebugConsole->Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
        return;
    }
    // The data comes from the sprite the found instance shows now, not from the caller's sprite.
    CSkeletonSprite* data = SkeletonSpriteOf(instance->sprite_index);
    const std::string animation = WZGS(args, 1), skin = WZGS(args, 2);
    data->DrawInstance(*source, animation.c_str(), skin.c_str(), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
        WZGF(args, 6), WZGF(args, 7), WZGF(args, 8), WZGI32(args, 9), WZGF(args, 10));
}

// Enters the built-ins in the function registry, which must happen before a script can call them
// by name.
void Skeleton_RegisterFunctions()
{
#define SKELETON_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    // The table applies the macro to each of its entries, giving one Function_Add call with the
    // script name, the function and its argument count. A new built-in is therefore added in the
    // table, not here.
    SKELETON_BUILTINS(SKELETON_REGISTER_BUILTIN)
#undef SKELETON_REGISTER_BUILTIN
}
