#pragma once
// The effect built-ins: fx_ ones that make effect instances and read or set their parameters, and
// the layer ones that attach an effect to a room layer, detach it, and switch it on and off.
// Registered for second-generation game data with the resource family.

#include "Files/Code/Function_Registry.h"

#define EFFECT_BUILTINS(X)                                                                                             \
    X("fx_create", 1, F_FX_Create)                                                                                     \
    X("fx_get_name", 1, F_FX_Get_Name)                                                                                 \
    X("fx_get_parameter", 2, F_FX_Get_Parameter)                                                                       \
    X("fx_get_parameter_names", 1, F_FX_Get_Parameter_Names)                                                           \
    X("fx_get_parameters", 1, F_FX_Get_Parameters)                                                                     \
    X("fx_set_parameter", -1, F_FX_Set_Parameter)                                                                      \
    X("fx_set_parameters", 2, F_FX_Set_Parameters)                                                                     \
    X("fx_get_single_layer", 1, F_FX_Get_Single_Layer)                                                                 \
    X("fx_set_single_layer", 2, F_FX_Set_Single_Layer)                                                                 \
    X("layer_set_fx", 2, F_Layer_Set_FX)                                                                               \
    X("layer_get_fx", 1, F_Layer_Get_FX)                                                                               \
    X("layer_clear_fx", 1, F_Layer_Clear_FX)                                                                           \
    X("layer_enable_fx", 2, F_Layer_Enable_FX)                                                                         \
    X("layer_fx_is_enabled", 1, F_Layer_FX_Is_Enabled)

EFFECT_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Effect_RegisterBuiltins();
