/*
 * Keeps the script-visible camera and view functions in one table, so that the name, argument
 * count and handler of a function stand together in a single row. The table is a macro that takes
 * another macro, and whoever expands it decides what a row turns into. Here the rows become
 * handler declarations; code that includes the header can run the same rows through a macro of its
 * own, so both uses stay in step. The initialiser declared last takes no arguments and returns
 * nothing, so its caller gets no result to test.
 */
#pragma once
// The camera and view built-ins. Camera built-ins answer -1 unless they give a value, do nothing for an
// id that names no camera, and (but for the four that take any count) raise "<name>() - wrong number of
// arguments" when called with another count than registered. View built-ins read and change the
// current room's eight views; an index outside 0-7 means view 0.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// A row reads script name, argument count, handler. X is this macro's own parameter, so nothing
// has to be defined or undefined around a use. The count includes the camera or view itself:
// camera_get_view_x has 1, camera_set_view_angle 2, and camera_set_view_pos 3 because a position
// is two values. A new function needs a row here and a definition of its handler. Each row but the
// last must end in a backslash with nothing after it, and a // comment between rows would swallow
// the rows below, since lines are joined before comments are removed.
#define CAMERA_BUILTINS(X)                                                                                             \
    X("camera_create", 0, F_Camera_Create)                                                                             \
    X("camera_create_view", 4, F_Camera_Create_View)                                                                   \
    X("camera_destroy", 1, F_Camera_Destroy)                                                                           \
    X("camera_apply", 1, F_Camera_Apply)                                                                               \
    X("camera_get_active", 0, F_Camera_Get_Active)                                                                     \
    X("camera_get_default", 0, F_Camera_Get_Default)                                                                   \
    X("camera_set_default", 1, F_Camera_Set_Default)                                                                   \
    X("camera_set_view_mat", 2, F_Camera_Set_View_Mat)                                                                 \
    X("camera_set_proj_mat", 2, F_Camera_Set_Proj_Mat)                                                                 \
    X("camera_set_update_script", 2, F_Camera_Set_Update_Script)                                                       \
    X("camera_set_begin_script", 2, F_Camera_Set_Begin_Script)                                                         \
    X("camera_set_end_script", 2, F_Camera_Set_End_Script)                                                             \
    X("camera_set_view_pos", 3, F_Camera_Set_View_Pos)                                                                 \
    X("camera_set_view_size", 3, F_Camera_Set_View_Size)                                                               \
    X("camera_set_view_speed", 3, F_Camera_Set_View_Speed)                                                             \
    X("camera_set_view_border", 3, F_Camera_Set_View_Border)                                                           \
    X("camera_set_view_angle", 2, F_Camera_Set_View_Angle)                                                             \
    X("camera_set_view_target", 2, F_Camera_Set_View_Target)                                                           \
    X("camera_get_view_mat", 1, F_Camera_Get_View_Mat)                                                                 \
    X("camera_get_proj_mat", 1, F_Camera_Get_Proj_Mat)                                                                 \
    X("camera_get_update_script", 1, F_Camera_Get_Update_Script)                                                       \
    X("camera_get_begin_script", 1, F_Camera_Get_Begin_Script)                                                         \
    X("camera_get_end_script", 1, F_Camera_Get_End_Script)                                                             \
    X("camera_get_view_x", 1, F_Camera_Get_View_X)                                                                     \
    X("camera_get_view_y", 1, F_Camera_Get_View_Y)                                                                     \
    X("camera_get_view_width", 1, F_Camera_Get_View_Width)                                                             \
    X("camera_get_view_height", 1, F_Camera_Get_View_Height)                                                           \
    X("camera_get_view_speed_x", 1, F_Camera_Get_View_Speed_X)                                                         \
    X("camera_get_view_speed_y", 1, F_Camera_Get_View_Speed_Y)                                                         \
    X("camera_get_view_border_x", 1, F_Camera_Get_View_Border_X)                                                       \
    X("camera_get_view_border_y", 1, F_Camera_Get_View_Border_Y)                                                       \
    X("camera_get_view_angle", 1, F_Camera_Get_View_Angle)                                                             \
    X("camera_get_view_target", 1, F_Camera_Get_View_Target)                                                           \
    X("view_get_camera", 1, F_View_Get_Camera)                                                                         \
    X("view_get_visible", 1, F_View_Get_Visible)                                                                       \
    X("view_get_xport", 1, F_View_Get_Xport)                                                                           \
    X("view_get_yport", 1, F_View_Get_Yport)                                                                           \
    X("view_get_wport", 1, F_View_Get_Wport)                                                                           \
    X("view_get_hport", 1, F_View_Get_Hport)                                                                           \
    X("view_get_surface_id", 1, F_View_Get_Surface_Id)                                                                 \
    X("view_set_camera", 2, F_View_Set_Camera)                                                                         \
    X("view_set_visible", 2, F_View_Set_Visible)                                                                       \
    X("view_set_xport", 2, F_View_Set_Xport)                                                                           \
    X("view_set_yport", 2, F_View_Set_Yport)                                                                           \
    X("view_set_wport", 2, F_View_Set_Wport)                                                                           \
    X("view_set_hport", 2, F_View_Set_Hport)                                                                           \
    X("view_set_surface_id", 2, F_View_Set_Surface_Id)

// Hands the rows one by one to FUNCTION_DECLARE_BUILTIN: the row for camera_destroy becomes
// FUNCTION_DECLARE_BUILTIN("camera_destroy", 1, F_Camera_Destroy). That macro must be known before
// this line, so the includes have to stay above it. Neither the rows nor this line add a
// semicolon, so a macro passed to the table has to supply whatever ends its own output. The
// expansion stands outside any namespace, so a handler defined inside one would be a different
// function and leave the declaration made here without a body.
CAMERA_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Camera_InitFunctions();
