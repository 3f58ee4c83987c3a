// The camera table in a saved game: the capacity, then per slot s32 1 and the camera, or s32 0. A
// camera: s32 id; six matrices of 16 f32 (projection, view, view-projection and their inverses);
// f32 view x, y, width, height, speeds, borders and angle; s32 target; s32 begin, end and update
// script (the script index, -1 for a method or none); s32 plain 2-D and view dirty.

#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"

namespace {

// A saved game holds at most this many camera slots: more is damage, not a game.
constexpr int MOST_SAVED_SLOTS = 1 << 20;

float* Floats(CCamera* camera, int index)
{
    float* fields[] = {&camera->viewX, &camera->viewY, &camera->viewWidth, &camera->viewHeight, &camera->speedX,
        &camera->speedY, &camera->borderX, &camera->borderY, &camera->angle};
    return fields[index];
}
constexpr int FLOAT_FIELDS = 9;

float* Matrix(CCamera* camera, int index)
{
    float* matrices[] = {camera->projection, camera->view, camera->viewProjection, camera->inverseProjection,
        camera->inverseView, camera->inverseViewProjection};
    return matrices[index];
}

RValue* Script(CCamera* camera, int index)
{
    RValue* scripts[] = {&camera->beginScript, &camera->endScript, &camera->updateScript};
    return scripts[index];
}

void WriteS32(IBuffer* buffer, int value) { buffer->Write(buffer_s32, RValue(value)); }
void WriteF32(IBuffer* buffer, float value) { buffer->Write(buffer_f32, RValue(static_cast<double>(value))); }

void WriteCamera(IBuffer* buffer, CCamera* camera)
{
    WriteS32(buffer, camera->id);
    for (int m = 0; m < 6; ++m)
        for (int i = 0; i < 16; ++i)
            WriteF32(buffer, Matrix(camera, m)[i]);
    for (int f = 0; f < FLOAT_FIELDS; ++f)
        WriteF32(buffer, *Floats(camera, f));
    WriteS32(buffer, camera->target);
    for (int s = 0; s < 3; ++s) {
        const RValue& script = *Script(camera, s);
        WriteS32(buffer, script.Kind() == VALUE_OBJECT ? -1 : script.ToInt32());
    }
    WriteS32(buffer, camera->plain2D ? 1 : 0);
    WriteS32(buffer, camera->viewDirty ? 1 : 0);
}

// The camera and its saved id, or null when the data ran out.
CCamera* ReadCamera(BufferCheckedReader& read, int& id)
{
    auto* camera = new CCamera();
    id = read.S32();
    for (int m = 0; m < 6; ++m)
        for (int i = 0; i < 16; ++i)
            Matrix(camera, m)[i] = read.F32();
    for (int f = 0; f < FLOAT_FIELDS; ++f)
        *Floats(camera, f) = read.F32();
    camera->target = read.S32();
    for (int s = 0; s < 3; ++s)
        *Script(camera, s) = RValue(static_cast<double>(read.S32()));
    camera->plain2D = read.S32() != 0;
    camera->viewDirty = read.S32() != 0;
    if (!read.ok || id < 0 || id >= MOST_SAVED_SLOTS) {
        delete camera;
        return nullptr;
    }
    return camera;
}

}  // namespace

void CameraManager_WriteState(IBuffer* buffer)
{
    const int capacity = CameraManager_Capacity();
    WriteS32(buffer, capacity);
    for (int id = 0; id < capacity; ++id) {
        CCamera* camera = CameraManager_GetCamera(id);
        WriteS32(buffer, camera != nullptr ? 1 : 0);
        if (camera != nullptr)
            WriteCamera(buffer, camera);
    }
}

bool CameraManager_ReadState(IBuffer* buffer)
{
    for (int id = 0; id < CameraManager_Capacity(); ++id)
        CameraManager_DestroyCamera(id);
    BufferCheckedReader read{buffer};
    const int capacity = read.S32();
    if (!read.ok || capacity < 0 || capacity > MOST_SAVED_SLOTS)
        return false;
    for (int slot = 0; slot < capacity; ++slot) {
        if (read.S32() == 0)
            continue;
        int id = -1;
        CCamera* camera = ReadCamera(read, id);
        if (camera == nullptr)
            return false;
        CameraManager_InsertCamera(camera, id);
    }
    return read.ok;
}
