/*
 * Turns a blend mode into render states: a table gives a source and a destination factor, used for
 * colour and alpha alike.
 */
#include "Files/Graphics/Graphics_BlendMode.h"

#include "Files/Graphics_API/RenderStateManager.h"

void GR_SetBlendFactors(int source, int destination, int sourceAlpha, int destinationAlpha, bool separate)
{
    g_RenderStateManager.SetRenderState(RS_SRCBLEND, source);
    g_RenderStateManager.SetRenderState(RS_DESTBLEND, destination);
    g_RenderStateManager.SetRenderState(RS_SRCBLENDALPHA, sourceAlpha);
    g_RenderStateManager.SetRenderState(RS_DESTBLENDALPHA, destinationAlpha);
    g_RenderStateManager.SetRenderState(RS_SEPARATEALPHABLENDENABLE, separate ? 1 : 0);
}

void GR_SetBlendMode(int mode)
{
    static constexpr int MODES[4][2] = {{5, 6}, {5, 2}, {5, 4}, {1, 4}};
    // Mode -1 or 7 becomes 0 and takes the pair {5, 6}, so the index stays inside the table.
    if (mode < 0 || mode > 3)
        mode = BLEND_MODE_NORMAL;
    GR_SetBlendFactors(MODES[mode][0], MODES[mode][1], MODES[mode][0], MODES[mode][1], false);
}
