/*
 * Lists the movement built-ins once, as macros that apply a caller-supplied X to each entry, so
 * declarations and other uses can be generated from the same text. An entry of the first list
 * carries the script name, the argument count and the handler, and the header expands that list
 * itself to declare the handlers. The motion-planning list carries names and counts only, because
 * its entries share a single handler. A new movement built-in is added as one line in the first
 * list, at the place where it should be registered, plus a definition of its handler.
 */
#pragma once
// The movement built-ins of the game family: motion, move commands, paths, and the motion-planning
// names, which answer 0 until motion planning is built.

#include "Files/Function/Function_Registry.h"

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

// X takes two parameters here and three in the list above, so one macro cannot expand both. When
// an entry gets a body of its own, it needs a handler name and therefore has to move to a list of
// the three-parameter form. In both lists each line but the last must end in a backslash. A
// comment starting with two slashes inside a list would swallow the entries after it, because the
// compiler joins continued lines before it removes comments.
#define GAME_MOTION_PLANNING_BUILTINS(X)                                                                               \
    X("mp_grid_create", 6)                                                                                             \
    X("mp_grid_destroy", 1)                                                                                            \
    X("mp_grid_clear_all", 1)                                                                                          \
    X("mp_grid_draw", 1)                                                                                               \
    X("mp_grid_clear_cell", 3)                                                                                         \
    X("mp_grid_add_cell", 3)                                                                                           \
    X("mp_grid_get_cell", 3)                                                                                           \
    X("mp_grid_clear_rectangle", 5)                                                                                    \
    X("mp_grid_add_rectangle", 5)                                                                                      \
    X("mp_grid_add_instances", 3)                                                                                      \
    X("mp_grid_path", 7)                                                                                               \
    X("mp_grid_to_ds_grid", 1)                                                                                         \
    X("mp_linear_path", 5)                                                                                             \
    X("mp_linear_path_object", 5)                                                                                      \
    X("mp_linear_step", 4)                                                                                             \
    X("mp_linear_step_object", 4)                                                                                      \
    X("mp_potential_path", 6)                                                                                          \
    X("mp_potential_path_object", 6)                                                                                   \
    X("mp_potential_step", 4)                                                                                          \
    X("mp_potential_step_object", 4)                                                                                   \
    X("mp_potential_settings", 4)

// Declares one handler for each entry of the first list, for example F_Path_End from the path_end
// line. The planning names are not expanded here, as they have no handlers of their own; the one
// they share is declared by hand below.
GAME_MOTION_BUILTINS(FUNCTION_DECLARE_BUILTIN)
// Every mp_* name until motion planning is built: the result is 0.
void F_MotionPlanning_Pending(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

void Function_GameMotion_Init();
