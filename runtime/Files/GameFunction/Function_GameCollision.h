/*
 * Holds one table that both declares the collision built-ins and registers them, so the two cannot
 * drift apart. Each row gives the script name, the argument count and the C++ function. The table
 * is expanded once below for the declarations and once in Function_GameCollision_Init for the
 * registry. A new built-in therefore needs a row here and a definition of the function, and the
 * position of the row fixes when it is registered.
 */
#pragma once
// The collision built-ins of the game family: shape, place and position queries with their list
// forms, changes and destruction at a point, (de)activation by region, distances, counts, and the
// point and rectangle geometry tests.

#include <cstdint>

#include "Files/Code/Function_Registry.h"

// In registration order.
#define GAME_COLLISION_BUILTINS(X)                                                                                     \
    X("collision_point", 5, F_Collision_Point)                                                                         \
    X("collision_point_list", 7, F_Collision_PointList)                                                                \
    X("collision_rectangle", 7, F_Collision_Rectangle)                                                                 \
    X("collision_rectangle_list", 9, F_Collision_RectangleList)                                                        \
    X("collision_circle", 6, F_Collision_Circle)                                                                       \
    X("collision_circle_list", 8, F_Collision_CircleList)                                                              \
    X("collision_ellipse", 7, F_Collision_Ellipse)                                                                     \
    X("collision_ellipse_list", 9, F_Collision_EllipseList)                                                            \
    X("collision_line", 7, F_Collision_Line)                                                                           \
    X("collision_line_list", 9, F_Collision_LineList)                                                                  \
    X("instance_place", 3, F_Instance_Place)                                                                           \
    X("instance_place_list", 5, F_Instance_PlaceList)                                                                  \
    X("instance_position", 3, F_Instance_Position)                                                                     \
    X("instance_position_list", 4, F_Instance_PositionList)                                                            \
    X("instance_nearest", 3, F_Instance_Nearest)                                                                       \
    X("instance_furthest", 3, F_Instance_Furthest)                                                                     \
    X("instance_number", 1, F_Instance_Number)                                                                         \
    X("instance_id_get", 1, F_Instance_Id_Get)                                                                         \
    X("position_empty", 2, F_Position_Empty)                                                                           \
    X("position_meeting", 3, F_Position_Meeting)                                                                       \
    X("position_destroy", 2, F_Position_Destroy)                                                                       \
    X("position_change", 4, F_Position_Change)                                                                         \
    X("instance_activate_region", 5, F_Instance_ActivateRegion)                                                        \
    X("instance_deactivate_region", 6, F_Instance_DeactivateRegion)                                                    \
    X("place_empty", 2, F_Place_Empty)                                                                                 \
    X("place_free", 2, F_Place_Free)                                                                                   \
    X("place_meeting", 3, F_Place_Meeting)                                                                             \
    X("place_snapped", 2, F_Place_Snapped)                                                                             \
    X("distance_to_point", 2, F_Distance_ToPoint)                                                                      \
    X("distance_to_object", 1, F_Distance_ToObject)                                                                    \
    X("point_in_rectangle", 6, F_Point_InRectangle)                                                                    \
    X("point_in_triangle", 8, F_Point_InTriangle)                                                                      \
    X("point_in_circle", 5, F_Point_InCircle)                                                                          \
    X("rectangle_in_rectangle", 8, F_Rectangle_InRectangle)                                                            \
    X("rectangle_in_triangle", 10, F_Rectangle_InTriangle)                                                             \
    X("rectangle_in_circle", 7, F_Rectangle_InCircle)

// Expands to one declaration per row, which the definitions have to match. The argument counts
// must follow the code as well, since the functions read args by fixed index:
// collision_circle_list reads 0 to 7 and so has 8. Only F_Instance_PositionList and F_Place_Empty
// look at argc, before they read one argument more than their row states.
GAME_COLLISION_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// instance_number for compiled scripts: -1 and -2 count self and other when live.
int Game_InstanceNumber(CInstance* self, CInstance* other, int32_t target);

// Makes one Function_Add call per row, from the top of the table down. Until it has run, these
// names are not in the registry, though C++ code can call the declared functions directly, as the
// tests do. It takes the address of each function, so a row without a definition fails at link
// time.
void Function_GameCollision_Init();
