#pragma once
// The sprite built-ins of origins, bounding boxes and collision masks. Queries give -1 for a sprite
// that does not exist; the setters ignore one. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define SPRITE_BOX_BUILTINS(X)                                                                                         \
    X("sprite_get_bbox_mode", 1, F_Sprite_Get_BBox_Mode)                                                               \
    X("sprite_get_bbox_left", 1, F_Sprite_Get_BBox_Left)                                                               \
    X("sprite_get_bbox_right", 1, F_Sprite_Get_BBox_Right)                                                             \
    X("sprite_get_bbox_top", 1, F_Sprite_Get_BBox_Top)                                                                 \
    X("sprite_get_bbox_bottom", 1, F_Sprite_Get_BBox_Bottom)                                                           \
    X("sprite_collision_mask", 9, F_Sprite_Collision_Mask)                                                             \
    X("sprite_set_offset", 3, F_Sprite_Set_Offset)                                                                     \
    X("sprite_set_bbox_mode", 2, F_Sprite_Set_BBox_Mode)                                                               \
    X("sprite_set_bbox", 5, F_Sprite_Set_BBox)

SPRITE_BOX_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Sprite_RegisterBoxFunctions();
// Marks the boxes of the current room's instances drawn with the sprite (active and deactivated) out of
// date; instances that only use it as their mask are left alone.
void Sprite_RefreshInstanceBoxes(int sprite);
