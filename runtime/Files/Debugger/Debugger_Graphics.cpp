#include "Files/Debugger/Debugger_Graphics.h"

#include <algorithm>

#include "Files/Base/MemoryManager.h"
#include "Files/Debugger/Debugger_Wire.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/RenderStateManager.h"

namespace {

constexpr uint32_t GRAPHICS_STATE_WORDS = 38;
constexpr int SENT_RENDER_STATES = 35;
constexpr int32_t NO_PIXELS = -1;
// The most pixel bytes one reply carries (a few large surfaces): an item past it reads as failed, so a
// request that names one big surface many times cannot make the game build a reply of gigabytes.
constexpr size_t PIXEL_REPLY_LIMIT = size_t{64} << 20;

// The texture's own object when the index names a texture in use.
TextureObject* TextureOf(int32_t index)
{
    const TextureEntry* entry = GR_Texture_Get_Entry(index);
    return entry != nullptr && !entry->borrowed ? entry->object : nullptr;
}

// The bytes of pixels written, 0 for a failed item.
size_t WritePixelRecord(DebugReply& out, int32_t id, bool isTexture, size_t budget)
{
    const int32_t texture = isTexture ? id : (GR_Surface_Exists(id) ? GR_Surface_Get_Texture(id) : -1);
    TextureObject* object = TextureOf(texture);
    const size_t bytes = object != nullptr ? static_cast<size_t>(object->width) * static_cast<size_t>(object->height) * 4 : 0;
    if (GR_D3D_Device == nullptr || object == nullptr || object->format != SURFACE_FORMAT_RGBA8 || bytes > budget) {
        out.S32(NO_PIXELS);
        return 0;
    }
    Graphics::FlushBatch();
    uint8_t* pixels = Graphics::ReadPixels(object, 0, 0, object->width, object->height);
    if (pixels == nullptr) {
        out.S32(NO_PIXELS);
        return 0;
    }
    out.S32(texture);
    out.S32(isTexture ? -1 : id);
    out.U32(static_cast<uint32_t>(object->width));
    out.U32(static_cast<uint32_t>(object->height));
    out.U32(static_cast<uint32_t>(bytes));
    out.Bytes(pixels, bytes);
    MemoryManager_Free(pixels);
    return bytes;
}

}  // namespace

void Debug_WriteGraphicsState(DebugReply& out, bool enabled)
{
    if (!enabled) {
        out.U32(0);
        return;
    }
    out.U32(GRAPHICS_STATE_WORDS);
    for (int state = 0; state < SENT_RENDER_STATES; ++state)
        out.S32(g_RenderStateManager.GetRenderState(state));
    out.U32(g_DrawState.colour);
    out.U32(g_DrawState.defaultColour);
    out.U32(0);
}

void Debug_WriteTexturesAndSurfaces(DebugReply& out, bool enabled)
{
    if (!enabled) {
        out.U32(0);
        out.U32(0);
        return;
    }
    const size_t textureCount = out.Placeholder();
    const std::vector<SurfaceEntry> surfaces = GR_Surface_Entries();
    out.U32(static_cast<uint32_t>(surfaces.size()));
    uint32_t textures = 0;
    for (int index = 0; index < GR_Texture_Count(); ++index) {
        if (GR_Texture_Get_Entry(index) != nullptr) {
            out.S32(index);
            ++textures;
        }
    }
    out.Fill(textureCount, textures);
    for (const SurfaceEntry& surface : surfaces) {
        out.S32(surface.id);
        out.S32(surface.texture);
    }
}

void Debug_WritePixels(DebugReply& out, DebugRequest& request)
{
    const int32_t asked = request.S32();
    // Each item is two words: never more records than arrived.
    const auto count = static_cast<uint32_t>(std::min<size_t>(static_cast<size_t>(std::max(asked, 0)), request.Remaining() / 8));
    out.U32(count);
    size_t budget = PIXEL_REPLY_LIMIT;
    for (uint32_t i = 0; i < count; ++i) {
        const auto id = static_cast<int32_t>(request.U32());
        const bool isTexture = request.U32() != 0;
        budget -= WritePixelRecord(out, id, isTexture, budget);
    }
}
