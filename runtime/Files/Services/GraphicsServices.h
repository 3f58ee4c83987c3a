#pragma once
// Services of the graphics subsystem that the frame calls: render state, texture loading, the room's
// draw pass, layer effects, cameras, and the shader named in a compilation's error report.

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
    // The window-to-GUI matrix, the inverse of the GUI projection (null: identity).
    void (*windowToGuiMatrix)(float out[16]) = [](float* out) {
        for (int index = 0; index < 16; ++index)
            out[index] = index % 5 == 0 ? 1.0f : 0.0f;
    };
    // Builds the GUI view matrix from the GUI settings and installs it with its view bounds.
    void (*applyGuiMatrix)() = [] {};
    // The whole GUI set-up (viewport, projection, view matrix and bounds), for the last surface
    // target popped while the GUI events draw (null: nothing).
    void (*setGuiProjection)() = [] {};
    // Rebuilds the window-to-GUI matrix alone from the GUI settings (null: nothing).
    void (*rebuildWindowToGui)() = [] {};
    // The GUI size that display_set_gui_size set; -1 for each side that is unset (null: both unset).
    void (*guiSize)(int* width, int* height) = [](int* width, int* height) { *width = *height = -1; };
    // The top-left corner of the application surface in the window (null: the window's corner).
    void (*applicationPosition)(float* x, float* y) = [](float* x, float* y) { *x = *y = 0.0f; };
    // The shader whose compilation failed while its error is reported (the current event type is -1
    // then), and whether its fragment stage failed rather than its vertex stage. Null: no name, the
    // vertex stage.
    const char* (*failedShaderName)(bool* fragmentStage) = [](bool* fragmentStage) -> const char* {
        *fragmentStage = false;
        return nullptr;
    };

    // ---- Built-in variables ----
    // The view transforms follow a changed view record at the next draw (null: nothing to update).
    void (*markViewTransformDirty)() = [] {};
};

extern GraphicsServices g_GraphicsServices;
