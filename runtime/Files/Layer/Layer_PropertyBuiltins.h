#pragma once
// The layer built-ins that read or change one property of a layer (id, name, depth, visibility,
// offsets, speeds, shader,
// begin and end scripts), the target room and what an element id names. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define LAYER_PROPERTY_BUILTINS(X)                                                                                     \
    X("layer_get_id", 1, F_Layer_Get_Id)                                                                               \
    X("layer_exists", 1, F_Layer_Exists)                                                                               \
    X("layer_get_name", 1, F_Layer_Get_Name)                                                                           \
    X("layer_get_depth", 1, F_Layer_Get_Depth)                                                                         \
    X("layer_set_visible", 2, F_Layer_Set_Visible)                                                                     \
    X("layer_get_visible", 1, F_Layer_Get_Visible)                                                                     \
    X("layer_x", 2, F_Layer_X)                                                                                         \
    X("layer_y", 2, F_Layer_Y)                                                                                         \
    X("layer_hspeed", 2, F_Layer_HSpeed)                                                                               \
    X("layer_vspeed", 2, F_Layer_VSpeed)                                                                               \
    X("layer_get_x", 1, F_Layer_Get_X)                                                                                 \
    X("layer_get_y", 1, F_Layer_Get_Y)                                                                                 \
    X("layer_get_hspeed", 1, F_Layer_Get_HSpeed)                                                                       \
    X("layer_get_vspeed", 1, F_Layer_Get_VSpeed)                                                                       \
    X("layer_script_begin", 2, F_Layer_Script_Begin)                                                                   \
    X("layer_script_end", 2, F_Layer_Script_End)                                                                       \
    X("layer_shader", 2, F_Layer_Shader)                                                                               \
    X("layer_get_script_begin", 1, F_Layer_Get_Script_Begin)                                                           \
    X("layer_get_script_end", 1, F_Layer_Get_Script_End)                                                               \
    X("layer_get_shader", 1, F_Layer_Get_Shader)                                                                       \
    X("layer_set_target_room", 1, F_Layer_Set_Target_Room)                                                             \
    X("layer_get_target_room", 0, F_Layer_Get_Target_Room)                                                             \
    X("layer_reset_target_room", 0, F_Layer_Reset_Target_Room)                                                         \
    X("layer_get_element_type", 1, F_Layer_Get_Element_Type)                                                           \
    X("layer_get_element_layer", 1, F_Layer_Get_Element_Layer)                                                         \
    X("layer_instance_get_instance", 1, F_Layer_Instance_Get_Instance)

LAYER_PROPERTY_BUILTINS(FUNCTION_DECLARE_BUILTIN)
