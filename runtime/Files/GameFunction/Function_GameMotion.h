/*
 * Two tables list the movement built-ins, each row holding the script name, the argument count and
 * the C++ function. The tables are expanded twice: here, to declare the functions, and in
 * Function_GameMotion_Init, to register them. Adding a built-in therefore takes one row and one
 * definition, and a row without a definition fails at link time because the registration refers to
 * the function. The count in a row is what gets registered; functions that accept fewer or more
 * arguments test argc themselves, as F_Move_AndCollide and F_MpGrid_ToDsGrid do.
 */
#pragma once
// The movement built-ins of the game family: motion, move commands, paths, and the motion-planning
// built-ins, which forward to the animation services' planner.

#include "Files/Code/Function_Registry.h"

// In registration order.
#define GAME_MOTION_BUILTINS(X)                                                                                        \
    X("motion_set", 2, F_Motion_Set)                                                                                   \
    X("motion_add", 2, F_Motion_Add)                                                                                   \
    X("move_random", 2, F_Move_Random)                                                                                 \
    X("move_snap", 2, F_Move_Snap)                                                                                     \
    X("move_wrap", 3, F_Move_Wrap)                                                                                     \
    X("move_towards_point", 3, F_Move_TowardsPoint)                                                                    \
    X("move_bounce_solid", 1, F_Move_BounceSolid)                                                                      \
    X("move_bounce_all", 1, F_Move_BounceAll)                                                                          \
    X("move_contact_solid", 2, F_Move_ContactSolid)                                                                    \
    X("move_contact_all", 2, F_Move_ContactAll)                                                                        \
    X("move_outside_solid", 2, F_Move_OutsideSolid)                                                                    \
    X("move_outside_all", 2, F_Move_OutsideAll)                                                                        \
    X("move_and_collide", 5, F_Move_AndCollide)                                                                        \
    X("path_start", 4, F_Path_Start)                                                                                   \
    X("path_end", 0, F_Path_End)

// These functions are defined in Function_GameMotionPlanning.cpp but registered along with the
// table above. The potential path forms take six arguments where the linear ones take five,
// because a factor sits before the last argument. Every row except the last has to end in a
// backslash, and a line comment between rows would swallow the rows after it, since lines are
// joined before comments are removed.
#define GAME_MOTION_PLANNING_BUILTINS(X)                                                                               \
    X("mp_grid_create", 6, F_MpGrid_Create)                                                                            \
    X("mp_grid_destroy", 1, F_MpGrid_Destroy)                                                                          \
    X("mp_grid_clear_all", 1, F_MpGrid_ClearAll)                                                                       \
    X("mp_grid_draw", 1, F_MpGrid_Draw)                                                                                \
    X("mp_grid_clear_cell", 3, F_MpGrid_ClearCell)                                                                     \
    X("mp_grid_add_cell", 3, F_MpGrid_AddCell)                                                                         \
    X("mp_grid_get_cell", 3, F_MpGrid_GetCell)                                                                         \
    X("mp_grid_clear_rectangle", 5, F_MpGrid_ClearRectangle)                                                           \
    X("mp_grid_add_rectangle", 5, F_MpGrid_AddRectangle)                                                               \
    X("mp_grid_add_instances", 3, F_MpGrid_AddInstances)                                                               \
    X("mp_grid_path", 7, F_MpGrid_Path)                                                                                \
    X("mp_grid_to_ds_grid", 1, F_MpGrid_ToDsGrid)                                                                      \
    X("mp_linear_path", 5, F_MpLinear_Path)                                                                            \
    X("mp_linear_path_object", 5, F_MpLinear_PathObject)                                                               \
    X("mp_linear_step", 4, F_MpLinear_Step)                                                                            \
    X("mp_linear_step_object", 4, F_MpLinear_StepObject)                                                               \
    X("mp_potential_path", 6, F_MpPotential_Path)                                                                      \
    X("mp_potential_path_object", 6, F_MpPotential_PathObject)                                                         \
    X("mp_potential_step", 4, F_MpPotential_Step)                                                                      \
    X("mp_potential_step_object", 4, F_MpPotential_StepObject)                                                         \
    X("mp_potential_settings", 4, F_MpPotential_Settings)

// The expansions carry no semicolons, so the macro passed in has to supply them. A definition
// whose parameters differ from the declared ones would compile as a separate overload and leave
// the declared function undefined, so a signature has to change for the whole family at once.
GAME_MOTION_BUILTINS(FUNCTION_DECLARE_BUILTIN)
// Forwarded to the motion-planning services (Files/Services/AnimationServices.h).
GAME_MOTION_PLANNING_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Function_GameMotion_Init();
