#pragma once
// The draw event passes: one draw event for every visible instance in layer order (deepest layer
// first), each layer's begin and end scripts and shader around its instances, and the running of a
// layer script.

#include "Files/Layer/Layer_Types.h"
#include "Files/Value/Value.h"

// The draw events' subtypes (event type 8).
constexpr int DRAW_EVENT_DRAW = 0;
constexpr int DRAW_EVENT_GUI = 64;
constexpr int DRAW_EVENT_BEGIN = 72;
constexpr int DRAW_EVENT_END = 73;
constexpr int DRAW_EVENT_GUI_BEGIN = 74;
constexpr int DRAW_EVENT_GUI_END = 75;
constexpr int DRAW_EVENT_PRE = 76;
constexpr int DRAW_EVENT_POST = 77;

// Runs the event for every drawable instance of the current room; with clearFirst the target is
// cleared to the window colour just before the first event runs. True when it cleared.
bool Draw_EventPass(const float clip[4], int type, int number, bool clearFirst);
// A method runs on the camera manager's script instance, a script index on the layer script
// instance, which is on the layer for the call; -1 runs nothing.
void Layer_RunScript(const CLayer* layer, const RValue& script, int type, int number);
// The current draw depth: the forced one while layer_force_draw_depth is on, else the layer's.
void Draw_SetLayerDepth(const CLayer* layer);
// The depth what is drawn now lies at, within -16000..16000.
void Draw_SetCurrentDepth(int32_t depth);
int32_t Draw_GetCurrentDepth();
// The view bounds of the target being drawn.
void Draw_SetViewBounds(const float clip[4]);
// Whether an instance is drawn: visible and neither deleted, deactivated nor marked for destruction.
bool Draw_IsDrawable(const CInstance* instance);
