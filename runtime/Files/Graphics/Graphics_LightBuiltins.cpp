/*
 * Wraps the light store of Graphics_Lights for scripts: the define and enable functions convert
 * their arguments and pass them to a Lights_ setter, and the getters read back through
 * Lights_Script(). An index outside the range raises an error and the call then changes nothing.
 * The lighting switch is kept in two places, the light store and the render state manager, and is
 * written to both together. Scripts reach these functions by the names registered at the end.
 */
#include "Files/Graphics/Graphics_LightBuiltins.h"

#include <initializer_list>

#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Graphics_API/Graphics_Lights.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Value/Error.h"

namespace {

// The light index of the first argument, or -1 after the range error.
int LightIndex(RValue* args)
{
    const int index = WZGI32(args, 0);
    if (index >= 0 && index < LIGHT_COUNT)
        return index;
    Error_Raise("Light index out of range - must be between 0 and 7 (inclusive)");
    return -1;
}

void F_DefineDirection(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int index = LightIndex(args);
    if (index >= 0)
        Lights_DefineDirection(
            index, WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), static_cast<uint32_t>(WZGI32(args, 4)));
}

void F_DefinePoint(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int index = LightIndex(args);
    if (index >= 0)
        Lights_DefinePoint(
            index, WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), static_cast<uint32_t>(WZGI32(args, 5)));
}

void F_Enable(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int index = LightIndex(args);
    if (index >= 0)
        Lights_Enable(index, WZGB(args, 1));
}

void F_DefineAmbient(RValue&, CInstance*, CInstance*, int, RValue* args) { Lights_SetAmbient(WZGI32(args, 0)); }

// The cast through uint32_t keeps a colour with its top bit set positive: the bits FF000000 come
// out as 4278190080, not as a negative real.
void F_GetAmbient(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(static_cast<uint32_t>(Lights_Script().ambient));
}

// Returns seven reals in a fixed order: enabled, kind, the four floats of the direction or point,
// and the packed colour at index 6.
void F_Get(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) {
        Error_Raise("draw_light_get() - wrong number of arguments - should take light index");
        return;
    }
    const int index = WZGI32(args, 0);
    if (index < 0 || index >= LIGHT_COUNT) {
        Error_Raise("draw_light_get() - light index out of range");
        return;
    }
    const ScriptLights& lights = Lights_Script();
    const float* vector = lights.kind[index] == LIGHT_DIRECTIONAL ? lights.direction[index] : lights.point[index];
    double colour = 0.0;
    // Packs from channel 3 down, so channel 0 ends in the lowest byte. Each channel is truncated,
    // not rounded: {1, 0.5, 0, 1} gives bytes 255, 127, 0, 255 and the real 4278222847. A double
    // holds any 32-bit value exactly.
    for (int channel = 3; channel >= 0; --channel)
        colour = colour * 256.0 + static_cast<double>(static_cast<uint32_t>(lights.colour[index][channel] * 255.0f));
    Array_CreateResult(result);
    for (const double value : {static_cast<double>(lights.enabled[index]), static_cast<double>(lights.kind[index]),
             static_cast<double>(vector[0]), static_cast<double>(vector[1]), static_cast<double>(vector[2]),
             static_cast<double>(vector[3]), colour})
        Array_Append(result, RValue(value));
}

// Both calls are needed: F_GetLighting answers from the light store, while the render state
// manager holds its own setting.
void F_SetLighting(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const bool enable = WZGB(args, 0);
    Lights_SetLighting(enable);
    g_RenderStateManager.SetLighting(enable);
}

void F_GetLighting(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Lights_Script().lighting ? 1.0 : 0.0;
}

}  // namespace

void Light_InitFunctions()
{
    Function_Add("draw_light_define_ambient", F_DefineAmbient, 1, 1);
    Function_Add("draw_light_define_direction", F_DefineDirection, 5, 1);
    Function_Add("draw_light_define_point", F_DefinePoint, 6, 1);
    Function_Add("draw_light_enable", F_Enable, 2, 1);
    Function_Add("draw_set_lighting", F_SetLighting, 1, 1);
    Function_Add("draw_light_get_ambient", F_GetAmbient, 0, 1);
    Function_Add("draw_light_get", F_Get, 1, 1);
    Function_Add("draw_get_lighting", F_GetLighting, 0, 1);
}
