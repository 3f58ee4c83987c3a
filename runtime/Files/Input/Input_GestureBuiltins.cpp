// The gesture tuning built-ins: setters take times in seconds, distances in inches, angles in degrees,
// with no range check; getters answer reals.

#include "Files/Code/Arguments.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Input/Input_Gestures.h"

namespace {

// The one tuning object that the recognisers read on every update, so a new value also affects
// gestures already under way.
GestureTuning& Tuning() { return Gestures_Tuning(); }

// The fraction of a microsecond is cut off, not rounded: 0.25 seconds becomes 250000, and
// 0.0000015 seconds becomes 1.
int64_t Microseconds(RValue* args) { return static_cast<int64_t>(WZGR(args, 0) * 1000000.0); }
double Seconds(int64_t microseconds) { return static_cast<double>(microseconds) / 1000000.0; }

// A float tuning value's setter and getter.
template <float GestureTuning::*value>
void SetFloat(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Tuning().*value = WZGF(args, 0);
}

// The field is a template argument, so each instance is a plain function without captures and fits
// the function pointer in the table.
template <float GestureTuning::*value>
void GetFloat(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Tuning().*value;
}

// Times are int64_t fields and the rest are floats, so the member pointer's type stops a time from
// being registered without the conversion.
template <int64_t GestureTuning::*value>
void SetTime(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Tuning().*value = Microseconds(args);
}

template <int64_t GestureTuning::*value>
void GetTime(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Seconds(Tuning().*value);
}

void SetTapCount(RValue&, CInstance*, CInstance*, int, RValue* args) { Tuning().tapCount = WZGB(args, 0); }
// The flag goes back to the script as a real, 1 or 0, like the results of the other getters.
void GetTapCount(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Tuning().tapCount ? 1.0 : 0.0; }

struct GestureBuiltin {
    const char* name;
    BuiltinFunction function;
    int argumentCount;
};

// Setters are registered with one argument because they read args[0], and getters with none
// because they leave args alone. A new tuning value needs a row for each.
constexpr GestureBuiltin BUILTINS[] = {
    {"gesture_drag_time", SetTime<&GestureTuning::dragTime>, 1},
    {"gesture_drag_distance", SetFloat<&GestureTuning::dragDistance>, 1},
    {"gesture_flick_speed", SetFloat<&GestureTuning::flickSpeed>, 1},
    {"gesture_double_tap_time", SetTime<&GestureTuning::doubleTapTime>, 1},
    {"gesture_double_tap_distance", SetFloat<&GestureTuning::doubleTapDistance>, 1},
    {"gesture_pinch_distance", SetFloat<&GestureTuning::pinchDistance>, 1},
    {"gesture_pinch_angle_towards", SetFloat<&GestureTuning::pinchAngleTowards>, 1},
    {"gesture_pinch_angle_away", SetFloat<&GestureTuning::pinchAngleAway>, 1},
    {"gesture_rotate_time", SetTime<&GestureTuning::rotateTime>, 1},
    {"gesture_rotate_angle", SetFloat<&GestureTuning::rotateAngle>, 1},
    {"gesture_tap_count", SetTapCount, 1},
    {"gesture_get_drag_time", GetTime<&GestureTuning::dragTime>, 0},
    {"gesture_get_drag_distance", GetFloat<&GestureTuning::dragDistance>, 0},
    {"gesture_get_flick_speed", GetFloat<&GestureTuning::flickSpeed>, 0},
    {"gesture_get_double_tap_time", GetTime<&GestureTuning::doubleTapTime>, 0},
    {"gesture_get_double_tap_distance", GetFloat<&GestureTuning::doubleTapDistance>, 0},
    {"gesture_get_pinch_distance", GetFloat<&GestureTuning::pinchDistance>, 0},
    {"gesture_get_pinch_angle_towards", GetFloat<&GestureTuning::pinchAngleTowards>, 0},
    {"gesture_get_pinch_angle_away", GetFloat<&GestureTuning::pinchAngleAway>, 0},
    {"gesture_get_rotate_time", GetTime<&GestureTuning::rotateTime>, 0},
    {"gesture_get_rotate_angle", GetFloat<&GestureTuning::rotateAngle>, 0},
    {"gesture_get_tap_count", GetTapCount, 0},
};

}  // namespace

// Must run before a script can look these names up. The names are string literals, so the pointers
// stay valid for the whole run.
void Gestures_InitFunctions()
{
    for (const GestureBuiltin& builtin : BUILTINS)
        Function_Add(builtin.name, builtin.function, builtin.argumentCount, 0);
}
