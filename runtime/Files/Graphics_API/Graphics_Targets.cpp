// Stage bindings, the render-target stack and the built-in textures.

#include <algorithm>
#include <array>

#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Graphics_API/StateManager.h"

using namespace platform::gpu;

// The texture each stage was last given; null while the stage shows the default texture.
// BindTexture compares against it to skip repeated binds, so it has to agree with what the device
// holds.
TextureObject* Graphics::g_StageTextures[TEXTURE_STAGES] = {};

namespace {

// One level of the stack: a colour texture for each slot, and the texture whose depth buffer is
// used, which SetTarget changes only together with slot 0.
struct TargetLevel {
    TextureObject* colour[TARGET_SLOTS] = {};
    TextureObject* depthSource = nullptr;
};

// The level index stays between 0 and TARGET_LEVELS - 1. Level 0 is the base that a pop never
// removes.
struct TextureBindings {
    TargetLevel levels[TARGET_LEVELS];
    int level = 0;
    TextureObject* defaultTexture = nullptr;
    TextureObject* backBuffer = nullptr;
};
TextureBindings s_bindings;

constexpr int DEFAULT_TEXTURE_SIZE = 16;

// Makes the default texture's device side on demand and gives an empty id when there is none to
// show.
TextureId DefaultView()
{
    TextureObject* texture = s_bindings.defaultTexture;
    Graphics::EnsureDeviceTexture(texture, false, -1);
    return texture != nullptr && texture->device != nullptr ? texture->device->texture : TextureId{};
}

// Stage binds in this code go through here, so that the debug overlay counts them.
void SetStage(int stage, TextureId view)
{
    GR_D3D_Device->SetTexture(stage, view);
    DebugOverlay_CountTextureBind();
}

}  // namespace

// ---- Stages ----

bool Graphics_StageHasTexture(int stage)
{
    return stage >= 0 && stage < TEXTURE_STAGES && Graphics::g_StageTextures[stage] != nullptr;
}

TextureObject* Graphics::BoundTexture(int stage)
{
    return stage >= 0 && stage < TEXTURE_STAGES ? Graphics::g_StageTextures[stage] : nullptr;
}

// Without force, a bind is skipped when the stage already has the texture, and refused when the
// texture is a target of the current level. With force both checks are passed over, which callers
// use when the device must be told again although the pointer did not change.
void Graphics::BindTexture(int stage, TextureObject* texture, bool force)
{
    if (stage < 0 || stage >= TEXTURE_STAGES)
        return;
    if (!force) {
        if (Graphics::g_StageTextures[stage] == texture)
            return;
        const TargetLevel& current = s_bindings.levels[s_bindings.level];
        // The conflict is looked for only above level 0, and a refused bind leaves the stage's
        // earlier texture in place.
        if (texture != nullptr && s_bindings.level > 0) {
            if (current.depthSource == texture) {
                DebugConsole->Output("Trying to set texture that is also bound as depth buffer - bailing...\n");
                return;
            }
            if (std::find(std::begin(current.colour), std::end(current.colour), texture) != std::end(current.colour)) {
                DebugConsole->Output("Trying to set texture that is also bound as surface - bailing...\n");
                return;
            }
        }
    }
    if (GR_D3D_Device == nullptr)
        return;
    const bool hadNone = Graphics::g_StageTextures[stage] == nullptr;
    Graphics::g_StageTextures[stage] = texture;
    if (texture == nullptr) {
        SetStage(stage, DefaultView());
        return;
    }
    // The groups of the stages are neighbouring bits, so stage 2 marks STATE_GROUP_SAMPLER_0 << 2.
    // This happens only when the stage goes from no texture to one.
    if (hadNone)
        StateBlock_DirtyGroups |= STATE_GROUP_SAMPLER_0 << stage;
    EnsureDeviceTexture(texture, true, g_RenderStateManager.GetAppliedSamplerState(stage, SS_MIPENABLE));
    // Clearing the entry keeps it in step with the default texture now bound, and lets a later
    // unforced bind of the same texture try again instead of returning early.
    if (texture->device == nullptr || !texture->device->texture) {
        SetStage(stage, DefaultView());
        Graphics::g_StageTextures[stage] = nullptr;
        return;
    }
    SetStage(stage, texture->device->texture);
}

void Graphics::BindDefaultTextures()
{
    if (GR_D3D_Device == nullptr)
        return;
    const TextureId view = DefaultView();
    for (int stage = 0; stage < TEXTURE_STAGES; ++stage) {
        Graphics::g_StageTextures[stage] = nullptr;
        SetStage(stage, view);
    }
}

// Removes the pointers to the texture from the batch, the target levels and the stages before its
// device side is released. Every level is searched, not just the current one, because a later pop
// would otherwise bring the texture back as a target.
void Graphics::FlushTexture(TextureObject* texture)
{
    if (texture == nullptr)
        return;
    Graphics_Batch_ForgetTexture(texture);
    for (TargetLevel& level : s_bindings.levels) {
        // The cast is needed because std::replace takes both values as one template type, which a
        // bare nullptr would not match.
        std::replace(std::begin(level.colour), std::end(level.colour), texture, static_cast<TextureObject*>(nullptr));
        if (level.depthSource == texture)
            level.depthSource = nullptr;
    }
    for (int stage = 0; stage < TEXTURE_STAGES; ++stage)
        if (Graphics::g_StageTextures[stage] == texture)
            BindTexture(stage, nullptr, true);
    ReleaseDeviceTexture(texture);
}

// ---- The render-target stack ----

bool Graphics::PushTargetLevel()
{
    // The new level starts as a copy of the current one, so the targets do not change and the
    // device need not be told. With N levels in the array, N - 1 pushes succeed.
    if (s_bindings.level >= TARGET_LEVELS - 1)
        return false;
    s_bindings.levels[s_bindings.level + 1] = s_bindings.levels[s_bindings.level];
    ++s_bindings.level;
    return true;
}

// Queued draws belong to the targets of the level being left, so they are flushed before the index
// moves. At level 0 the index stays, but the targets are still applied again.
bool Graphics::PopTargetLevel()
{
    FlushBatch();
    if (s_bindings.level > 0)
        --s_bindings.level;
    ApplyTargets();
    return true;
}

bool Graphics::SetTarget(int slot, TextureObject* texture)
{
    FlushBatch();
    if (slot < 0 || slot >= TARGET_SLOTS)
        return false;
    TargetLevel& level = s_bindings.levels[s_bindings.level];
    level.colour[slot] = texture;
    // Slot 0 brings its depth buffer along; the other slots leave the depth source as it is. A
    // null texture in slot 0 clears both.
    if (slot == 0)
        level.depthSource = texture;
    ApplyTargets();
    return true;
}

// Sends the current level to the device. A slot without a texture or a device record keeps an
// empty view, and so does the depth.
void Graphics::ApplyTargets()
{
    if (GR_D3D_Device == nullptr)
        return;
    const TargetLevel& level = s_bindings.levels[s_bindings.level];
    std::array<TextureId, TARGET_SLOTS> views{};
    for (int slot = 0; slot < TARGET_SLOTS; ++slot) {
        TextureObject* texture = level.colour[slot];
        if (texture == nullptr)
            continue;
        EnsureDeviceTexture(texture, false, -1);
        DeviceTextureRecord* record = texture->device;
        if (record == nullptr)
            continue;
        // Drawing goes to the multisampled texture when there is one, so the plain texture is
        // marked as not yet holding the result.
        if (record->flags & DEVICE_TEXTURE_MULTISAMPLED)
            record->flags |= DEVICE_TEXTURE_UNRESOLVED;
        views[slot] = record->multisampled ? record->multisampled : record->texture;
        // A texture cannot be sampled while it is drawn into, so any stage showing it goes back to
        // the default texture.
        for (int stage = 0; stage < TEXTURE_STAGES; ++stage)
            if (Graphics::g_StageTextures[stage] == texture)
                BindTexture(stage, nullptr, true);
    }
    TextureId depth;
    if (level.depthSource != nullptr) {
        EnsureDeviceTexture(level.depthSource, false, -1);
        if (level.depthSource->device != nullptr)
            depth = level.depthSource->device->depth;
    }
    GR_D3D_Device->SetRenderTargets(views, depth);
}

// Swaps the colour textures of two objects without copying pixels; the depth buffers stay where
// they are. Size, mip levels, format, samples and bindings must agree so that each record's
// description still fits after the swap, and multisampled textures are refused.
bool Graphics::ExchangeColour(TextureObject* a, TextureObject* b)
{
    if (a == nullptr || b == nullptr || a == b || a->device == nullptr || b->device == nullptr)
        return false;
    DeviceTextureRecord& first = *a->device;
    DeviceTextureRecord& second = *b->device;
    const TextureDescription& one = first.description;
    const TextureDescription& other = second.description;
    if (((first.flags | second.flags) & DEVICE_TEXTURE_MULTISAMPLED) != 0 || first.multisampled || second.multisampled
        || !first.texture || !second.texture || one.width != other.width || one.height != other.height
        || one.mipLevels != other.mipLevels || one.format != other.format || one.samples != other.samples
        || one.bindings != other.bindings)
        return false;
    // Draws already queued must reach the device with the textures as they were before the swap.
    FlushBatch();
    std::swap(first.texture, second.texture);
    // The stage still holds the same pointer, which now stands for another device texture. An
    // unforced bind would see no change and return, so the bind is forced.
    for (int stage = 0; stage < TEXTURE_STAGES; ++stage)
        if (g_StageTextures[stage] == a || g_StageTextures[stage] == b)
            BindTexture(stage, g_StageTextures[stage], true);
    ApplyTargets();
    return true;
}

int Graphics::CurrentTargetLevel() { return s_bindings.level; }

TextureObject* Graphics::TargetAt(int level, int slot)
{
    if (level < 0 || level >= TARGET_LEVELS || slot < 0 || slot >= TARGET_SLOTS)
        return nullptr;
    return s_bindings.levels[level].colour[slot];
}

TextureObject* Graphics_CurrentTarget() { return s_bindings.levels[s_bindings.level].colour[0]; }

// ---- Built-in textures ----

void Graphics::CreateBuiltinTextures()
{
    FreeBuiltinTextures();
    s_bindings.defaultTexture = CreateTexture(DEFAULT_TEXTURE_SIZE, DEFAULT_TEXTURE_SIZE, 0, 0, SURFACE_FORMAT_RGBA8);
    // Fills the texture with opaque white: 16 x 16 pixels of 4 bytes, 1024 bytes of 0xFF.
    std::fill_n(s_bindings.defaultTexture->pixels, DEFAULT_TEXTURE_SIZE * DEFAULT_TEXTURE_SIZE * 4, uint8_t{0xFF});
    RecreateBackBufferTexture();
}

void Graphics::RecreateBackBufferTexture()
{
    // A frame open across the change (the first one is opened during start-up) goes on drawing into
    // the window: wherever the old back buffer was a target, the new one is, or that frame would draw
    // past the texture its present shows.
    TextureObject* const old = s_bindings.backBuffer;
    // The levels are copied before the free so that the places of the old texture can be found
    // even if freeing clears them. Afterwards the old pointer is only compared, not followed.
    const std::array<TargetLevel, TARGET_LEVELS> before = std::to_array(s_bindings.levels);
    FreeTexture(old);
    const DisplayState& display = Display_State();
    // A window side of 0 becomes 1, so the texture has a size even when the window has none.
    s_bindings.backBuffer = CreateTexture(std::max(display.windowWidth, 1), std::max(display.windowHeight, 1), 0,
        CREATE_TEXTURE_RENDER_TARGET | CREATE_TEXTURE_DEPTH | CREATE_TEXTURE_KEEP, SURFACE_FORMAT_RGBA8);
    EnsureDeviceTexture(s_bindings.backBuffer, false, -1);
    if (old == nullptr)
        return;
    for (int level = 0; level < TARGET_LEVELS; ++level) {
        for (int slot = 0; slot < TARGET_SLOTS; ++slot)
            if (before[level].colour[slot] == old)
                s_bindings.levels[level].colour[slot] = s_bindings.backBuffer;
        if (before[level].depthSource == old)
            s_bindings.levels[level].depthSource = s_bindings.backBuffer;
    }
    ApplyTargets();
}

void Graphics::FitBackBufferToWindow()
{
    const DisplayState& display = Display_State();
    const TextureObject* back = s_bindings.backBuffer;
    // The same lower bound of 1 is used as at creation; otherwise a window of size 0 would never
    // match its 1 x 1 texture and each call would make a new one.
    if (back != nullptr
        && (back->width != std::max(display.windowWidth, 1) || back->height != std::max(display.windowHeight, 1)))
        RecreateBackBufferTexture();
}

void Graphics::FreeBuiltinTextures()
{
    // The default texture leaves first, so nothing binds it while it goes; the back buffer is freed as
    // itself, which the target stack may hold.
    TextureObject* defaultTexture = s_bindings.defaultTexture;
    s_bindings.defaultTexture = nullptr;
    FreeTexture(defaultTexture);
    FreeTexture(s_bindings.backBuffer);
    s_bindings.backBuffer = nullptr;
}

void Graphics::SetMaxTextureSize()
{
    Graphics_Display().maxTextureSize = GR_D3D_Device != nullptr ? GR_D3D_Device->MaxTextureSize() : 16384;
    // The decoders refuse larger images before allocating for them.
    Image_SetMaxSide(Graphics_Display().maxTextureSize);
}

TextureObject* Graphics::DefaultTexture() { return s_bindings.defaultTexture; }
TextureObject* Graphics::BackBufferTexture() { return s_bindings.backBuffer; }
