// Texture objects, their CPU pixels and their device records.

#include "Files/Graphics_API/Graphics_Textures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Value/Error.h"

using namespace platform::gpu;

namespace {

// The longest side SetupD3DTexture accepts. It checks for itself because render targets, adopted
// and borrowed pixels do not pass through the clamp in CreateTexture.
constexpr int LARGEST_DIMENSION = 16384;

// Linked through TextureObject::next. CreateTexture puts each object in, FreeTexture takes it out,
// and FlushAllTextures walks the list, so an object must not be deleted while it is still linked.
TextureObject* s_allTextures = nullptr;  // newest first

// Walks the links rather than the objects, so the head of the list needs no case of its own. A
// texture that is not in the list changes nothing.
void Unlink(TextureObject* texture)
{
    for (TextureObject** link = &s_allTextures; *link != nullptr; link = &(*link)->next)
        if (*link == texture) {
            *link = texture->next;
            return;
        }
}

// Mip level `level` + 1 from `level`: each 8-bit channel the truncated average of the texels below it.
std::vector<uint8_t> HalveLevel(const std::vector<uint8_t>& source, int width, int height)
{
    // Sides are halved rounding down but never fall below 1: 5 x 1 becomes 2 x 1.
    const int halfWidth = std::max(width / 2, 1);
    const int halfHeight = std::max(height / 2, 1);
    std::vector<uint8_t> result(static_cast<size_t>(halfWidth) * halfHeight * 4);
    for (int y = 0; y < halfHeight; ++y)
        for (int x = 0; x < halfWidth; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                int count = 0;
                // A side of 1 has no second texel to read, so a 4 x 1 level averages two texels
                // instead of four, and `count` follows. Four values 10, 20, 30 and 41 give 101 / 4
                // = 25.
                for (int dy = 0; dy < (height > 1 ? 2 : 1); ++dy)
                    for (int dx = 0; dx < (width > 1 ? 2 : 1); ++dx) {
                        sum += source[((static_cast<size_t>(y) * 2 + dy) * width + x * 2 + dx) * 4 + channel];
                        ++count;
                    }
                result[(static_cast<size_t>(y) * halfWidth + x) * 4 + channel] = static_cast<uint8_t>(sum / count);
            }
    return result;
}

int MipLevelsFor(const TextureObject* texture, int width, int height)
{
    // Counts the halvings of the longer side down to 1: 256 x 128 has 9 levels. A mipLimit of 2
    // cuts that to 3; a limit of 0 leaves the full chain.
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    if (texture->mipLimit >= 1)
        levels = std::min(levels, texture->mipLimit + 1);
    return levels;
}

// Whether mip mode `mode` wants mip levels for this texture (a record that may not have them never does).
bool WantsMips(const TextureObject* texture, uint32_t recordFlags, int mode)
{
    if ((recordFlags & DEVICE_TEXTURE_MAY_MIP) == 0)
        return false;
    // Modes other than 1 and 2 want none, and that includes -1: a record made for a caller that
    // accepts any record has no mip levels.
    return mode == 1 || (mode == 2 && (texture->flags & TEXTURE_FLAG_MIPMAPPED) != 0);
}

// Deletes the record even when the device is gone. The caller has to clear the texture's pointer
// to it.
void DestroyRecord(DeviceTextureRecord* record)
{
    if (GR_D3D_Device != nullptr) {
        GR_D3D_Device->DestroyTexture(record->texture);
        GR_D3D_Device->DestroyTexture(record->multisampled);
        GR_D3D_Device->DestroyTexture(record->depth);
    }
    delete record;
}

}  // namespace

// ---- Formats ----

int GR_Surface_Format_BytesPerPixel(int format) { return BytesPerPixel(GR_Surface_Format_To_Device(format)); }

// Pixel sizes and device descriptions both come from this switch, so a format added here is at
// once known to allocation, copying and upload.
TextureFormat GR_Surface_Format_To_Device(int format)
{
    switch (format) {
    case 6:
        return TextureFormat::Rgba8;
    case 9:
        return TextureFormat::R16Float;
    case 10:
        return TextureFormat::R32Float;
    case 11:
        return TextureFormat::Bgra4;
    case 12:
        return TextureFormat::R8;
    case 13:
        return TextureFormat::Rg8;
    case 14:
        return TextureFormat::Rgba16Float;
    case 15:
        return TextureFormat::Rgba32Float;
    default:
        return TextureFormat::Unknown;
    }
}

// ---- Creating and filling ----

TextureObject* Graphics::CreateTexture(int width, int height, int mipLimit, int flags, int format)
{
    auto* texture = new TextureObject;
    texture->format = format;
    // Without a size the object gets neither pixels nor sides but is still listed.
    // AdoptTexturePixels and BorrowTexturePixels rely on this to fill in pixels of their own.
    if (width > 0 && height > 0) {
        // A render target gets no CPU pixels, and the null pointer is what later tells
        // SetupD3DTexture to make it drawable. Its sides are not clamped here and mipLimit is not
        // kept.
        if (flags & CREATE_TEXTURE_RENDER_TARGET) {
            texture->width = width;
            texture->height = height;
            if (flags & CREATE_TEXTURE_DEPTH)
                texture->flags |= TEXTURE_FLAG_DEPTH;
        } else {
            const int largest = Graphics_Display().maxTextureSize;
            texture->width = std::min(width, largest);
            texture->height = std::min(height, largest);
            texture->mipLimit = mipLimit;
            // Multiplied as size_t because int would overflow: 16384 x 16384 pixels of 16 bytes
            // are 4 GiB.
            const size_t bytes = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height)
                * static_cast<size_t>(GR_Surface_Format_BytesPerPixel(format));
            texture->pixels = static_cast<uint8_t*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, false));
        }
    }
    if (flags & CREATE_TEXTURE_MIPMAPPED)
        texture->flags |= TEXTURE_FLAG_MIPMAPPED;
    if (flags & CREATE_TEXTURE_KEEP)
        texture->flags |= TEXTURE_FLAG_KEEP;
    texture->next = s_allTextures;
    s_allTextures = texture;
    return texture;
}

TextureObject* Graphics::CreateTextureFromPixels(const void* pixels, int bytes, int width, int height, int format)
{
    TextureObject* texture = CreateTexture(width, height, 0, 0, format);
    // The source keeps its own sides here. Where CreateTexture clamped the texture to a smaller
    // size, the copy takes the top-left part.
    CopySurface(texture, width, height, pixels, bytes, format);
    return texture;
}

TextureObject* Graphics::AdoptTexturePixels(uint8_t* pixels, int width, int height)
{
    // A size of 0 x 0 avoids allocating a block that would at once be replaced. pixelOwner stays
    // null, so FreeTexture hands the adopted block back to the memory manager.
    TextureObject* texture = CreateTexture(0, 0, 0, 0, SURFACE_FORMAT_RGBA8);
    texture->width = width;
    texture->height = height;
    texture->pixels = pixels;
    return texture;
}

TextureObject* Graphics::BorrowTexturePixels(
    uint8_t* pixels, int width, int height, int format, std::shared_ptr<const void> owner)
{
    TextureObject* texture = CreateTexture(0, 0, 0, 0, format);
    texture->width = width;
    texture->height = height;
    texture->pixels = pixels;
    // Holding the owner keeps the pixels valid for as long as the object lives, and also tells
    // FreeTexture not to free them.
    texture->pixelOwner = std::move(owner);
    return texture;
}

bool Graphics::CopySurface(TextureObject* texture, int width, int height, const void* pixels, int bytes, int format)
{
    if (texture == nullptr || texture->pixels == nullptr || texture->width <= 0 || texture->height <= 0 || width <= 0
        || height <= 0 || pixels == nullptr)
        return false;
    if (format != texture->format) {
        DebugConsole->Output("Graphics::CopySurface - source buffer does not match format of destination texture\n");
        return false;
    }
    const int pixelBytes = GR_Surface_Format_BytesPerPixel(format);
    const int rows = std::min(texture->height, height);
    // Only the rows that will be read count, but at the full source width: 100 x 100 pixels of 4
    // bytes going into a 64 x 64 texture need 64 * 100 * 4 = 25600 bytes. The 64-bit product
    // cannot wrap round and let a short buffer pass.
    if (bytes < 0 || static_cast<int64_t>(pixelBytes) * rows * width > bytes) {
        DebugConsole->Output(
            "Graphics::CopySurface - source buffer does not have enough data for specified width/height\n");
        return false;
    }
    const auto* source = static_cast<const uint8_t*>(pixels);
    // The two pitches differ as soon as the widths do, so each row is copied on its own.
    const size_t sourcePitch = static_cast<size_t>(width) * pixelBytes;
    const size_t texturePitch = static_cast<size_t>(texture->width) * pixelBytes;
    const int columns = std::min(texture->width, width);
    for (int row = 0; row < rows; ++row) {
        uint8_t* target = texture->pixels + row * texturePitch;
        std::memcpy(target, source + row * sourcePitch, static_cast<size_t>(columns) * pixelBytes);
        // Sampling with filtering reads one texel past the image: it repeats the image's edge.
        if (width < texture->width)
            std::memcpy(target + columns * pixelBytes, target + (columns - 1) * pixelBytes, pixelBytes);
    }
    // Runs after the rows because it copies the repeated column with them: a 3 x 3 source in a 4 x
    // 4 texture fills column 3 first, then row 3 with four pixels of row 2, corner included.
    if (height < texture->height)
        std::memcpy(texture->pixels + rows * texturePitch, texture->pixels + (rows - 1) * texturePitch,
            static_cast<size_t>(columns + (width < texture->width ? 1 : 0)) * pixelBytes);
    // An existing device texture has its whole level 0 uploaded at once; without one, the CPU
    // pixels wait until a record is made.
    if (texture->device != nullptr && GR_D3D_Device != nullptr)
        GR_D3D_Device->UpdateTexture(texture->device->texture, 0, {0, 0, texture->width, texture->height},
            texture->pixels, static_cast<int>(texturePitch));
    return true;
}

bool Graphics::UpdateTextureRegion(TextureObject* texture, int x, int y, int width, int height)
{
    if (texture == nullptr || texture->pixels == nullptr)
        return false;
    // Still a success: the changed CPU pixels are uploaded when the record is made.
    if (texture->device == nullptr || GR_D3D_Device == nullptr)
        return true;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // Added in 64 bits, since x + width may exceed an int. In a texture 64 wide, x = -8 with width
    // 24 clips to columns 0 to 16, the right end excluded.
    const int right = static_cast<int>(std::min<int64_t>(int64_t{x} + width, texture->width));
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t{y} + height, texture->height));
    if (right <= left || bottom <= top)
        return true;
    const int pixelBytes = GR_Surface_Format_BytesPerPixel(texture->format);
    const size_t pitch = static_cast<size_t>(texture->width) * pixelBytes;
    // The source pointer moves to the first texel of the clipped rectangle, while the pitch stays
    // that of a whole texture row.
    GR_D3D_Device->UpdateTexture(texture->device->texture, 0, {left, top, right, bottom},
        texture->pixels + top * pitch + static_cast<size_t>(left) * pixelBytes, static_cast<int>(pitch));
    return true;
}

// ---- Device records ----

void SetupD3DTexture(TextureObject* texture, int mipMode, const void* pixels, int width, int height)
{
    if (GR_D3D_Device == nullptr || texture == nullptr || texture->width <= 0 || texture->height <= 0)
        return;
    // Explicit pixels bring their own width and height, and the device texture is made at that
    // size; otherwise the texture's own pixels and sides are used.
    const void* initial = pixels != nullptr ? pixels : texture->pixels;
    if (pixels == nullptr) {
        width = texture->width;
        height = texture->height;
    }
    // Returns without a record, so texture->device stays null and callers have to test for it.
    if (texture->width > LARGEST_DIMENSION || texture->height > LARGEST_DIMENSION) {
        char text[256];
        std::snprintf(text, sizeof(text),
            "Attempting to create a texture of size %d x %d in SetupD3DTexture, this is bigger than the maximum "
            "allowable dimension (%d)\n",
            texture->width, texture->height, LARGEST_DIMENSION);
        g_ObjectServices.showMessage(text);
        return;
    }
    const TextureFormat format = GR_Surface_Format_To_Device(texture->format);
    const bool renderTarget = texture->pixels == nullptr && pixels == nullptr;
    auto* record = new DeviceTextureRecord;
    // HalveLevel averages four 8-bit channels, so only RGBA8 textures with pixels may have mip
    // levels. The flag has to be set before WantsMips reads it.
    if (format == TextureFormat::Rgba8 && !renderTarget)
        record->flags |= DEVICE_TEXTURE_MAY_MIP;
    const bool mipmapped = WantsMips(texture, record->flags, mipMode);
    TextureDescription description{
        width, height, mipmapped ? MipLevelsFor(texture, width, height) : 1, format, 1, BindShaderResource};
    const int aaLevel = Graphics_Display().aaLevel;
    bool multisampled = false;
    if (renderTarget) {
        multisampled = aaLevel != 0 && GR_D3D_Device->MultisampleQuality(format, aaLevel) != 0;
        // Without multisampling one texture is both drawn into and sampled. With it, this texture
        // only takes the resolved image, and the twin made below is the one drawn into.
        if (!multisampled)
            description.bindings |= BindRenderTarget;
    }
    record->description = description;
    GR_D3D_CheckResult(GR_D3D_Device->CreateTexture(description, &record->texture), "GR_D3D_Device->CreateTexture2D",
        __FILE__, __LINE__);
    if (multisampled) {
        TextureDescription drawn = description;
        drawn.samples = aaLevel;
        drawn.bindings = BindRenderTarget;
        GR_D3D_CheckResult(GR_D3D_Device->CreateTexture(drawn, &record->multisampled), "GR_D3D_Device->CreateTexture2D",
            __FILE__, __LINE__);
        record->flags |= DEVICE_TEXTURE_MULTISAMPLED;
    }
    if (initial != nullptr && record->texture) {
        const int pixelBytes = BytesPerPixel(format);
        GR_D3D_Device->UpdateTexture(record->texture, 0, {0, 0, width, height}, initial, width * pixelBytes);
        if (description.mipLevels >= 2) {
            // A working copy of level 0, replaced by each smaller level in turn; the CPU pixels
            // are not touched.
            std::vector<uint8_t> level(static_cast<const uint8_t*>(initial),
                static_cast<const uint8_t*>(initial) + static_cast<size_t>(width) * height * pixelBytes);
            int levelWidth = width;
            int levelHeight = height;
            // A 4 x 2 texture has 3 levels, so 2 x 1 and 1 x 1 are made here. A mipLimit ends the
            // loop sooner through mipLevels.
            for (int index = 1; index < description.mipLevels && (levelWidth > 1 || levelHeight > 1); ++index) {
                level = HalveLevel(level, levelWidth, levelHeight);
                levelWidth = std::max(levelWidth / 2, 1);
                levelHeight = std::max(levelHeight / 2, 1);
                GR_D3D_Device->UpdateTexture(
                    record->texture, index, {0, 0, levelWidth, levelHeight}, level.data(), levelWidth * pixelBytes);
            }
        }
    }
    // Notes that mip levels were wanted, even if a 1 x 1 texture has just one level.
    // EnsureDeviceTexture compares this flag with WantsMips and would otherwise make such a record
    // again on each call.
    if (mipmapped)
        record->flags |= DEVICE_TEXTURE_HAS_MIPS;
    if (renderTarget && (texture->flags & TEXTURE_FLAG_DEPTH)) {
        // The depth texture is used together with the texture that is drawn into, so it takes
        // several samples only beside a multisampled twin and where the depth format offers that
        // level.
        const int samples
            = multisampled && GR_D3D_Device->MultisampleQuality(TextureFormat::Depth24Stencil8, aaLevel) ? aaLevel : 1;
        GR_D3D_CheckResult(
            GR_D3D_Device->CreateTexture(
                {width, height, 1, TextureFormat::Depth24Stencil8, samples, BindDepthStencil}, &record->depth),
            "GR_D3D_Device->CreateDepthStencilView", __FILE__, __LINE__);
    }
    // Overwrites the pointer without releasing what it held, so an older record must be released
    // before this function is called.
    texture->device = record;
    texture->flags |= TEXTURE_FLAG_RESIDENT;
}

void Graphics::EnsureDeviceTexture(
    TextureObject* texture, bool resolve, int mipMode, const void* pixels, int width, int height)
{
    if (texture == nullptr || GR_D3D_Device == nullptr)
        return;
    DeviceTextureRecord* record = texture->device;
    // A record made under another mip setting is dropped and made again: an RGBA8 texture made
    // with mode 0 has no levels, and mode 1 wants them. Render targets may never have mips, so
    // both sides are false and their contents are not lost this way.
    if (record != nullptr && mipMode != -1
        && ((record->flags & DEVICE_TEXTURE_HAS_MIPS) != 0) != WantsMips(texture, record->flags, mipMode)) {
        ReleaseDeviceTexture(texture);
        record = nullptr;
    }
    if (record == nullptr) {
        SetupD3DTexture(texture, mipMode, pixels, width, height);
        // Read again because SetupD3DTexture may have returned without making a record.
        record = texture->device;
        // A page's group is fetched once every page of it is on the device.
        GR_Texture_Check_Group(texture->entry);
    }
    // What was drawn into the multisampled twin has to be copied into the sampled texture before
    // it is read. Clearing the flag keeps later calls from resolving the same drawing again.
    if (resolve && record != nullptr && (record->flags & DEVICE_TEXTURE_UNRESOLVED)) {
        GR_D3D_Device->ResolveTexture(record->texture, record->multisampled);
        record->flags &= ~DEVICE_TEXTURE_UNRESOLVED;
    }
}

void Graphics::ReleaseDeviceTexture(TextureObject* texture)
{
    if (texture == nullptr || texture->device == nullptr)
        return;
    texture->flags &= ~TEXTURE_FLAG_RESIDENT;
    DestroyRecord(texture->device);
    texture->device = nullptr;
    // Checked after the pointer is cleared, so that the group sees this page as gone. The CPU
    // pixels stay, and the record can be made from them again.
    GR_Texture_Check_Group(texture->entry);
}

void Graphics::FlushAllTextures(bool all)
{
    // The loop reads `next` after the flush, so flushing must leave the object alive and linked.
    for (TextureObject* texture = s_allTextures; texture != nullptr; texture = texture->next)
        if (all || (texture->flags & TEXTURE_FLAG_KEEP) == 0)
            FlushTexture(texture);
}

void Graphics::PrefetchTexture(TextureObject* texture)
{
    // Uses the mip setting of stage 0, so that a draw there under the same setting finds a
    // matching record and does not make it again.
    EnsureDeviceTexture(texture, true, g_RenderStateManager.GetSamplerState(0, SS_MIPENABLE));
}

void Graphics::FreeTexture(TextureObject* texture)
{
    if (texture == nullptr)
        return;
    // A texture in use as a target on any level up to the current one is refused with an error and
    // left whole, since the target stack would keep pointing to it. The back-buffer texture is
    // exempt from this check.
    if (texture != BackBufferTexture()) {
        for (int level = 0; level <= CurrentTargetLevel(); ++level)
            for (int slot = 0; slot < TARGET_SLOTS; ++slot)
                if (TargetAt(level, slot) == texture) {
                    Error_Raise("Cannot free this surface - call surface_reset_target before calling surface_free\n");
                    return;
                }
    }
    FlushTexture(texture);
    // A stage must not keep the old pointer: SetTexture compares addresses, and a new texture at
    // the same address would pass for one already bound. Binding null puts the default texture
    // there.
    for (int stage = 0; stage < TEXTURE_STAGES; ++stage)
        if (BoundTexture(stage) == texture)
            BindTexture(stage, nullptr, true);
    // Borrowed pixels belong to their owner, and the delete below drops this object's hold on it.
    if (texture->pixelOwner == nullptr)
        MemoryManager_Free(texture->pixels);
    // Has to come before the delete, because unlinking reads the object's `next`.
    Unlink(texture);
    delete texture;
}
