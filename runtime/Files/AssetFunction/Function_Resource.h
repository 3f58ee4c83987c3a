#pragma once
// Asset lookup by name across the asset tables, names by kind and index, and calls of a built-in or
// a script by number. Kinds: -1 none, 0 object, 1 sprite, 2 sound, 3 room, 4 background (older game
// data), 5 path, 6 script (100000 + table position), 7 font, 8 time line, 9 tileset, 10 shader,
// 11 sequence, 12 animation curve, 13 particle system (found by name, but never named). Main thread
// only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

constexpr int ASSET_NONE = -1;
constexpr int ASSET_OBJECT = 0;
constexpr int ASSET_SPRITE = 1;
constexpr int ASSET_SOUND = 2;
constexpr int ASSET_ROOM = 3;
constexpr int ASSET_BACKGROUND = 4;
constexpr int ASSET_PATH = 5;
constexpr int ASSET_SCRIPT = 6;
constexpr int ASSET_FONT = 7;
constexpr int ASSET_TIMELINE = 8;
constexpr int ASSET_TILESET = 9;
constexpr int ASSET_SHADER = 10;
constexpr int ASSET_SEQUENCE = 11;
constexpr int ASSET_ANIMATION_CURVE = 12;
constexpr int ASSET_PARTICLE_SYSTEM = 13;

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

// Object definitions and stored rooms (Function_ResourceWorld.cpp). Setters of a missing object or
// room, or of a view outside 0..7, change nothing.
#define OBJECT_BUILTINS(X)                                                                                             \
    X("object_exists", 1, F_Object_Exists)                                                                             \
    X("object_get_name", 1, F_Object_Get_Name)                                                                         \
    X("object_get_sprite", 1, F_Object_Get_Sprite)                                                                     \
    X("object_get_solid", 1, F_Object_Get_Solid)                                                                       \
    X("object_get_visible", 1, F_Object_Get_Visible)                                                                   \
    X("object_get_persistent", 1, F_Object_Get_Persistent)                                                             \
    X("object_get_mask", 1, F_Object_Get_Mask)                                                                         \
    X("object_get_parent", 1, F_Object_Get_Parent)                                                                     \
    X("object_get_physics", 1, F_Object_Get_Physics)                                                                   \
    X("object_is_ancestor", 2, F_Object_Is_Ancestor)                                                                   \
    X("object_set_sprite", 2, F_Object_Set_Sprite)                                                                     \
    X("object_set_solid", 2, F_Object_Set_Solid)                                                                       \
    X("object_set_visible", 2, F_Object_Set_Visible)                                                                   \
    X("object_set_persistent", 2, F_Object_Set_Persistent)                                                             \
    X("object_set_mask", 2, F_Object_Set_Mask)                                                                         \
    X("object_set_parent", 2, F_Object_Set_Parent)                                                                     \
    X("object_add", 0, F_Object_Add)                                                                                   \
    X("object_delete", 1, F_Object_Delete)                                                                             \
    X("object_event_clear", 3, F_Object_Event_Clear)                                                                   \
    X("object_event_add", 4, F_Object_Event_Add)

#define ROOM_BUILTINS(X)                                                                                               \
    X("room_set_width", 2, F_Room_Set_Width)                                                                           \
    X("room_set_height", 2, F_Room_Set_Height)                                                                         \
    X("room_set_caption", 2, F_Room_Set_Caption)                                                                       \
    X("room_set_persistent", 2, F_Room_Set_Persistent)                                                                 \
    X("room_set_background_color", 3, F_Room_Set_Background_Colour)                                                    \
    X("room_set_background_colour", 3, F_Room_Set_Background_Colour)                                                   \
    X("room_set_view_enabled", 2, F_Room_Set_View_Enabled)                                                             \
    X("room_instance_add", 4, F_Room_Instance_Add)                                                                     \
    X("room_instance_clear", 1, F_Room_Instance_Clear)

#define TIMELINE_BUILTINS(X)                                                                                           \
    X("timeline_exists", 1, F_Timeline_Exists)                                                                         \
    X("timeline_get_name", 1, F_Timeline_Get_Name)                                                                     \
    X("timeline_add", 0, F_Timeline_Add)                                                                               \
    X("timeline_delete", 1, F_Timeline_Delete)                                                                         \
    X("timeline_clear", 1, F_Timeline_Clear)                                                                           \
    X("timeline_moment_clear", 2, F_Timeline_Moment_Clear)                                                             \
    X("timeline_moment_add_script", 3, F_Timeline_Moment_Add_Script)                                                   \
    X("timeline_moment_add", 3, F_Timeline_Moment_Add)                                                                 \
    X("timeline_size", 1, F_Timeline_Size)                                                                             \
    X("timeline_max_moment", 1, F_Timeline_Max_Moment)

// Registered for second-generation game data only.
#define ROOM_VIEW_BUILTINS(X)                                                                                          \
    X("room_set_viewport", 7, F_Room_Set_Viewport)                                                                     \
    X("room_get_viewport", 2, F_Room_Get_Viewport)                                                                     \
    X("room_get_camera", 2, F_Room_Get_Camera)                                                                         \
    X("room_set_camera", 3, F_Room_Set_Camera)

RESOURCE_BUILTINS(FUNCTION_DECLARE_BUILTIN)
OBJECT_BUILTINS(FUNCTION_DECLARE_BUILTIN)
ROOM_BUILTINS(FUNCTION_DECLARE_BUILTIN)
TIMELINE_BUILTINS(FUNCTION_DECLARE_BUILTIN)
ROOM_VIEW_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// The resource family, in its order: the sprite built-ins, the scripts, the time lines, the objects,
// the rooms (their views with second-generation game data), then the asset lookups.
void Builtins_RegisterResource();
