/*
 * Copies pixels between caller memory and textures, draws one texture into another, and keeps the
 * recorded viewport in step with the device. Both screen and target reads go through ReadPixels,
 * which shares its clipping and size checks with WritePixels. Reads, writes and copies flush the
 * batch first, so draws queued earlier reach the textures before the pixels are touched. A block
 * returned by a read belongs to the caller, who frees it with MemoryManager_Free.
 */
#include "Files/Graphics_API/Graphics_Readback.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics/Graphics_PixelDecode.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Value/Value.h"

using namespace platform::gpu;

namespace {

// Larger read-backs are refused before anything is allocated.
constexpr int64_t LARGEST_BLOCK = int64_t{1} << 30;

struct Clip {
    int x0, y0;
    int width, height;  // of the part inside the texture; 0 or less: nothing
    int skipX, skipY;   // where that part starts in the caller's rectangle
};

// For a texture 8 wide, x = -3 with width 10 gives x0 = 0, width 7 and skipX 3; x = 5 gives width
// 3. A rectangle wholly outside gives a width or height of 0 or less, which callers must test. The
// sums are 64-bit so that a large x + width does not wrap.
Clip ClipTo(const TextureObject* texture, int x, int y, int width, int height)
{
    Clip clip{std::max(x, 0), std::max(y, 0), 0, 0, -std::min(x, 0), -std::min(y, 0)};
    clip.width = int64_t{x} + width > texture->width ? texture->width - clip.x0 : width + std::min(x, 0);
    clip.height = int64_t{y} + height > texture->height ? texture->height - clip.y0 : height + std::min(y, 0);
    return clip;
}

// width x height x bytes per pixel, or -1 when the rectangle is empty or too large.
int64_t BlockBytes(int width, int height, int pixelBytes)
{
    if (width <= 0 || height <= 0)
        return -1;
    const int64_t bytes = int64_t{width} * height * pixelBytes;
    // The limit also keeps the pitch of a packed row within the int that the device calls are
    // passed.
    return bytes <= LARGEST_BLOCK ? bytes : -1;
}

// CopyTexturePart copies these bytes straight into the batch, so the field order must match
// VERTEX_FORMAT_TEXTURED.
struct TexturedVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

}  // namespace

uint8_t* Graphics::ReadPixels(TextureObject* texture, int x, int y, int width, int height)
{
    if (texture == nullptr || GR_D3D_Device == nullptr)
        return nullptr;
    const int pixelBytes = GR_Surface_Format_BytesPerPixel(texture->format);
    const int64_t bytes = BlockBytes(width, height, pixelBytes);
    const Clip clip = ClipTo(texture, x, y, width, height);
    if (bytes < 0 || clip.width <= 0 || clip.height <= 0)
        return nullptr;
    FlushBatch();
    EnsureDeviceTexture(texture, true, -1);
    if (texture->device == nullptr)
        return nullptr;
    // The block covers the whole requested rectangle, including any part outside the texture; the
    // device fills only the clipped part.
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(static_cast<size_t>(bytes), __FILE__, __LINE__, true));
    const size_t pitch = static_cast<size_t>(width) * pixelBytes;
    // With x = -3, y = -2, width 10 and 4 bytes a pixel, the pitch is 40 and the first pixel lands
    // at 2 * 40 + 3 * 4 = 92.
    uint8_t* first = block + clip.skipY * pitch + static_cast<size_t>(clip.skipX) * pixelBytes;
    const Result result = GR_D3D_Device->ReadTexture(texture->device->texture,
        {clip.x0, clip.y0, clip.x0 + clip.width, clip.y0 + clip.height}, first, static_cast<int>(pitch));
    GR_D3D_CheckResult(result, "GR_D3D_Context->Map", __FILE__, __LINE__);
    if (Failed(result)) {
        // The caller gets null on failure and could not free the block itself.
        MemoryManager_Free(block);
        return nullptr;
    }
    return block;
}

uint8_t* Graphics::ReadTargetPixels(int x, int y, int width, int height, int* format)
{
    FlushBatch();
    TextureObject* target = Graphics_CurrentTarget();
    if (target == nullptr)
        target = BackBufferTexture();
    // The format is reported even if the read below then fails; with no target at all it is left
    // untouched.
    if (format != nullptr && target != nullptr)
        *format = target->format;
    return ReadPixels(target, x, y, width, height);
}

bool GR_D3D_ReadScreenPixel(int x, int y, RValue* out)
{
    *out = 0.0;
    // A missing screen makes ReadPixels return null, so screen->format is read only when there is
    // a texture. On failure the result stays 0.
    TextureObject* screen = Graphics::BackBufferTexture();
    uint8_t* pixel = Graphics::ReadPixels(screen, x, y, 1, 1);
    if (pixel == nullptr)
        return false;
    const bool decoded = GR_Pixel_Decode(out, pixel, screen->format) > 0;
    MemoryManager_Free(pixel);
    return decoded;
}

void Graphics::WritePixels(
    const void* pixels, int bytes, TextureObject* texture, int x, int y, int width, int height, int rowPitch)
{
    if (texture == nullptr || pixels == nullptr || GR_D3D_Device == nullptr)
        return;
    const int pixelBytes = GR_Surface_Format_BytesPerPixel(texture->format);
    const int64_t packed = BlockBytes(width, height, pixelBytes);
    // A rowPitch of 0 means packed rows.
    const int64_t pitch = rowPitch == 0 ? int64_t{width} * pixelBytes : rowPitch;
    const Clip clip = ClipTo(texture, x, y, width, height);
    // The last row needs only its pixels, not a full pitch: 3 rows of 16 bytes at pitch 20 need 2
    // * 20 + 16 = 56 bytes. Too small a buffer refuses the whole write.
    if (packed < 0 || pitch < int64_t{width} * pixelBytes || pitch > LARGEST_BLOCK
        || (height - 1) * pitch + int64_t{width} * pixelBytes > bytes || clip.width <= 0 || clip.height <= 0)
        return;
    FlushBatch();
    EnsureDeviceTexture(texture, false, -1);
    if (texture->device == nullptr)
        return;
    const TextureId device = texture->device->texture;
    const auto* source = static_cast<const uint8_t*>(pixels);
    if (clip.skipX == 0 && clip.skipY == 0 && clip.width == width && clip.height == height) {
        GR_D3D_Device->UpdateTexture(device, 0, {x, y, x + width, y + height}, source, static_cast<int>(pitch));
        return;
    }
    // A clipped write goes row by row, finding each source row from the unclipped origin: with y =
    // -2, texture row 0 comes from source row 2.
    for (int row = clip.y0; row < clip.y0 + clip.height; ++row)
        GR_D3D_Device->UpdateTexture(device, 0, {clip.x0, row, clip.x0 + clip.width, row + 1},
            source + (row - y) * pitch + static_cast<size_t>(clip.skipX) * pixelBytes, static_cast<int>(pitch));
}

// Nothing here binds the destination; only its size is used, for the view. The quad lands in the
// current target, so the caller must have set that first.
void Graphics::CopyTexturePart(
    TextureObject* destination, int x, int y, TextureObject* source, int sourceX, int sourceY, int width, int height)
{
    if (destination == nullptr || source == nullptr || source->width <= 0 || source->height <= 0
        || GR_D3D_Device == nullptr)
        return;
    FlushBatch();
    float matrices[3][16];
    // Saved before GR_D3D_SetViewArea puts its own view in place.
    GetMatrix(MATRIX_VIEW, matrices[0]);
    GetMatrix(MATRIX_PROJECTION, matrices[1]);
    GetMatrix(MATRIX_WORLD, matrices[2]);
    GR_D3D_SetViewArea(0, 0, static_cast<float>(destination->width), static_cast<float>(destination->height), 0);
    auto* vertices
        = static_cast<TexturedVertex*>(AllocVertices(PRIMITIVE_TRIANGLE_LIST, source, VERTEX_FORMAT_TEXTURED, 6));
    if (vertices != nullptr) {
        const float left = static_cast<float>(x), top = static_cast<float>(y);
        const float right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
        // Texels become fractions of the source: sourceX 16 and width 32 in a texture 64 wide give
        // u from 0.25 to 0.75.
        const float u0 = static_cast<float>(sourceX) / static_cast<float>(source->width);
        const float v0 = static_cast<float>(sourceY) / static_cast<float>(source->height);
        const float u1 = static_cast<float>(sourceX + width) / static_cast<float>(source->width);
        const float v1 = static_cast<float>(sourceY + height) / static_cast<float>(source->height);
        const TexturedVertex quad[6] = {{u0, v0, 0xFFFFFFFFu, left, top, 0}, {u1, v0, 0xFFFFFFFFu, right, top, 0},
            {u1, v1, 0xFFFFFFFFu, right, bottom, 0}, {u1, v1, 0xFFFFFFFFu, right, bottom, 0},
            {u0, v1, 0xFFFFFFFFu, left, bottom, 0}, {u0, v0, 0xFFFFFFFFu, left, top, 0}};
        std::memcpy(vertices, quad, sizeof(quad));
    }
    // The quad must be drawn while the temporary view is in force; flushed later, it would use the
    // restored matrices.
    FlushBatch();
    SetMatrices(matrices[2], matrices[0], matrices[1]);
    const int* viewport = Graphics_ViewState().viewport;
    // These are the recorded numbers themselves, so the call reaches the device only if
    // viewportOnDevice is false.
    SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Code that changes the device's viewport by another way must clear viewportOnDevice, or
// SetViewport will skip a call that is needed.
bool Graphics::DeviceHasViewport(int x, int y, int width, int height)
{
    const ViewState& view = Graphics_ViewState();
    const int* viewport = view.viewport;
    return view.viewportOnDevice && GR_D3D_Device != nullptr && viewport[0] == x && viewport[1] == y
        && viewport[2] == width && viewport[3] == height;
}

void Graphics::SetViewport(int x, int y, int width, int height)
{
    if (DeviceHasViewport(x, y, width, height))
        return;
    ViewState& view = Graphics_ViewState();
    int* viewport = view.viewport;
    // Recorded even without a device; the flag is raised only after the device has been given the
    // rectangle.
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
    if (GR_D3D_Device == nullptr)
        return;
    GR_D3D_Device->SetViewport({x, y, width, height, 0.0f, 1.0f});
    // The scissor takes edges, not sizes: a viewport at 10, 10 of 100 by 100 gives 10, 10, 110,
    // 110.
    GR_D3D_Device->SetScissor({x, y, x + width, y + height});
    view.viewportOnDevice = true;
}

bool Graphics::IsSurfaceFormatSupported(int format)
{
    const TextureFormat device = GR_Surface_Format_To_Device(format);
    if (GR_D3D_Device != nullptr && Graphics_Display().deviceReady) {
        constexpr uint32_t NEEDED = SupportTexture2D | SupportShaderSample | SupportRenderTarget | SupportBlendable;
        // All four uses are required, so a format that can be sampled but not rendered to is
        // refused.
        return device != TextureFormat::Unknown && (GR_D3D_Device->FormatSupport(device) & NEEDED) == NEEDED;
    }
    // Until the device is ready, this fixed list answers in its place.
    switch (format) {
    case 6:
    case 9:
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}
