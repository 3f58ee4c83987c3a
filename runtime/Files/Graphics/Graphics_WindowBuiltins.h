/*
 * Keeps one list from which the window built-ins are both declared and registered. The list is a
 * macro that takes another macro and applies it to each row: here it declares the handlers, and
 * Window_InitFunctions expands it again to add the rows to the function registry. A new built-in
 * therefore needs a row here and a handler in the source file, plus an entry in the test's own
 * list of names and counts. Names can be looked up in the registry once Window_InitFunctions has
 * run.
 */
#pragma once
// The window built-ins: thin calls of the window layer (Graphics_Window.h). Results are reals
// except window_get_caption (a string) and window_get_visible_rects (an array of 8 reals a monitor).

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// Each row holds the script name, the argument count, the handler and a flag handed to
// Function_Add unchanged. The count must cover the highest argument index the handler reads:
// window_set_rectangle reads 0 to 3 and so states 4. The colour and color spellings are separate
// rows sharing a handler. Every row but the last ends in a backslash, and a line comment placed
// between rows would swallow the rest of the list.
#define WINDOW_BUILTINS(X)                                                                                             \
    X("window_center", 0, F_Window_Center, 0)                                                                          \
    X("window_get_caption", 0, F_Window_GetCaption, 0)                                                                 \
    X("window_get_colour", 0, F_Window_GetColour, 0)                                                                   \
    X("window_get_color", 0, F_Window_GetColour, 0)                                                                    \
    X("window_get_cursor", 0, F_Window_GetCursor, 0)                                                                   \
    X("window_get_fullscreen", 0, F_Window_GetFullscreen, 0)                                                           \
    X("window_get_visible", 0, F_Window_GetVisible, 0)                                                                 \
    X("window_get_height", 0, F_Window_GetHeight, 0)                                                                   \
    X("window_get_width", 0, F_Window_GetWidth, 0)                                                                     \
    X("window_get_x", 0, F_Window_GetX, 0)                                                                             \
    X("window_get_y", 0, F_Window_GetY, 0)                                                                             \
    X("window_mouse_get_x", 0, F_Window_MouseGetX, 0)                                                                  \
    X("window_mouse_get_y", 0, F_Window_MouseGetY, 0)                                                                  \
    X("window_mouse_set", 2, F_Window_MouseSet, 0)                                                                     \
    X("window_set_caption", 1, F_Window_SetCaption, 0)                                                                 \
    X("window_set_colour", 1, F_Window_SetColour, 0)                                                                   \
    X("window_set_color", 1, F_Window_SetColour, 0)                                                                    \
    X("window_set_cursor", 1, F_Window_SetCursor, 0)                                                                   \
    X("window_set_fullscreen", 1, F_Window_SetFullscreen, 0)                                                           \
    X("window_set_max_height", 1, F_Window_SetMaxHeight, 0)                                                            \
    X("window_set_max_width", 1, F_Window_SetMaxWidth, 0)                                                              \
    X("window_set_min_height", 1, F_Window_SetMinHeight, 0)                                                            \
    X("window_set_min_width", 1, F_Window_SetMinWidth, 0)                                                              \
    X("window_set_position", 2, F_Window_SetPosition, 0)                                                               \
    X("window_set_rectangle", 4, F_Window_SetRectangle, 0)                                                             \
    X("window_set_size", 2, F_Window_SetSize, 0)                                                                       \
    X("window_view_mouse_get_x", 1, F_Window_ViewMouseGetX, 0)                                                         \
    X("window_view_mouse_get_y", 1, F_Window_ViewMouseGetY, 0)                                                         \
    X("window_views_mouse_get_x", 0, F_Window_ViewsMouseGetX, 0)                                                       \
    X("window_views_mouse_get_y", 0, F_Window_ViewsMouseGetY, 0)                                                       \
    X("window_get_visible_rects", 4, F_Window_GetVisibleRects, 0)

// The shared colour handlers occur in two rows each and so are declared twice, which C++ allows
// for functions as long as the declarations agree.
WINDOW_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the window built-ins in list order.
void Window_InitFunctions();
