/*
 * Swaps render states and matrices for a pixel setup on construction and puts the old ones back on
 * destruction, so the object's scope brackets the drawing. One table drives both saving and
 * restoring, with m_saved matched to it by index.
 */
#include "Files/Graphics/Graphics_WindowPixels.h"

#include <iterator>

#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"

namespace {

struct StateValue {
    int state;
    int value;
};
constexpr StateValue STATES[]
    = {{RS_ZTESTENABLE, 0}, {RS_CULLMODE, 0}, {RS_FOGENABLE, 0}, {RS_LIGHTING, 0}, {RS_BLENDENABLE, 1}};

}  // namespace

WindowPixelOverlay::WindowPixelOverlay(int width, int height)
{
    static_assert(std::size(STATES) == STATE_COUNT);
    // Reads all the old values before the first one is changed.
    for (int index = 0; index < STATE_COUNT; ++index)
        m_saved[index] = g_RenderStateManager.GetRenderState(STATES[index].state);
    for (const StateValue& wanted : STATES)
        g_RenderStateManager.SetRenderState(wanted.state, wanted.value);
    Graphics::GetMatrix(MATRIX_WORLD, m_world);
    Graphics::GetMatrix(MATRIX_VIEW, m_view);
    Graphics::GetMatrix(MATRIX_PROJECTION, m_projection);
    float identity[16], pixels[16];
    Matrix_Identity(identity);
    Matrix_Identity(pixels);
    // Neither size may be 0. With a width of 640, x 0 goes to -1 and x 640 to 1; y is negated
    // because pixels count downwards.
    pixels[0] = 2.0f / static_cast<float>(width);
    pixels[5] = -2.0f / static_cast<float>(height);
    pixels[12] = -1.0f;
    pixels[13] = 1.0f;
    Graphics::SetMatrices(identity, identity, pixels);
}

WindowPixelOverlay::~WindowPixelOverlay()
{
    // Batched vertices must be drawn before the states and matrices they were meant for go away.
    Graphics::FlushBatch();
    for (int index = 0; index < STATE_COUNT; ++index)
        g_RenderStateManager.SetRenderState(STATES[index].state, m_saved[index]);
    Graphics::SetMatrices(m_world, m_view, m_projection);
}
