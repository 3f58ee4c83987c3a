#include "Files/Sprite/Sprite_Builtins.h"

#include "Files/Code/Arguments.h"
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

void Sprite_RegisterFunctions()
{
#define SPRITE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SPRITE_BUILTINS(SPRITE_REGISTER_BUILTIN)
#undef SPRITE_REGISTER_BUILTIN
}
