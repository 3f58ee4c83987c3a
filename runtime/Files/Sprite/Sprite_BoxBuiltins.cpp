/*
 * Lets scripts read and change a sprite's bounding box, origin and collision mask. The getters
 * share one helper that looks the sprite up and answers -1 if there is none; the setters do
 * nothing for a missing sprite. After a change of box or origin, the instances drawn with the
 * sprite are marked so that boxes worked out from the old values are not kept.
 * Sprite_RegisterBoxFunctions has to run before scripts can call the functions by name.
 */
#include "Files/Sprite/Sprite_BoxBuiltins.h"

#include "Files/Code/Arguments.h"
#include "Files/Instance/Instance.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

namespace {

template <typename Field>
void Query(RValue& result, RValue* args, Field field)
{
    const CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    result = sprite != nullptr ? static_cast<double>(field(*sprite)) : -1.0;
}

// Only sets marks; no box is computed here, so the cost is one walk along the room's list.
void MarkList(const RoomInstanceList& list, int sprite)
{
    for (CInstance* instance = list.first; instance != nullptr; instance = instance->roomNext) {
        if (instance->sprite_index != sprite)
            continue;
        instance->flags |= INSTANCE_FLAG_BBOX_DIRTY;
        instance->MarkCollisionDirty();
    }
}

}  // namespace

void Sprite_RefreshInstanceBoxes(int sprite)
{
    // With no room running there are no lists to walk.
    if (g_RunRoom == nullptr)
        return;
    MarkList(g_RunRoom->active, sprite);
    // Deactivated instances are marked too, or they could come back with a box from before the
    // change.
    MarkList(g_RunRoom->deactivated, sprite);
}

void F_Sprite_Get_BBox_Mode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Query(result, args, [](const CSprite& sprite) { return sprite.bboxMode; });
}

void F_Sprite_Get_BBox_Left(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Query(result, args, [](const CSprite& sprite) { return sprite.bboxLeft; });
}

void F_Sprite_Get_BBox_Right(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Query(result, args, [](const CSprite& sprite) { return sprite.bboxRight; });
}

void F_Sprite_Get_BBox_Top(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Query(result, args, [](const CSprite& sprite) { return sprite.bboxTop; });
}

void F_Sprite_Get_BBox_Bottom(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Query(result, args, [](const CSprite& sprite) { return sprite.bboxBottom; });
}

void F_Sprite_Collision_Mask(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    if (sprite == nullptr || sprite->frameCount <= 0)
        return;
    // The mask is built from pixels, so other sprite types raise an error. A missing sprite or one
    // without frames has already returned silently.
    if (sprite->type != SPRITE_TYPE_BITMAP) {
        Error_Raise("sprite_collision_mask: not supported for vector sprites");
        return;
    }
    const float rect[4] = {WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6)};
    const int kind = WZGI32(args, 7);
    // Kind 1 is the one shape that turns precise off.
    sprite->precise = kind != 1;
    // The tolerance is a byte compared against the pixels' top byte.
    const auto threshold = static_cast<uint32_t>(WZGI32(args, 8)) << 24;
    // Argument 1 must be above 0 to count as true. The threshold has been shifted into the top
    // byte, so a tolerance of 128 arrives as 0x80000000.
    sprite->SetCollisionMask(WZGI32(args, 1) > 0, WZGI32(args, 2), rect, kind, threshold);
}

void F_Sprite_Set_Offset(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr)
        return;
    sprite->xOrigin = WZGI32(args, 1);
    sprite->yOrigin = WZGI32(args, 2);
    // The radius is recomputed only once both origin coordinates are in place, since it is taken
    // from the sprite's current state.
    sprite->ComputeCullRadius();
    Sprite_RefreshInstanceBoxes(index);
}

void F_Sprite_Set_BBox_Mode(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr)
        return;
    sprite->SetBoundingBoxMode(WZGI32(args, 1));
    Sprite_RefreshInstanceBoxes(index);
}

void F_Sprite_Set_BBox(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr)
        return;
    const float rect[4] = {WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4)};
    sprite->SetBoundingBox(rect);
    Sprite_RefreshInstanceBoxes(index);
}

void Sprite_RegisterBoxFunctions()
{
#define SPRITE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    // The list macro applies the one defined above to its entries, each giving a script name, an
    // argument count and a function. A new builtin is registered by adding it to that list.
    SPRITE_BOX_BUILTINS(SPRITE_REGISTER_BUILTIN)
#undef SPRITE_REGISTER_BUILTIN
}
