#pragma once
// The layer sequence built-ins: sequence elements, which play a sequence on a layer. The transform
// setters print a console line for a missing element; every other miss is silent. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define LAYER_SEQUENCE_BUILTINS(X)                                                                                     \
    X("layer_sequence_create", 4, F_Layer_Sequence_Create)                                                             \
    X("layer_sequence_destroy", 1, F_Layer_Sequence_Destroy)                                                           \
    X("layer_sequence_exists", 2, F_Layer_Sequence_Exists)                                                             \
    X("layer_sequence_x", 2, F_Layer_Sequence_X)                                                                       \
    X("layer_sequence_y", 2, F_Layer_Sequence_Y)                                                                       \
    X("layer_sequence_angle", 2, F_Layer_Sequence_Angle)                                                               \
    X("layer_sequence_xscale", 2, F_Layer_Sequence_XScale)                                                             \
    X("layer_sequence_yscale", 2, F_Layer_Sequence_YScale)                                                             \
    X("layer_sequence_get_x", 1, F_Layer_Sequence_Get_X)                                                               \
    X("layer_sequence_get_y", 1, F_Layer_Sequence_Get_Y)                                                               \
    X("layer_sequence_get_angle", 1, F_Layer_Sequence_Get_Angle)                                                       \
    X("layer_sequence_get_xscale", 1, F_Layer_Sequence_Get_XScale)                                                     \
    X("layer_sequence_get_yscale", 1, F_Layer_Sequence_Get_YScale)                                                     \
    X("layer_sequence_headpos", 2, F_Layer_Sequence_Headpos)                                                           \
    X("layer_sequence_get_headpos", 1, F_Layer_Sequence_Get_Headpos)                                                   \
    X("layer_sequence_headdir", 2, F_Layer_Sequence_Headdir)                                                           \
    X("layer_sequence_get_headdir", 1, F_Layer_Sequence_Get_Headdir)                                                   \
    X("layer_sequence_speedscale", 2, F_Layer_Sequence_Speedscale)                                                     \
    X("layer_sequence_get_speedscale", 1, F_Layer_Sequence_Get_Speedscale)                                             \
    X("layer_sequence_pause", 1, F_Layer_Sequence_Pause)                                                               \
    X("layer_sequence_play", 1, F_Layer_Sequence_Play)                                                                 \
    X("layer_sequence_is_paused", 1, F_Layer_Sequence_Is_Paused)                                                       \
    X("layer_sequence_is_finished", 1, F_Layer_Sequence_Is_Finished)                                                   \
    X("layer_sequence_get_length", 1, F_Layer_Sequence_Get_Length)                                                     \
    X("layer_sequence_get_sequence", 1, F_Layer_Sequence_Get_Sequence)                                                 \
    X("layer_sequence_get_instance", 1, F_Layer_Sequence_Get_Instance)                                                 \
    X("sequence_instance_exists", 1, F_Sequence_Instance_Exists)

LAYER_SEQUENCE_BUILTINS(FUNCTION_DECLARE_BUILTIN)
