/*
 * Stores the lights in two file-wide copies and packs the device one into a constant buffer. The
 * define, enable and ambient calls write both copies and mark the lights state group, so a new
 * setter that feeds the buffer must do the same. Defining and enabling are independent:
 * Lights_Constants skips a defined light until it is enabled. Indices are used unchecked.
 */
#include "Files/Graphics_API/Graphics_Lights.h"

#include <cmath>

#include "Files/Graphics_API/StateManager.h"

namespace {

ScriptLights s_script;
DeviceLights s_device;

// A script-side colour channel: the byte scaled to 0..1 as the light's own copy keeps it.
constexpr float CHANNEL_SCALE = 0.003921569f;

// Colour 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. The script copy multiplies by a
// rounded constant while the device copy divides by 255, so the two may differ in their last bits;
// do not merge the sums.
void SetColour(int index, uint32_t colour)
{
    for (int channel = 0; channel < 3; ++channel) {
        const uint32_t byte = (colour >> (8 * channel)) & 0xFF;
        s_script.colour[index][channel] = static_cast<float>(byte) * CHANNEL_SCALE;
        s_device.colour[index][channel] = static_cast<float>(byte) / 255.0f;
    }
    // Every define forces the alpha byte to 255.
    s_script.colour[index][3] = 255.0f * CHANNEL_SCALE;
    s_device.colour[index][3] = 1.0f;
}

void SetVector(float out[4], float x, float y, float z, float w)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = w;
}

}  // namespace

const ScriptLights& Lights_Script() { return s_script; }
const DeviceLights& Lights_Device() { return s_device; }

void Lights_Reset()
{
    s_script = {};
    s_device = {};
    StateBlock_DirtyGroups |= STATE_GROUP_LIGHTS;
}

void Lights_DefineDirection(int index, float dx, float dy, float dz, uint32_t colour)
{
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A zero vector stays zero instead of being divided by its length.
    if (length > 0.0f) {
        dx /= length;
        dy /= length;
        dz /= length;
    }
    s_script.kind[index] = LIGHT_DIRECTIONAL;
    // The script copy holds the reversed direction, the device copy the given one: (0, 3, 4)
    // becomes (0, -0.6, -0.8, 1) here and (0, 0.6, 0.8) there. Clearing the point drops what an
    // earlier point light left in the slot.
    SetVector(s_script.direction[index], -dx, -dy, -dz, 1.0f);
    SetVector(s_script.point[index], 0.0f, 0.0f, 0.0f, 0.0f);
    s_device.kind[index] = LIGHT_DIRECTIONAL;
    s_device.vector[index][0] = dx;
    s_device.vector[index][1] = dy;
    s_device.vector[index][2] = dz;
    SetColour(index, colour);
    StateBlock_DirtyGroups |= STATE_GROUP_LIGHTS;
}

void Lights_DefinePoint(int index, float x, float y, float z, float range, uint32_t colour)
{
    s_script.kind[index] = LIGHT_POINT;
    SetVector(s_script.direction[index], 0.0f, 0.0f, 0.0f, 0.0f);
    // The script copy carries the range as the fourth component; the device copy has its own array
    // for it.
    SetVector(s_script.point[index], x, y, z, range);
    s_device.kind[index] = LIGHT_POINT;
    s_device.vector[index][0] = x;
    s_device.vector[index][1] = y;
    s_device.vector[index][2] = z;
    s_device.range[index] = range;
    SetColour(index, colour);
    StateBlock_DirtyGroups |= STATE_GROUP_LIGHTS;
}

void Lights_Enable(int index, bool enable)
{
    s_script.enabled[index] = enable ? 1.0f : 0.0f;
    s_device.enabled[index] = enable;
    StateBlock_DirtyGroups |= STATE_GROUP_LIGHTS;
}

void Lights_SetAmbient(int32_t colour)
{
    // The script copy keeps all 32 bits as given, while the device copy takes three channels and
    // fixes alpha at 1.
    s_script.ambient = colour;
    for (int channel = 0; channel < 3; ++channel)
        s_device.ambient[channel]
            = static_cast<float>((static_cast<uint32_t>(colour) >> (8 * channel)) & 0xFF) / 255.0f;
    s_device.ambient[3] = 1.0f;
    StateBlock_DirtyGroups |= STATE_GROUP_LIGHTS;
}

// No state group is marked, because Lights_Constants does not read this switch.
void Lights_SetLighting(bool enable) { s_script.lighting = enable; }

LightConstants Lights_Constants()
{
    LightConstants constants{};
    for (int i = 0; i < 4; ++i)
        constants.ambient[i] = s_device.ambient[i];
    for (auto& entry : constants.lights) {
        entry[1] = 1.0f;
        entry[3] = 1.0f;
    }
    for (int index = 0; index < LIGHT_COUNT; ++index) {
        if (!s_device.enabled[index])
            continue;
        // Light 2 fills entry 2 as a directional light and entry 10 as a point light; its other
        // entry keeps the defaults set above.
        float* entry = constants.lights[index + (s_device.kind[index] == LIGHT_POINT ? LIGHT_COUNT : 0)];
        for (int i = 0; i < 3; ++i)
            entry[i] = s_device.vector[index][i];
        entry[3] = s_device.range[index];
        for (int i = 0; i < 4; ++i)
            entry[4 + i] = s_device.colour[index][i];
    }
    return constants;
}
