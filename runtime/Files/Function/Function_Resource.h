#pragma once
// Asset lookup by name across the asset tables, names by kind and index, and calls of a built-in or
// a script by number. Kinds: -1 none, 0 object, 1 sprite, 2 sound, 3 room, 4 background (older game
// data), 5 path, 6 script (100000 + table position), 7 font, 8 time line, 9 tileset, 10 shader,
// 11 sequence, 12 animation curve, 13 particle system. Tables this runtime does not have yet know
// no names. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Function/Function_Registry.h"

constexpr int ASSET_NONE = -1;
constexpr int ASSET_OBJECT = 0;
constexpr int ASSET_SPRITE = 1;
constexpr int ASSET_ROOM = 3;
constexpr int ASSET_SCRIPT = 6;

// The first asset of that name, asked in the order objects, sprites, sounds, backgrounds, paths,
// fonts, time lines, scripts, rooms, shaders, sequences, curves, particle systems; -1 when none. On a
// hit the kind is written, else it is left alone.
int Asset_FindByName(const char* name, int* kind);
// Null for a kind without names or an index without an asset.
const char* Asset_GetName(int index, int kind);

#define RESOURCE_BUILTINS(X)                                                                                           \
    X("script_exists", 1, F_Script_Exists)                                                                             \
    X("script_get_name", 1, F_Script_Get_Name)                                                                         \
    X("script_execute", -1, F_Script_Execute)                                                                          \
    X("script_execute_ext", -1, F_Script_Execute_Ext)                                                                  \
    X("room_exists", 1, F_Room_Exists)                                                                                 \
    X("room_get_name", 1, F_Room_Get_Name)                                                                             \
    X("room_add", 0, F_Room_Add)                                                                                       \
    X("room_duplicate", 1, F_Room_Duplicate)                                                                           \
    X("room_assign", 2, F_Room_Assign)                                                                                 \
    X("asset_get_index", 1, F_Asset_Get_Index)                                                                         \
    X("asset_get_type", 1, F_Asset_Get_Type)

RESOURCE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// The resource family, in its order: the sprite built-ins, then the list above.
void Builtins_RegisterResource();
