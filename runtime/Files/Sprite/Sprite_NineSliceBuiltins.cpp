/*
 * Lets scripts make nine-slice settings and choose which ones a sprite uses. Registration puts the
 * functions in the registry, and scripts can call them by name only after that. The getter and
 * setter look the sprite up by id and leave -1 as the result when that fails. Every attach or
 * detach goes through CSprite::SetNineSlice, which settles ownership and the collector's view.
 */
#include "Files/Sprite/Sprite_NineSliceBuiltins.h"

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_NineSlice.h"
#include "Files/Value/Error.h"

namespace {

void SetObject(RValue& result, WZObjectBase* object)
{
    // Whatever the result held is released before its fields are overwritten directly, as these
    // writes bypass RValue's assignment.
    result.FreeOwned();
    result.pObj = object;
    result.flags = 0;
    result.kind = VALUE_OBJECT;
}

CSprite* FindSprite(RValue* args)
{
    const int32_t index = WZGI32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr)
        DebugConsole->Output("Sprite id %d not found\n", index);
    return sprite;
}

bool IsNumber(const RValue& value)
{
    // Filtering by kind first means a string or an undefined value reaches the error message
    // instead of being converted to a number.
    const uint32_t kind = value.Kind();
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

}  // namespace

void F_Sprite_NineSlice_Create(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetObject(result, new CNineSliceData());
}

void F_Sprite_Get_NineSlice(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 1) {
        Error_Raise("Invalid number of arguments to sprite_get_nineslice() - should be 1 argument");
        return;
    }
    CSprite* sprite = FindSprite(args);
    if (sprite == nullptr)
        return;
    // The settings made on the first request are attached at once, so a second call returns the
    // same object and changes made by the script affect the sprite's own draws.
    if (sprite->nineSlice == nullptr)
        sprite->SetNineSlice(new CNineSliceData());
    SetObject(result, sprite->nineSlice);
}

void F_Sprite_Set_NineSlice(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 2) {
        Error_Raise("Invalid number of arguments passed to sprite_set_nineslice() - should be 2 arguments");
        return;
    }
    CSprite* sprite = FindSprite(args);
    if (sprite == nullptr)
        return;
    const RValue& settings = args[1];
    // The kind is tested before pObj is read, and objectKind before the downcast, since a script
    // can pass any struct.
    if (settings.Kind() == VALUE_OBJECT && settings.pObj != nullptr
        && settings.pObj->objectKind == OBJECT_KIND_NINE_SLICE) {
        sprite->SetNineSlice(static_cast<CNineSliceData*>(settings.pObj));
    } else if (IsNumber(settings) && settings.ToInt32() == -1) {
        sprite->SetNineSlice(nullptr);
    } else {
        DebugConsole->Output(
            "Invalid second argument passed to sprite_set_nineslice() - should be a nineslice object\n");
    }
}

void Sprite_RegisterNineSliceFunctions()
{
// The list gives name, count, function, while Function_Add takes the function before the count, so
// the macro swaps them.
#define SPRITE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SPRITE_NINESLICE_BUILTINS(SPRITE_REGISTER_BUILTIN)
#undef SPRITE_REGISTER_BUILTIN
}
