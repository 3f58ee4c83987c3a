#pragma once
// The three matrices of drawing (view, projection, world) and their products, the 2-D view area, the
// viewport with its scissor rectangle, the view's bounding rectangle for culling and the frustum planes.
//
// The matrix block holds five row-major 4 x 4 matrices one after another: 0 view, 1 projection,
// 2 world, 3 world x view, 4 world x view x projection. Every change flushes the vertex batch first, so
// batched vertices are drawn with the matrices they were written under. Main thread only.

enum MatrixIndex { MATRIX_VIEW = 0, MATRIX_PROJECTION = 1, MATRIX_WORLD = 2, MATRIX_WORLD_VIEW = 3, MATRIX_WVP = 4 };

struct ViewState {
    float area[5] = {};    // x, y, width, height, angle (degrees) of the last view area
    float bounds[4] = {};  // left, top, right, bottom
    bool orthographic = true;
    float znear = 1.0f, zfar = 32000.0f;
    int viewport[4] = {};  // x, y, width, height
    // Whether the device holds the viewport (and its scissor rectangle): a new device, or a viewport set
    // past the record, does not.
    bool viewportOnDevice = false;
    float planes[24] = {};
    bool planesDirty = true;
};
ViewState& Graphics_ViewState();
// The five matrices, 80 floats.
const float* Graphics_MatrixBlock();

namespace Graphics {

void GetMatrix(int index, float out[16]);
// Without a device nothing changes.
void SetMatrix(int index, const float m[16]);
// Any of the three may be null.
void SetMatrices(const float* world, const float* view, const float* projection);

}  // namespace Graphics

// A view record changed outside the draw: the matrices are sent again and the frustum planes rebuilt
// before the next draw.
void GR_D3D_MarkTransformChanged();
void GR_D3D_SetViewArea(float x, float y, float width, float height, float angle);
void GR_D3D_ComputeViewBounds(float x, float y, float width, float height, float angle);
void GR_D3D_SetViewport(int x, int y, int width, int height);
const float* GR_D3D_GetFrustumPlanes();
// The largest length the world matrix gives a unit axis: culling grows a radius by it. Kept between
// changes of the world matrix, since every sprite drawn asks for it.
float GR_D3D_GetWorldScale();
