// Clearing the current targets, and the final blit of the back-buffer texture onto the window's surface.
// Both draw with device states of their own, set on the device state block directly (past the
// render-state manager) between a save and a restore of the block.

#include <array>
#include <cstring>

#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Graphics_API/StateManager.h"

using namespace platform::gpu;

namespace {

// The three matrices of drawing, set to identity for a full-target quad and put back afterwards.
class IdentityMatrices {
public:
    // Under identity matrices a vertex position is already a clip-space position, so corners at -1
    // and 1 land on the edges of the viewport.
    IdentityMatrices()
    {
        Graphics::GetMatrix(MATRIX_WORLD, m_world);
        Graphics::GetMatrix(MATRIX_VIEW, m_view);
        Graphics::GetMatrix(MATRIX_PROJECTION, m_projection);
        float identity[16];
        Matrix_Identity(identity);
        Graphics::SetMatrices(identity, identity, identity);
    }
    ~IdentityMatrices() { Graphics::SetMatrices(m_world, m_view, m_projection); }
    // A copy would put the saved matrices back a second time, at the end of its own life.
    IdentityMatrices(const IdentityMatrices&) = delete;
    IdentityMatrices& operator=(const IdentityMatrices&) = delete;

private:
    float m_world[16], m_view[16], m_projection[16];
};

// Copied into the batch as raw bytes, so the fields must keep the order of VERTEX_FORMAT_COLOURED:
// position, then packed colour.
struct ColouredVertex {
    float x, y, z;
    uint32_t colour;
};
// Raw bytes again, in the order of VERTEX_FORMAT_TEXTURED: texture coordinates first and position
// last, unlike the coloured vertex.
struct TexturedVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

void ClearQuad(uint32_t colour, float depth)
{
    auto* vertices = static_cast<ColouredVertex*>(
        Graphics::AllocVertices(PRIMITIVE_TRIANGLE_STRIP, nullptr, VERTEX_FORMAT_COLOURED, 4));
    if (vertices == nullptr)
        return;
    const ColouredVertex quad[4]
        = {{-1, -1, depth, colour}, {-1, 1, depth, colour}, {1, -1, depth, colour}, {1, 1, depth, colour}};
    std::memcpy(vertices, quad, sizeof(quad));
    // The quad has to be drawn at once: the caller changes targets, states and matrices back right
    // after this, and a quad left in the batch would be drawn with those instead.
    Graphics::FlushBatch();
}

// The targets to clear, packed from index 0 without gaps. The size and the depth texture are those
// of the first one. A null texture with an empty view stands for the back buffer.
struct ClearTargets {
    std::array<TextureObject*, TARGET_SLOTS> textures{};
    std::array<TextureId, TARGET_SLOTS> views{};
    int count = 0;
    int width = 0, height = 0;
    TextureId depth;
};

// Collects the bound targets that have a device texture, making it first where it is still
// missing. A slot that is empty or cannot be set up is skipped, so targets in slots 0 and 2 come
// out at indices 0 and 1.
ClearTargets CurrentTargets()
{
    ClearTargets targets;
    const int level = Graphics::CurrentTargetLevel();
    for (int slot = 0; slot < TARGET_SLOTS; ++slot) {
        TextureObject* texture = Graphics::TargetAt(level, slot);
        if (texture == nullptr)
            continue;
        if (texture->device == nullptr)
            SetupD3DTexture(texture, 0, nullptr, 0, 0);
        if (texture->device == nullptr)
            continue;
        if (targets.count == 0) {
            targets.width = texture->width;
            targets.height = texture->height;
            if (texture->device != nullptr)
                targets.depth = texture->device->depth;
        }
        targets.textures[targets.count] = texture;
        targets.views[targets.count++]
            = texture->device->multisampled ? texture->device->multisampled : texture->device->texture;
    }
    // With no usable target the single entry keeps its empty view, and the size is that of the
    // back buffer. The depth id stays empty too, so a whole-target clear here touches colour only.
    if (targets.count == 0) {
        targets.count = 1;
        targets.width = Display_State().backBufferWidth;
        targets.height = Display_State().backBufferHeight;
    }
    return targets;
}

uint32_t s_lastClearColour = 0;

}  // namespace

// Bit 1 of planes asks for colour, bit 2 for depth. A viewport that matches the target exactly
// uses the device's own clear; for a 640x480 target, a viewport of 0, 0, 320, 480 takes the quad
// path instead, because a device clear ignores the viewport. False means no device or no planes.
bool Graphics::Clear(uint32_t colour, float depth, int stencil, int planes)
{
    (void)stencil;
    if (GR_D3D_Device == nullptr || planes == 0)
        return false;
    const ClearTargets targets = CurrentTargets();
    const int* viewport = Graphics_ViewState().viewport;
    if (viewport[0] == 0 && viewport[1] == 0 && viewport[2] == targets.width && viewport[3] == targets.height) {
        GR_D3D_Save_State();
        GR_D3D_Set_Render_State(RS_COLORWRITEENABLE, 15);
        if (planes & 1) {
            s_lastClearColour = colour;
            // Red is in the lowest byte and alpha in the highest: 0xFF000000 gives 0, 0, 0, 1,
            // opaque black.
            const float rgba[4]
                = {static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                    static_cast<float>((colour >> 16) & 0xFF) / 255.0f, static_cast<float>(colour >> 24) / 255.0f};
            for (int target = 0; target < targets.count; ++target)
                GR_D3D_Device->ClearColour(targets.views[target], rgba);
        }
        // A whole-target clear of depth always sets it to the far plane and the stencil to 0.
        if ((planes & 2) && targets.depth)
            GR_D3D_Device->ClearDepthStencil(targets.depth, 1.0f, 0);
        GR_D3D_Restore_State();
        return true;
    }
    // Any other viewport: a quad over the viewport, with writes only where the planes ask.
    FlushBatch();
    // Set only after the flush above, so that vertices already queued are still drawn with the
    // caller's matrices.
    IdentityMatrices identity;
    GR_D3D_Save_State();
    GR_D3D_Set_Render_State(RS_CULLMODE, 0);
    GR_D3D_Set_Render_State(RS_ALPHATESTENABLE, 0);
    GR_D3D_Set_Render_State(RS_BLENDENABLE, 0);
    // A depth-only clear still draws the quad, with all colour channels masked off.
    GR_D3D_Set_Render_State(RS_COLORWRITEENABLE, (planes & 1) ? 15 : 0);
    if (planes & 2) {
        // The depth test is switched on even though nothing is to be rejected, since depth is not
        // written while the test is off.
        GR_D3D_Set_Render_State(RS_ZTESTENABLE, 1);
        GR_D3D_Set_Render_State(RS_ZFUNC, 8);
        GR_D3D_Set_Render_State(RS_ZWRITEENABLE, 1);
    } else {
        GR_D3D_Set_Render_State(RS_ZTESTENABLE, 0);
    }
    if (targets.count > 1) {
        PushTargetLevel();
        // Each target is bound alone in slot 0 of a pushed level and gets a quad of its own.
        // ClearQuad flushes before the next target is bound, and the pop brings back the caller's
        // set.
        for (int target = 0; target < targets.count; ++target) {
            for (int slot = 0; slot < TARGET_SLOTS; ++slot)
                SetTarget(slot, slot == 0 ? targets.textures[target] : nullptr);
            ClearQuad(colour, depth);
        }
        PopTargetLevel();
    } else {
        ClearQuad(colour, depth);
    }
    GR_D3D_Restore_State();
    return true;
}

// Draws on a pushed target level with all slots empty, so the output goes to the window's surface
// and the caller's targets return with the pop at the end.
bool Graphics::BlitToBackBuffer()
{
    if (GR_D3D_Device == nullptr)
        return false;
    PushTargetLevel();
    for (int slot = 0; slot < TARGET_SLOTS; ++slot)
        SetTarget(slot, nullptr);
    {
        IdentityMatrices identity;
        // Blending goes off before the save, so the saved block holds it as off. That is why it is
        // switched on explicitly after the restore, whatever the caller had set.
        GR_D3D_Set_Render_State(RS_BLENDENABLE, 0);
        GR_D3D_Save_State();
        GR_D3D_Set_Render_State(RS_COLORWRITEENABLE, 15);
        GR_D3D_Set_Render_State(RS_ALPHATESTENABLE, 0);
        GR_D3D_Set_Render_State(RS_CULLMODE, 0);
        GR_D3D_Set_Render_State(RS_ZTESTENABLE, 0);
        const DisplayState& display = Display_State();
        GR_D3D_SetViewport(0, 0, display.backBufferWidth, display.backBufferHeight);
        auto* vertices = static_cast<TexturedVertex*>(
            AllocVertices(PRIMITIVE_TRIANGLE_STRIP, Graphics::BackBufferTexture(), VERTEX_FORMAT_TEXTURED, 4));
        // Without vertices only the drawing is skipped; the states, viewport and target level
        // below are still put back.
        if (vertices != nullptr) {
            // v = 1 is the bottom row, so the texture stands upright in the window.
            const TexturedVertex quad[4] = {{0, 1, 0xFFFFFFFFu, -1, -1, 0}, {0, 0, 0xFFFFFFFFu, -1, 1, 0},
                {1, 1, 0xFFFFFFFFu, 1, -1, 0}, {1, 0, 0xFFFFFFFFu, 1, 1, 0}};
            std::memcpy(vertices, quad, sizeof(quad));
            FlushBatch();
        }
    }
    GR_D3D_Restore_State();
    GR_D3D_Set_Render_State(RS_BLENDENABLE, 1);
    GR_D3D_SetViewport(0, 0, Display_State().backBufferWidth, Display_State().backBufferHeight);
    PopTargetLevel();
    return true;
}
