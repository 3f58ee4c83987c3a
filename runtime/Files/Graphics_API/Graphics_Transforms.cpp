/*
 * Keeps the drawing matrices and the view record in static storage and turns a 2-D view area into
 * a view and a projection. A setter compares the new matrix with the held one, flushes the batch,
 * copies, and rebuilds the products, which also marks the matrices to be sent again. The world
 * scale and the frustum planes are worked out only when asked for, behind flags that the setters
 * raise. The view area goes through the same setter as any other matrix change.
 */
#include "Files/Graphics_API/Graphics_Transforms.h"

#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/StateManager.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;

struct MatrixBlock {
    float m[5][16];
    MatrixBlock()
    {
        // Identity everywhere makes the products agree with their factors before anything is set.
        for (auto& matrix : m)
            Matrix_Identity(matrix);
    }
};
MatrixBlock s_block;
ViewState s_view;

// The world matrix's stretch (see GR_D3D_GetWorldScale), worked out again after the matrix changed.
struct WorldScale {
    float value = 1.0f;
    bool dirty = true;
};
WorldScale s_worldScale;

void ComputeProducts(bool worldView)
{
    // The full product is built from world x view, so that one must be current first. It can be
    // skipped when only the projection changed.
    if (worldView)
        Matrix_Multiply(s_block.m[MATRIX_WORLD_VIEW], s_block.m[MATRIX_WORLD], s_block.m[MATRIX_VIEW]);
    Matrix_Multiply(s_block.m[MATRIX_WVP], s_block.m[MATRIX_WORLD_VIEW], s_block.m[MATRIX_PROJECTION]);
    StateBlock_DirtyGroups |= STATE_GROUP_MATRICES;
}

// Whether the block's matrix at index is m already (null: the caller leaves it). Compared bit for bit:
// a matrix set again to what it is changes nothing that is drawn, so the batch goes on.
bool Holds(int index, const float* m)
{
    // Bit for bit, 0.0 and -0.0 count as different. That costs a flush and changes no picture.
    return m == nullptr || std::memcmp(s_block.m[index], m, sizeof(s_block.m[index])) == 0;
}

}  // namespace

ViewState& Graphics_ViewState() { return s_view; }

void GR_D3D_MarkTransformChanged()
{
    // Neither the products nor the world scale are touched: this is for changes to the view
    // record, not to the matrix block.
    s_view.planesDirty = true;
    StateBlock_DirtyGroups |= STATE_GROUP_MATRICES;
}
const float* Graphics_MatrixBlock() { return &s_block.m[0][0]; }

void Graphics::GetMatrix(int index, float out[16])
{
    // All five matrices can be read, though only the first three can be set. For any other index
    // out stays as it was.
    if (index >= 0 && index < 5)
        std::memcpy(out, s_block.m[index], sizeof(s_block.m[index]));
}

void Graphics::SetMatrix(int index, const float m[16])
{
    // The range is tested before Holds uses the index. The two products are refused, since they
    // follow from the others, and a null m counts as held and ends here too.
    if (GR_D3D_Device == nullptr || index < 0 || index > MATRIX_WORLD || Holds(index, m))
        return;
    FlushBatch();
    std::memcpy(s_block.m[index], m, sizeof(s_block.m[index]));
    ComputeProducts(true);
    if (index == MATRIX_WORLD)
        s_worldScale.dirty = true;
    // The planes come from view x projection alone, so moving the world leaves them valid.
    if (index == MATRIX_VIEW || index == MATRIX_PROJECTION)
        s_view.planesDirty = true;
}

void Graphics::SetMatrices(const float* world, const float* view, const float* projection)
{
    // Null counts as held, so a call with three nulls does nothing and the batch goes on.
    if (GR_D3D_Device == nullptr
        || (Holds(MATRIX_WORLD, world) && Holds(MATRIX_VIEW, view) && Holds(MATRIX_PROJECTION, projection)))
        return;
    FlushBatch();
    if (world != nullptr) {
        std::memcpy(s_block.m[MATRIX_WORLD], world, sizeof(s_block.m[0]));
        s_worldScale.dirty = true;
    }
    if (view != nullptr)
        std::memcpy(s_block.m[MATRIX_VIEW], view, sizeof(s_block.m[0]));
    if (projection != nullptr)
        std::memcpy(s_block.m[MATRIX_PROJECTION], projection, sizeof(s_block.m[0]));
    if (view != nullptr || projection != nullptr)
        s_view.planesDirty = true;
    ComputeProducts(world != nullptr || view != nullptr);
}

void GR_D3D_ComputeViewBounds(float x, float y, float width, float height, float angle)
{
    float* bounds = s_view.bounds;
    // Without rotation the area is widened by just under one unit on each side: 640 x 480 at the
    // origin gives -0.999 to 640.999 across. The rotated case below adds no such margin.
    if (std::fabs(angle) < 0.001f) {
        bounds[0] = x - 0.999f;
        bounds[1] = y - 0.999f;
        bounds[2] = x + width + 0.999f;
        bounds[3] = y + height + 0.999f;
        return;
    }
    const float radians = angle * DEGREES_TO_RADIANS;
    const float c = std::fabs(std::cos(radians));
    const float s = std::fabs(std::sin(radians));
    // The upright box around the turned area, kept on the same centre. 640 x 480 at 90 degrees
    // becomes 480 x 640, so from the origin it spans 80 to 560 across and -80 to 560 down. The
    // absolute values make it hold in each quadrant.
    const float boundsWidth = c * width + s * height;
    const float boundsHeight = s * width + c * height;
    bounds[0] = x + (width - boundsWidth) / 2;
    bounds[1] = y + (height - boundsHeight) / 2;
    bounds[2] = x + (width + boundsWidth) / 2;
    bounds[3] = y + (height + boundsHeight) / 2;
}

void GR_D3D_SetViewArea(float x, float y, float width, float height, float angle)
{
    const float area[5] = {x, y, width, height, angle};
    // The area and bounds are recorded even without a device, while SetMatrices then leaves the
    // matrices alone.
    std::memcpy(s_view.area, area, sizeof(area));
    GR_D3D_ComputeViewBounds(x, y, width, height, angle);
    const float radians = angle * DEGREES_TO_RADIANS;
    // With a depth range of 1 to 32000, an eye at -16000 sees z from -15999 to 16000, which puts z
    // = 0 in the middle.
    const float eye[3] = {x + width / 2, y + height / 2, -16000.0f};
    const float target[3] = {x + width / 2, y + height / 2, 0.0f};
    // At 0 degrees up is (0, 1, 0), at 90 degrees (-1, 0, 0).
    const float up[3] = {std::sin(-radians), std::cos(-radians), 0.0f};
    float view[16];
    Matrix_BuildLookAt(view, eye, target, up);
    s_view.orthographic = true;
    s_view.znear = 1.0f;
    s_view.zfar = 32000.0f;
    float projection[16];
    // The negative height puts y downwards.
    Matrix_BuildOrtho(projection, width, -height, 1.0f, 32000.0f);
    Graphics::SetMatrices(nullptr, view, projection);
}

void GR_D3D_SetViewport(int x, int y, int width, int height)
{
    // The viewport the device holds already changes nothing the batch was written under.
    if (GR_D3D_Device == nullptr || Graphics::DeviceHasViewport(x, y, width, height))
        return;
    // Vertices already batched belong to the old viewport, so they are drawn before it changes.
    Graphics::FlushBatch();
    Graphics::SetViewport(x, y, width, height);
}

float GR_D3D_GetWorldScale()
{
    if (s_worldScale.dirty) {
        // The longest of the three columns of the upper 3 x 3 part. A third column of (0, 3, 1)
        // gives the square root of 10. Elements 12 to 14 are left out, so moving the world doesn't
        // change the result.
        const float* m = s_block.m[MATRIX_WORLD];
        s_worldScale.value = std::fmax(std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]),
            std::fmax(std::sqrt(m[1] * m[1] + m[5] * m[5] + m[9] * m[9]),
                std::sqrt(m[2] * m[2] + m[6] * m[6] + m[10] * m[10])));
        s_worldScale.dirty = false;
    }
    return s_worldScale.value;
}

const float* GR_D3D_GetFrustumPlanes()
{
    if (s_view.planesDirty) {
        float product[16];
        // The world matrix is left out, so the planes are in world space and serve for each
        // object. The pointer returned is to the record itself, whose planes are only brought up
        // to date by this call.
        Matrix_Product(product, s_block.m[MATRIX_VIEW], s_block.m[MATRIX_PROJECTION]);
        Matrix_ExtractPlanes(s_view.planes, product);
        s_view.planesDirty = false;
    }
    return s_view.planes;
}
