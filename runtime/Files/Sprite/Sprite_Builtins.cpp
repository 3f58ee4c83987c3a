#include "Files/Sprite/Sprite_Builtins.h"

#include <utility>

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

namespace {

// A field of the sprite, or -1 for none.
template <typename Field>
double Query(RValue* args, Field field)
{
    const CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    return sprite != nullptr ? static_cast<double>(field(*sprite)) : -1.0;
}

}  // namespace

void F_Sprite_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Sprite_Exists(WZGI32(args, 0)) ? 1.0 : 0.0;
}

void F_Sprite_Get_Name(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RValue::SetString(&result, Sprite_GetName(WZGI32(args, 0)));
}

void F_Sprite_Get_Number(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Query(args, [](const CSprite& sprite) { return sprite.frameCount; });
}

void F_Sprite_Get_Width(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Query(args, [](const CSprite& sprite) { return sprite.width; });
}

void F_Sprite_Get_Height(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Query(args, [](const CSprite& sprite) { return sprite.height; });
}

void F_Sprite_Get_XOffset(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Query(args, [](const CSprite& sprite) { return sprite.xOrigin; });
}

void F_Sprite_Get_YOffset(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Query(args, [](const CSprite& sprite) { return sprite.yOrigin; });
}

// A sprite added from a file or address never has precise collision.
void F_Sprite_Add(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(Sprite_Add(
        WZGS(args, 0), WZGI32(args, 1), false, WZGB(args, 2), WZGB(args, 3), WZGI32(args, 4), WZGI32(args, 5)));
}

void F_Sprite_Delete(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    result = Sprite_Exists(index) ? (Sprite_Delete(index) ? 1.0 : 0.0) : -1.0;
}

// Vector and skeleton sprites cannot be copied: no result is set.
void F_Sprite_Duplicate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    const CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr)
        result = -1.0;
    else if (sprite->type == SPRITE_TYPE_VECTOR)
        Error_Raise("sprite_duplicate: not supported for vector sprites");
    else if (sprite->type == SPRITE_TYPE_SKELETON)
        Error_Raise("sprite_duplicate: not supported for skeleton based sprites");
    else
        result = static_cast<double>(Sprite_Duplicate(index));
}

namespace {

// The two sprites of a merge or an assignment, or null for both after the first refusal that applies
// ("Cannot merge to or from non-existing sprite" and the kinds that cannot be copied, in this order).
std::pair<CSprite*, const CSprite*> CopyPair(RValue* args, const char* builtin, const char* verb)
{
    CSprite* destination = Sprite_Get(WZGI32(args, 0));
    const CSprite* source = Sprite_Get(WZGI32(args, 1));
    if (destination == nullptr || source == nullptr) {
        Error_Raise("Cannot %s to or from non-existing sprite", verb);
        return {nullptr, nullptr};
    }
    const struct {
        bool applies;
        const char* text;
    } refusals[] = {
        {destination->type == SPRITE_TYPE_VECTOR,
            "not supported for vector sprites - destination sprite is a vector sprite"},
        {source->type == SPRITE_TYPE_VECTOR, "not supported for vector sprites - source sprite is a vector sprite"},
        {destination->type == SPRITE_TYPE_SKELETON,
            "not supported for skeleton based sprites - destination sprite is a skeleton sprite"},
        {source->type == SPRITE_TYPE_SKELETON,
            "not supported for skeleton based sprites - source sprite is a skeleton sprite"},
    };
    for (const auto& refusal : refusals) {
        if (refusal.applies) {
            Error_Raise("%s: %s", builtin, refusal.text);
            return {nullptr, nullptr};
        }
    }
    return {destination, source};
}

}  // namespace

void F_Sprite_Merge(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const auto [destination, source] = CopyPair(args, "sprite_merge", "merge");
    if (destination != nullptr)
        destination->Merge(*source);
}

// A sprite assigned to itself stays as it is: copying would clear it before reading it.
void F_Sprite_Assign(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const auto [destination, source] = CopyPair(args, "sprite_assign", "assign");
    if (destination != nullptr && destination != source)
        destination->Assign(*source);
}

void F_Sprite_Set_Alpha_From_Sprite(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    const CSprite* source = Sprite_Get(WZGI32(args, 1));
    if (sprite != nullptr && source != nullptr)
        sprite->SetAlphaFromSprite(*source);
}

// Precise collision is on for a replaced sprite, unlike sprite_add.
void F_Sprite_Replace(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    if (!Sprite_Exists(index)) {
        result = -1.0;
        return;
    }
    result = Sprite_Replace(index, WZGS(args, 1), WZGI32(args, 2), true, WZGI32(args, 3) > 0, WZGI32(args, 4) > 0,
                 WZGI32(args, 5), WZGI32(args, 6))
        ? 1.0
        : 0.0;
}

namespace {

// The sprite, or null after the not-found line the speed built-ins print.
CSprite* SpeedSprite(RValue* args)
{
    const int index = WZGI32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr)
        DebugConsole->Output("Sprite id %d not found\n", index);
    return sprite;
}

}  // namespace

// No playback sequence is ever loaded here, so the sprite's own speed is the whole story.
void F_Sprite_Set_Speed(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CSprite* sprite = SpeedSprite(args)) {
        sprite->playbackSpeed = WZGF(args, 1);
        sprite->playbackSpeedType = WZGI32(args, 2);
    }
}

void F_Sprite_Get_Speed_Type(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CSprite* sprite = SpeedSprite(args);
    result = sprite != nullptr ? static_cast<double>(sprite->playbackSpeedType) : -1.0;
}

void F_Sprite_Get_Speed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CSprite* sprite = SpeedSprite(args);
    result = sprite != nullptr ? static_cast<double>(sprite->playbackSpeed) : -1.0;
}

void Sprite_RegisterFunctions()
{
#define SPRITE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SPRITE_BUILTINS(SPRITE_REGISTER_BUILTIN)
    if (GameData_State().currentGeneration)
        SPRITE_SPEED_BUILTINS(SPRITE_REGISTER_BUILTIN)
#undef SPRITE_REGISTER_BUILTIN
}
