/*
 * Keeps which shader the game asked for and which one is in force, and brings the two together.
 * Shader_Set looks the index up and records the request, and Shader_Apply draws the waiting batch,
 * switches the device shader and uploads the built-in uniforms. Uniform writes first pass through
 * Shader_PrepareUniformWrite, so vertices already queued keep the old values. A shader that failed
 * to compile raises its error on selection, and while that error is raised Shader_FailingName
 * tells the report which shader and stage it concerns.
 */
#include "Files/Graphics/Graphics_ShaderSelect.h"

#include <algorithm>

#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Lights.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Object/Event.h"
#include "Files/Value/Error.h"

namespace {

// Both pointers are borrowed from the shader table, and null stands for the built-in shaders.
// dirty means the request still has to be applied.
struct Selection {
    CShader* requested = nullptr;
    CShader* active = nullptr;
    bool dirty = false;
};
Selection s_selection;
// The shader whose error is being raised, which the error report names.
const CShader* s_failing = nullptr;

// Raises the shader's error text; while it is raised the running code counts as the shader's, so the
// report names the shader and the stage that failed.
void RaiseShaderError(const CShader& shader)
{
    // The destructor restores the event context and clears s_failing however Error_Raise leaves,
    // by return or by exception.
    struct Restore {
        EventContext saved = g_EventContext;
        ~Restore()
        {
            g_EventContext = saved;
            s_failing = nullptr;
        }
    } restore;
    s_failing = &shader;
    g_EventContext.type = EVENT_TYPE_OUTSIDE_OBJECTS;
    g_EventContext.number = 0;
    // Passed through "%s", so a percent sign in the error text is not read as a format.
    Error_Raise("%s", shader.error.c_str());
}

// Writes go to the device shader in force, so this must follow GR_Shader_SetActive. Handles below
// 0 are uniforms the shader does not declare.
void UploadBuiltinUniforms(const CShader& shader)
{
    const int* handles = shader.builtinUniforms;
    if (handles[SHADER_MATRICES] >= 0)
        GR_Shader_SetUniformMatrix(handles[SHADER_MATRICES], 5, Graphics_MatrixBlock());
    const ScriptLights& lights = Lights_Script();
    if (handles[SHADER_AMBIENT_COLOUR] >= 0) {
        float ambient[4];
        // The lowest byte is channel 0: 0xFF0080FF becomes 1.0, 0.502, 0.0, 1.0.
        for (int channel = 0; channel < 4; ++channel)
            ambient[channel]
                = static_cast<float>((static_cast<uint32_t>(lights.ambient) >> (8 * channel)) & 0xFF) / 255.0f;
        GR_Shader_SetUniformFArray(handles[SHADER_AMBIENT_COLOUR], 4, ambient);
    }
    if (handles[SHADER_LIGHTS_DIRECTION] >= 0)
        GR_Shader_SetUniformFArray(handles[SHADER_LIGHTS_DIRECTION], 4 * LIGHT_COUNT, &lights.direction[0][0]);
    if (handles[SHADER_LIGHTS_COLOUR] >= 0) {
        float colours[LIGHT_COUNT][4];
        // A light whose enabled value is 0 goes up as zeros in its own slot, so the other lights
        // keep their positions.
        for (int light = 0; light < LIGHT_COUNT; ++light)
            for (int channel = 0; channel < 4; ++channel)
                colours[light][channel] = lights.colour[light][channel] * lights.enabled[light];
        GR_Shader_SetUniformFArray(handles[SHADER_LIGHTS_COLOUR], 4 * LIGHT_COUNT, &colours[0][0]);
    }
    if (handles[SHADER_LIGHTS_POS_RANGE] >= 0)
        GR_Shader_SetUniformFArray(handles[SHADER_LIGHTS_POS_RANGE], 4 * LIGHT_COUNT, &lights.point[0][0]);
    if (handles[SHADER_LIGHTING_ENABLED] >= 0) {
        const int32_t lighting = lights.lighting ? 1 : 0;
        GR_Shader_SetUniformIArray(handles[SHADER_LIGHTING_ENABLED], 1, &lighting);
    }
}

}  // namespace

// Draws nothing and leaves the device alone. With A in force, asking for B and then A again clears
// dirty, as there is nothing left to apply.
void Shader_SetPending(CShader* shader)
{
    if (shader == s_selection.requested)
        return;
    s_selection.requested = shader;
    s_selection.dirty = s_selection.requested != s_selection.active;
}

bool Shader_Apply()
{
    // Vertices already queued belong to the shader still in force and must be drawn before the
    // switch.
    Graphics::FlushBatch();
    CShader* shader = s_selection.requested;
    // Cleared before the error can be raised, so a failed shader reports once per selection and
    // not again at the next uniform write.
    s_selection.dirty = false;
    if (shader != nullptr && shader->failed) {
        // A shader that did not compile cannot draw: the built-in shaders stay in force.
        s_selection.active = nullptr;
        // The switch to the built-in shaders is finished before raising, since the error may not
        // return here. requested still holds the failed shader, so Shader_Current gives its index.
        GR_Shader_SetActive(-1, 0);
        RaiseShaderError(*shader);
        return false;
    }
    s_selection.active = shader;
    if (shader == nullptr) {
        GR_Shader_SetActive(-1, 0);
        return true;
    }
    GR_Shader_SetActive(shader->deviceShader, shader->baseTextureStage);
    UploadBuiltinUniforms(*shader);
    return true;
}

void Shader_Set(int index)
{
    CShader* shader = nullptr;
    if (index != -1) {
        shader = Shader_Get(index);
        if (shader == nullptr) {
            // The previous selection stays as it was.
            Error_Raise("Illegal shader handle");
            return;
        }
    }
    Shader_SetPending(shader);
    // Selecting the shader already in force does nothing: no batch is drawn and the built-in
    // uniforms are not uploaded again.
    if (s_selection.dirty)
        Shader_Apply();
}

int Shader_Current() { return s_selection.requested != nullptr ? s_selection.requested->index : -1; }
bool Shader_Dirty() { return s_selection.dirty; }

void Shader_ForgetSelection()
{
    s_selection = {};
    GR_Shader_SetActive(-1, 0);
}

// The batch is drawn even without a pending selection, because queued vertices must use the
// uniform values from before the write.
void Shader_PrepareUniformWrite()
{
    Graphics::FlushBatch();
    if (s_selection.dirty)
        Shader_Apply();
}

void Shader_SetUniformF(int argc, RValue* args)
{
    if (argc < 1)
        return;
    Shader_PrepareUniformWrite();
    // args[0] is the handle: argc 3 writes two values, argc 6 or more writes four.
    const int count = std::min(argc - 1, 4);
    double values[4] = {};
    for (int i = 0; i < count; ++i)
        values[i] = WZGR(args, i + 1);
    GR_Shader_SetUniformF(WZGI32(args, 0), count, values);
}

const char* Shader_FailingName(bool* fragmentStage)
{
    *fragmentStage = s_failing != nullptr && s_failing->errorStage == 1;
    return s_failing != nullptr ? s_failing->name.c_str() : nullptr;
}
