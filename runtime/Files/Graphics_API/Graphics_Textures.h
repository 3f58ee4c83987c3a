#pragma once
// TextureObject: the runtime's texture. A size, a surface format, optional CPU pixels and, made lazily
// on first use, the device record (the device texture, for render targets an optional multisampled
// twin and an optional depth texture). Nothing on the device is the only copy of anything: a device
// record can be dropped and made again from the CPU pixels at any time (render targets lose their
// contents, which their owners redraw).
//
// Also here: the 8 sampler-stage bindings, the two built-in textures (the 16 x 16 white default
// texture bound wherever no texture is, and the back-buffer texture every frame renders into), and
// the render-target stack of 9 levels, each with four colour slots and a depth source (the texture
// last put into slot 0).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "platform/gpu/device.h"

// TextureObject flags.
constexpr uint32_t TEXTURE_FLAG_NO_SCALE = 0x2;
constexpr uint32_t TEXTURE_FLAG_MIPMAPPED = 0x10;
constexpr uint32_t TEXTURE_FLAG_RESIDENT = 0x80;
constexpr uint32_t TEXTURE_FLAG_KEEP = 0x100;
constexpr uint32_t TEXTURE_FLAG_DEPTH = 0x200;

// Flags of Graphics::CreateTexture.
constexpr int CREATE_TEXTURE_RENDER_TARGET = 0x2;
constexpr int CREATE_TEXTURE_DEPTH = 0x4;
constexpr int CREATE_TEXTURE_MIPMAPPED = 0x20;
constexpr int CREATE_TEXTURE_KEEP = 0x40;

// Device-record flags.
constexpr uint32_t DEVICE_TEXTURE_UNRESOLVED = 0x1;
constexpr uint32_t DEVICE_TEXTURE_MULTISAMPLED = 0x2;
constexpr uint32_t DEVICE_TEXTURE_MAY_MIP = 0x4;
constexpr uint32_t DEVICE_TEXTURE_HAS_MIPS = 0x8;

// Surface formats.
constexpr int SURFACE_FORMAT_RGBA8 = 6;

constexpr int TARGET_LEVELS = 9;
constexpr int TARGET_SLOTS = 4;
constexpr int TEXTURE_STAGES = 8;

struct DeviceTextureRecord {
    platform::gpu::TextureDescription description;
    platform::gpu::TextureId texture;       // sampled; for a multisampled target, the resolved copy
    platform::gpu::TextureId multisampled;  // drawn into when the target is multisampled
    platform::gpu::TextureId depth;
    uint32_t flags = 0;
};

struct TextureObject {
    int32_t format = SURFACE_FORMAT_RGBA8;
    int32_t width = 0, height = 0;
    int32_t mipLimit = 0;  // when 1 or more, at most mipLimit + 1 levels
    int32_t entry = -1;    // the owning texture-table entry, -1 none
    uint32_t flags = 0;
    DeviceTextureRecord* device = nullptr;
    uint8_t* pixels = nullptr;  // CPU pixels, width * height * bytes per pixel; null for render targets
    // Set when the pixels are borrowed (a page inside mapped game data): the owner keeps them alive,
    // and they are not freed with the object.
    std::shared_ptr<const void> pixelOwner;
    TextureObject* next = nullptr;
};

// The bytes per pixel of a surface format (1 for formats without a device format).
int GR_Surface_Format_BytesPerPixel(int format);
// The device format of a surface format; Unknown for formats without one.
platform::gpu::TextureFormat GR_Surface_Format_To_Device(int format);

// Makes the device record. mipMode: 0 no mip levels, 1 mip levels where the texture may have them, 2 only
// for textures marked for them. Explicit pixels of width x height, when given, are the initial data.
void SetupD3DTexture(TextureObject* texture, int mipMode, const void* pixels, int width, int height);

namespace Graphics {

TextureObject* CreateTexture(int width, int height, int mipLimit, int flags, int format);
TextureObject* CreateTextureFromPixels(const void* pixels, int bytes, int width, int height, int format);
// A 32-bit texture that takes over a memory-manager block of width x height pixels (no copy: decoded
// pages become textures within a frame's budget). The sides must not exceed the largest texture side.
TextureObject* AdoptTexturePixels(uint8_t* pixels, int width, int height);
// A texture whose width x height pixels of the format stay where they are, kept alive by the owner.
// The sides must not exceed the largest texture side.
TextureObject* BorrowTexturePixels(uint8_t* pixels, int width, int height, int format, std::shared_ptr<const void> owner);
// Copies width x height pixels into the top-left corner of the CPU pixels (and the device texture when
// it exists), repeating the last column, row and pixel once where the source is smaller.
bool CopySurface(TextureObject* texture, int width, int height, const void* pixels, int bytes, int format);
// Uploads a rectangle of the CPU pixels (clipped to the texture).
bool UpdateTextureRegion(TextureObject* texture, int x, int y, int width, int height);
// mipMode -1 accepts any existing record.
void EnsureDeviceTexture(
    TextureObject* texture, bool resolve, int mipMode, const void* pixels = nullptr, int width = 0, int height = 0);
void ReleaseDeviceTexture(TextureObject* texture);
// Removes the texture from the batch and the target stack and releases its device record.
void FlushTexture(TextureObject* texture);
// Device records of every texture object; with all false, those marked to stay are kept.
void FlushAllTextures(bool all);
void FreeTexture(TextureObject* texture);
void PrefetchTexture(TextureObject* texture);

void BindTexture(int stage, TextureObject* texture, bool force);
// Each stage's texture, null for the default texture. Read inline: every draw sets its texture, and
// mostly the one already bound.
extern TextureObject* g_StageTextures[TEXTURE_STAGES];
inline void SetTexture(int stage, TextureObject* texture)
{
    if (stage >= 0 && stage < TEXTURE_STAGES && g_StageTextures[stage] == texture)
        return;
    BindTexture(stage, texture, false);
}
void BindDefaultTextures();
TextureObject* BoundTexture(int stage);

bool PushTargetLevel();
bool PopTargetLevel();
bool SetTarget(int slot, TextureObject* texture);
void ApplyTargets();
// Exchanges the colour textures of two render targets of one description, neither multisampled (their
// depth stays): a pass that drew a target's filtered copy makes it the target's own without copying it
// back. Stages and targets that show either are bound again. False, and nothing changed, when they
// cannot be exchanged.
bool ExchangeColour(TextureObject* a, TextureObject* b);
int CurrentTargetLevel();
TextureObject* TargetAt(int level, int slot);

void CreateBuiltinTextures();
void FreeBuiltinTextures();
void RecreateBackBufferTexture();
// The window takes a new size at once (a script's window_set_size) while the display change settles
// frames later; the frame is drawn at the window's size, so the back buffer it goes into is made again
// at that size before the frame's drawing.
void FitBackBufferToWindow();
void SetMaxTextureSize();
TextureObject* DefaultTexture();
TextureObject* BackBufferTexture();

}  // namespace Graphics

// Whether a texture other than the default one is bound on the stage.
bool Graphics_StageHasTexture(int stage);
// The texture of the current render target (slot 0 of the current level), or null for the back buffer.
TextureObject* Graphics_CurrentTarget();
