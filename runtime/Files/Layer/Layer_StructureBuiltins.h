#pragma once
// The layer built-ins that change the structure of a room's layers or ask about it as a whole:
// creating, destroying and moving layers, listing layers and elements, moving elements, instances on
// layers and their activation. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define LAYER_STRUCTURE_BUILTINS(X)                                                                                    \
    X("layer_create", 2, F_Layer_Create)                                                                               \
    X("layer_destroy", 1, F_Layer_Destroy)                                                                             \
    X("layer_destroy_instances", 1, F_Layer_Destroy_Instances)                                                         \
    X("layer_depth", 2, F_Layer_Depth)                                                                                 \
    X("layer_get_id_at_depth", 1, F_Layer_Get_Id_At_Depth)                                                             \
    X("layer_get_all", 0, F_Layer_Get_All)                                                                             \
    X("layer_get_all_elements", 1, F_Layer_Get_All_Elements)                                                           \
    X("layer_element_move", 2, F_Layer_Element_Move)                                                                   \
    X("layer_add_instance", 2, F_Layer_Add_Instance)                                                                   \
    X("layer_has_instance", 2, F_Layer_Has_Instance)                                                                   \
    X("instance_deactivate_layer", 1, F_Instance_Deactivate_Layer)                                                     \
    X("instance_activate_layer", 1, F_Instance_Activate_Layer)

LAYER_STRUCTURE_BUILTINS(FUNCTION_DECLARE_BUILTIN)
