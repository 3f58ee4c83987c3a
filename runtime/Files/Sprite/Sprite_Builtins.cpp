#include "Files/Sprite/Sprite_Builtins.h"

#include "Files/Code/Arguments.h"
#include "Files/Code/Error.h"
#include "Files/Sprite/Sprite_Main.h"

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

void F_Sprite_Merge(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CSprite* destination = Sprite_Get(WZGI32(args, 0));
    const CSprite* source = Sprite_Get(WZGI32(args, 1));
    if (destination == nullptr || source == nullptr) {
        Error_Raise("Cannot merge to or from non-existing sprite");
        return;
    }
    // The first refusal that applies, in this order.
    const struct {
        bool applies;
        const char* text;
    } refusals[] = {
        {destination->type == SPRITE_TYPE_VECTOR,
            "sprite_merge: not supported for vector sprites - destination sprite is a vector sprite"},
        {source->type == SPRITE_TYPE_VECTOR,
            "sprite_merge: not supported for vector sprites - source sprite is a vector sprite"},
        {destination->type == SPRITE_TYPE_SKELETON,
            "sprite_merge: not supported for skeleton based sprites - destination sprite is a skeleton sprite"},
        {source->type == SPRITE_TYPE_SKELETON,
            "sprite_merge: not supported for skeleton based sprites - source sprite is a skeleton sprite"},
    };
    for (const auto& refusal : refusals) {
        if (refusal.applies) {
            Error_Raise("%s", refusal.text);
            return;
        }
    }
    destination->Merge(*source);
}

void Sprite_RegisterFunctions()
{
#define SPRITE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SPRITE_BUILTINS(SPRITE_REGISTER_BUILTIN)
#undef SPRITE_REGISTER_BUILTIN
}
