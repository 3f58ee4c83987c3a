#pragma once
// The eight lights (directional or point) and the ambient colour of the built-in lit shader, kept
// twice: the script-side copy that draw_light_get reports and game shaders receive, and the device
// block that fills the built-in lights constant buffer (a change marks that buffer's state group).
// Colours are script colours: byte 0 red, byte 1 green, byte 2 blue. Main thread only.

#include <cstdint>

constexpr int LIGHT_COUNT = 8;
constexpr int LIGHT_DIRECTIONAL = 0;
constexpr int LIGHT_POINT = 1;

struct ScriptLights {
    int32_t kind[LIGHT_COUNT] = {};
    float enabled[LIGHT_COUNT] = {};
    float direction[LIGHT_COUNT][4] = {};
    float point[LIGHT_COUNT][4] = {};
    float colour[LIGHT_COUNT][4] = {};
    int32_t ambient = 0;
    bool lighting = false;
};

struct DeviceLights {
    float vector[LIGHT_COUNT][3] = {};  // position, or the normalised direction
    float range[LIGHT_COUNT] = {};
    int32_t kind[LIGHT_COUNT] = {};
    bool enabled[LIGHT_COUNT] = {};
    float colour[LIGHT_COUNT][4] = {};
    float ambient[4] = {};
};

const ScriptLights& Lights_Script();
const DeviceLights& Lights_Device();
// Everything back to zero (graphics start-up and the tests).
void Lights_Reset();

// The index is 0..7 (the built-ins check it).
void Lights_DefineDirection(int index, float dx, float dy, float dz, uint32_t colour);
void Lights_DefinePoint(int index, float x, float y, float z, float range, uint32_t colour);
void Lights_Enable(int index, bool enable);
void Lights_SetAmbient(int32_t colour);
// Keeps the switch; the render state that picks the lit shader is the caller's.
void Lights_SetLighting(bool enable);

// The built-in lights constant buffer: the ambient colour, 8 directional then 8 point entries of
// {x, y, z, range, r, g, b, a}; an enabled light fills the entry of its kind, every other entry is
// {0, 1, 0, 1, 0, 0, 0, 0}.
struct LightConstants {
    float ambient[4];
    float lights[2 * LIGHT_COUNT][8];
};
LightConstants Lights_Constants();
