// game_save, game_load and their buffer forms.

#include "Files/Code/Arguments.h"
#include "Files/GameSave/GameSave.h"

// The result argument is left alone by both file forms, so a failed save or load shows only on the
// console or as a raised error.
void F_Game_Save(RValue&, CInstance*, CInstance*, int, RValue* args) { Game_Save(WZGS(args, 0)); }

void F_Game_Load(RValue&, CInstance*, CInstance*, int, RValue* args) { Game_Load(WZGS(args, 0)); }

void F_Game_Save_Buffer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Game_SaveToBuffer(WZGI32(args, 0)) ? 1.0 : 0.0;
}

void F_Game_Load_Buffer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Game_LoadFromBuffer(WZGI32(args, 0)) ? 1.0 : 0.0;
}

void Function_GameSave_Init()
{
// Each row of GAME_SAVE_BUILTINS becomes one Function_Add call; the header declares the functions
// from the same list.
#define GAME_SAVE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    GAME_SAVE_BUILTINS(GAME_SAVE_REGISTER_BUILTIN)
#undef GAME_SAVE_REGISTER_BUILTIN
}
