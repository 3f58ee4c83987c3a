#pragma once
// Services of the graphics subsystem that the frame calls: render state, texture loading, the room's
// draw pass, layer effects and cameras.

#include "Files/Services/ServiceRecord.h"

// The 16-float matrices of a camera.
struct CameraMatrices {
    float viewProjection[16];
    float inverseViewProjection[16];
};

struct GraphicsServices : ServiceRecord {
    // Applies pending render states (start of every step).
    void (*flushRenderState)() = [] {};
    // Advances queued texture-group loads and texture fetches.
    void (*advanceTextureLoading)() = [] {};
    // Draws the current room.
    void (*drawRoom)() = [] {};
    // Calls "step" on every layer effect of the current room.
    void (*stepLayerEffects)() = [] {};
    // The matrices of the camera of that id; false when there is none (null: no camera exists).
    bool (*cameraMatrices)(int camera, CameraMatrices* out) = [](int, CameraMatrices*) { return false; };
    // The four corners (x, y pairs) of the camera region of a view of the current room, for game
    // data of the current generation; false when the view has no camera (null: none has).
    bool (*viewCameraCorners)(int view, float corners[8]) = [](int, float*) { return false; };
};

extern GraphicsServices g_GraphicsServices;
