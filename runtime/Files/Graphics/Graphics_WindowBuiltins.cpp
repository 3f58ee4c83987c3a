// The window built-ins: each reads its arguments and calls one window-layer operation.

#include "Files/Graphics/Graphics_WindowBuiltins.h"

#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Graphics/Graphics_Window.h"

namespace {

// The result becomes a new array of the monitor entries' reals, eight a monitor.
void StoreMonitorArray(RValue& result, const std::vector<MonitorEntry>& monitors)
{
    // Created before the loop, so an empty monitor list still gives the script an array, of length
    // 0.
    Array_CreateResult(result);
    for (const MonitorEntry& monitor : monitors) {
        // The array is flat and the script finds values by index, so this order must stay. Monitor
        // n starts at 8 * n with its visible part, and its desktop follows at 8 * n + 4; the
        // second monitor's desktop left is element 12.
        for (double value : monitor.visible)
            Array_Append(result, RValue(value));
        for (double value : monitor.desktop)
            Array_Append(result, RValue(value));
    }
}

}  // namespace

// Handlers that leave the result parameter unnamed, like this one, do not write a result.
void F_Window_Center(RValue&, CInstance*, CInstance*, int, RValue*) { Window_Center(); }

void F_Window_GetCaption(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue::SetString(&result, Window_GetCaption().c_str());
}

void F_Window_GetColour(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Window_GetColour(); }
void F_Window_GetCursor(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Window_GetCursor(); }

void F_Window_GetFullscreen(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The conditional yields a double, so the script receives the real 1 or 0 and not a boolean.
    result = Window_GetFullscreen() ? 1.0 : 0.0;
}

void F_Window_GetVisible(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Window_GetVisible() ? 1.0 : 0.0;
}

void F_Window_GetHeight(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Window_GetHeight(); }
void F_Window_GetWidth(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Window_GetWidth(); }
void F_Window_GetX(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Window_GetX(); }
void F_Window_GetY(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Window_GetY(); }
void F_Window_MouseGetX(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Window_GetMouseX(); }
void F_Window_MouseGetY(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Window_GetMouseY(); }

// Reads its arguments by fixed index without looking at the count passed in, as the other handlers
// do. The caller must supply as many as the WINDOW_BUILTINS row states, two here.
void F_Window_MouseSet(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Window_MouseSet(WZGI32(args, 0), WZGI32(args, 1));
}

// The window layer copies the text into its own string, so the argument need not outlive the call.
void F_Window_SetCaption(RValue&, CInstance*, CInstance*, int, RValue* args) { Window_SetCaption(WZGS(args, 0)); }
void F_Window_SetColour(RValue&, CInstance*, CInstance*, int, RValue* args) { Window_SetColour(WZGI32(args, 0)); }
void F_Window_SetCursor(RValue&, CInstance*, CInstance*, int, RValue* args) { Window_SetCursor(WZGI32(args, 0)); }
void F_Window_SetFullscreen(RValue&, CInstance*, CInstance*, int, RValue* args) { Window_SetFullscreen(WZGB(args, 0)); }
void F_Window_SetMaxHeight(RValue&, CInstance*, CInstance*, int, RValue* args) { Window_SetMaxHeight(WZGI32(args, 0)); }
void F_Window_SetMaxWidth(RValue&, CInstance*, CInstance*, int, RValue* args) { Window_SetMaxWidth(WZGI32(args, 0)); }
void F_Window_SetMinHeight(RValue&, CInstance*, CInstance*, int, RValue* args) { Window_SetMinHeight(WZGI32(args, 0)); }
void F_Window_SetMinWidth(RValue&, CInstance*, CInstance*, int, RValue* args) { Window_SetMinWidth(WZGI32(args, 0)); }

void F_Window_SetPosition(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Window_SetPosition(WZGI32(args, 0), WZGI32(args, 1));
}

void F_Window_SetRectangle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Window_SetRectangle(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3));
}

void F_Window_SetSize(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Sizes are not checked here: Window_SetSize ignores a pair in which either number is 0 or
    // negative, so (0, 100) changes nothing.
    Window_SetSize(WZGI32(args, 0), WZGI32(args, 1));
}

void F_Window_ViewMouseGetX(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Window_ViewMouseX(WZGI32(args, 0));
}

void F_Window_ViewMouseGetY(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Window_ViewMouseY(WZGI32(args, 0));
}

// Takes no view index, unlike window_view_mouse_get_x, and is fixed to device 0. The position is
// the one in the input frame state, so it follows input updates.
void F_Window_ViewsMouseGetX(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Window_DeviceMouseRoomX(0);
}
void F_Window_ViewsMouseGetY(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Window_DeviceMouseRoomY(0);
}

void F_Window_GetVisibleRects(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The four numbers are two corners, x1, y1, x2, y2, and not a position with a size as in
    // window_set_rectangle.
    StoreMonitorArray(
        result, Window_GetVisibleRects(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3)));
}

void Window_InitFunctions()
{
// A list row gives the argument count before the function, while Function_Add takes the function
// first; this macro swaps the two. It is undefined again right after its one use.
#define WINDOW_REGISTER_BUILTIN(name, argumentCount, function, flag) Function_Add(name, function, argumentCount, flag);
    WINDOW_BUILTINS(WINDOW_REGISTER_BUILTIN)
#undef WINDOW_REGISTER_BUILTIN
}
