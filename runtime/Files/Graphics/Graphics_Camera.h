#pragma once
// A camera: a view and a projection matrix with their products and inverses, the rectangle of the room
// it shows, its angle, the rules by which it follows an instance, and three script hooks. Matrices are
// row-major 4 x 4 (Graphics_Matrix.h); the inverse view's elements 12 and 13 are the camera's
// position. A projection whose element 11 is 0 is orthographic, any other perspective. "Plain 2-D"
// means no matrix element that a rotation out of the screen plane or a perspective would set.
//
// Cameras live in the camera manager (Graphics_CameraManager.h) under their ids. Main thread only.

#include "Files/Value/Value.h"

class CCamera {
public:
    CCamera();
    ~CCamera();
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // Stores the matrix and recomputes its inverse, the view-projection and its inverse, and plain 2-D.
    void SetViewMat(const float m[16]);
    void SetProjMat(const float m[16]);
    // The views centred on (cx, cy), looking along +z, turned by the angle.
    void BuildOrtho(float cx, float cy);
    void BuildPerspective(float cx, float cy);
    // Matrices from the view rectangle and angle, orthographic or perspective as the projection is.
    void RebuildView();
    void RebuildIfDirty();
    // Makes this the camera of drawing: the view area and bounds, and the device matrices.
    void Apply();
    // Runs the update script, or else follows the target.
    void Update();
    bool RunBeginScript();
    bool RunEndScript();

    bool IsOrthographic() const { return projection[11] == 0.0f; }

    float projection[16];
    float view[16];
    float viewProjection[16];
    float inverseProjection[16];
    float inverseView[16];
    float inverseViewProjection[16];
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    float speedX = 0, speedY = 0;  // largest step per update when following; negative: unlimited
    float borderX = 0, borderY = 0;
    float angle = 0;  // degrees
    // Followed object index (below 100000) or instance id; negative: none.
    int target = -1;
    int id = -1;
    // Script index (a number) or method value; -1: none.
    RValue beginScript, endScript, updateScript;
    bool plain2D = true;
    bool viewDirty = false;
    bool roomCopy = false;
    bool kept = false;

private:
    void ComputeProducts();
};

// The value must be a number or a method: anything else raises "<name> :: invalid script reference"
// and is stored all the same (a null name copies without the check). Method values are held for the collector while the camera lives.
void Camera_SetScript(RValue& slot, const RValue& value, const char* builtinName);
