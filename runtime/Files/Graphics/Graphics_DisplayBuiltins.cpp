/*
 * Answers script calls about the monitor, the frame timing and the system cursor by reading and
 * writing state that other modules own; nothing is kept here. The handlers share the built-in
 * signature: they take their inputs from args by index and put an answer in result.
 * Display_InitFunctions walks one table of names, handlers and argument counts and hands each row
 * to the function registry, so it has to run before the names can be looked up.
 */
#include "Files/Graphics/Graphics_DisplayBuiltins.h"

#include <algorithm>

#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Pacing.h"
#include "Files/Window/Run_Window.h"
#include "Host/Timing.h"
#include "platform/window_system.h"

namespace {

void F_GetWidth(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Display_State().desktopWidth; }
void F_GetHeight(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Display_State().desktopHeight; }

void F_GetFrequency(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Pacing_State().refreshRate);
}

void F_Zero(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_GetSleepMargin(RValue& result, CInstance*, CInstance*, int, RValue*) { result = g_SleepMargin; }
void F_SetSleepMargin(RValue&, CInstance*, CInstance*, int, RValue* args) { g_SleepMargin = WZGI32(args, 0); }

// Method 0 leaves presenting to the display's vertical blank; method 1 times frames by sleeping.
void F_GetTimingMethod(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Pacing_State().sleepTiming ? 1.0 : 0.0;
}

void F_SetTimingMethod(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // A value other than 0 or 1 leaves the mode alone: after 1, a call with 2 still reads back as
    // 1.
    const int method = WZGI32(args, 0);
    if (method == 0 || method == 1)
        Pacing_State().sleepTiming = method == 1;
}

void F_Reset(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Just the low byte counts as the level, so 0x104 asks for level 4.
    GR_D3D_SetAALevel(WZGI32(args, 0) & 0xFF);
    GR_D3D_SetVSync(WZGB(args, 1));
    // The frame loop applies the change at the start of the next frame.
    int& settle = Window_State().settleCounter;
    // Raises an idle counter to 1 but never shortens a longer wait: 0 becomes 1, while 3 stays 3.
    settle = std::max(settle, 1);
}

void F_MouseGetX(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Without a window system the answer is 0, which can't be told from a cursor at the left edge.
    platform::WindowSystem* system = Window_System();
    result = system != nullptr ? system->CursorScreenPosition().x : 0;
}

void F_MouseGetY(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    platform::WindowSystem* system = Window_System();
    result = system != nullptr ? system->CursorScreenPosition().y : 0;
}

// Turns desktop coordinates into client ones: with the window at (100, 50), a target of (150, 80)
// is passed on as (50, 30).
void F_MouseSet(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Only while the window has the focus; the window moves the cursor by client position.
    Window_MouseSet(WZGI32(args, 0) - Window_GetX(), WZGI32(args, 1) - Window_GetY());
}

struct DisplayBuiltin {
    const char* name;
    BuiltinFunction function;
    // Handlers index args without looking at the count they receive, so this must cover the
    // highest index read: F_Reset reads 0 and 1, hence 2.
    int argumentCount;
};
const DisplayBuiltin DISPLAY_BUILTINS[] = {
    {"display_get_width", F_GetWidth, 0},
    {"display_get_height", F_GetHeight, 0},
    {"display_get_frequency", F_GetFrequency, 0},
    {"display_get_orientation", F_Zero, 0},
    {"Wezo_GetCPUDetails", F_Zero, 0},
    {"display_get_sleep_margin", F_GetSleepMargin, 0},
    {"display_set_sleep_margin", F_SetSleepMargin, 1},
    {"display_get_timing_method", F_GetTimingMethod, 0},
    {"display_set_timing_method", F_SetTimingMethod, 1},
    {"display_reset", F_Reset, 2},
    {"display_mouse_get_x", F_MouseGetX, 0},
    {"display_mouse_get_y", F_MouseGetY, 0},
    {"display_mouse_set", F_MouseSet, 2},
};

}  // namespace

void Display_InitFunctions()
{
    for (const DisplayBuiltin& builtin : DISPLAY_BUILTINS)
        Function_Add(builtin.name, builtin.function, builtin.argumentCount, 1);
}
