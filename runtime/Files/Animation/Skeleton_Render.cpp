/*
 * Draws a posed skeleton by walking its draw order and turning each visible region or mesh into
 * textured triangles for the graphics batch. World transforms must be up to date before the call,
 * since vertices are computed from the bones as they stand. One scratch buffer and one clipper
 * serve all slots in turn: a clipping attachment draws nothing itself but cuts the slots after it
 * until its end slot. Blend states are changed per slot and put back at the end, while the
 * optional tint state remembers the last shader and values between calls to avoid needless uniform
 * writes.
 */
#include "Files/Animation/Skeleton_Render.h"

#include <algorithm>

#include "Files/Animation/Skeleton_Atlas.h"
#include "Files/Animation/Skeleton_Clipping.h"
#include "Files/Animation/Skeleton_Pose.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/RenderStateManager.h"

namespace {

using primitives::TexturedVertex;
using skeleton::AttachmentKind;

// Blend factors as the render states number them.
constexpr int BLEND_ONE = 2, BLEND_INVSRCCOLOR = 4, BLEND_SRCALPHA = 5, BLEND_INVSRCALPHA = 6, BLEND_DESTCOLOR = 9;
// Splits a region's four corners into two triangles along the diagonal from corner 0 to corner 2.
constexpr uint16_t REGION_TRIANGLES[6] = {0, 1, 2, 2, 3, 0};

// Premultiplied textures change the source factor for Normal and Additive only; Multiply and
// Screen replace it. With opaque source 0.5 over 0.8, Multiply gives 0.5 * 0.8 = 0.4 and Screen
// 0.5 + 0.8 * (1 - 0.5) = 0.9. Alpha uses the same factors as colour.
void SetBlend(skeleton::BlendMode mode, bool premultiplied)
{
    int source = premultiplied ? BLEND_ONE : BLEND_SRCALPHA, destination = BLEND_INVSRCALPHA;
    switch (mode) {
    case skeleton::BlendMode::Normal:
        break;
    case skeleton::BlendMode::Additive:
        destination = BLEND_ONE;
        break;
    case skeleton::BlendMode::Multiply:
        source = BLEND_DESTCOLOR;
        break;
    case skeleton::BlendMode::Screen:
        source = BLEND_ONE;
        destination = BLEND_INVSRCCOLOR;
        break;
    }
    g_RenderStateManager.SetRenderState(RS_SRCBLEND, source);
    g_RenderStateManager.SetRenderState(RS_DESTBLEND, destination);
    g_RenderStateManager.SetRenderState(RS_SRCBLENDALPHA, source);
    g_RenderStateManager.SetRenderState(RS_DESTBLENDALPHA, destination);
}

// The shader in force, looked at again only when it changed.
void SeeShader(SkeletonTintState& tint)
{
    const int shader = GR_Shader_Active();
    if (shader == tint.shader)
        return;
    tint.shader = shader;
    const DeviceShader* device = shader >= 0 ? DeviceShader_Get(shader) : nullptr;
    // With no shader, or on a failed lookup, the uniform is negative and SendTint does nothing.
    tint.uniform = device != nullptr ? DeviceShader_FindUniform(*device, "kr_SpineTintBlackColour") : -1;
    // The remembered values went to the previous shader, so the next send must happen even if they
    // are equal.
    tint.force = true;
}

void SendTint(SkeletonTintState& tint, const skeleton::Slot& slot, const SkeletonRenderOptions& options)
{
    if (tint.uniform < 0)
        return;
    // A slot without a dark colour sends black, which also clears what an earlier slot sent.
    const skeleton::Colour dark = slot.data->hasDark ? slot.dark : skeleton::Colour{0, 0, 0, 1};
    // The draw colour holds red in its low byte, then green, then blue: 0x0080FF gives red 1,
    // green 128 / 255 and blue 0.
    const float values[4] = {static_cast<float>(options.colour & 0xFF) / 255.0f * dark.r,
        static_cast<float>((options.colour >> 8) & 0xFF) / 255.0f * dark.g,
        static_cast<float>((options.colour >> 16) & 0xFF) / 255.0f * dark.b, options.alpha};
    // Equal values are skipped before the batch is touched, so neighbouring slots with the same
    // tint need no uniform write between them.
    if (!tint.force && std::equal(values, values + 4, tint.sent))
        return;
    // The batch drawn so far keeps the values it was drawn with.
    Shader_PrepareUniformWrite();
    const double sent[4] = {values[0], values[1], values[2], values[3]};
    GR_Shader_SetUniformF(tint.uniform, 4, sent);
    std::copy(values, values + 4, tint.sent);
    tint.force = false;
}

// Truncates, so 0.5 gives 127, and keeps the low eight bits instead of clamping: 2.0 gives 510 and
// so 254. The step through a signed integer keeps negative values defined, which a direct
// conversion to unsigned would not.
uint32_t Channel(float value) { return static_cast<uint32_t>(static_cast<int64_t>(value * 255.0f)) & 0xFFu; }

}  // namespace

// A texture entry takes precedence; the plain number counts only without one.
int SkeletonPageTexture::TextureNumber() const { return entry != nullptr ? entry->texture : texture; }

// Multiplies skeleton, slot, attachment and draw colours, then packs red lowest and alpha highest:
// all white with draw colour 0x0000FF and alpha 1 gives 0xFF0000FF. The slot must show an
// attachment, which DrawSlot checks before calling.
uint32_t Skeleton_VertexColour(const skeleton::Skeleton& skeleton, int slot, const SkeletonRenderOptions& options)
{
    const skeleton::Slot& shown = skeleton.slots[size_t(slot)];
    const skeleton::Colour& attachment = shown.attachment->colour;
    const skeleton::Colour& own = skeleton.colour;
    const float drawRed = static_cast<float>(options.colour & 0xFF) / 255.0f;
    const float drawGreen = static_cast<float>((options.colour >> 8) & 0xFF) / 255.0f;
    const float drawBlue = static_cast<float>((options.colour >> 16) & 0xFF) / 255.0f;
    const uint32_t red = Channel(own.r * shown.colour.r * attachment.r * drawRed);
    const uint32_t green = Channel(own.g * shown.colour.g * attachment.g * drawGreen);
    const uint32_t blue = Channel(own.b * shown.colour.b * attachment.b * drawBlue);
    const uint32_t alpha = Channel(own.a * shown.colour.a * attachment.a * options.alpha);
    return red | (green << 8) | (blue << 16) | (alpha << 24);
}

namespace {

// One slot: a clipping attachment starts the clipping, a region or mesh draws (cut while clipping).
void DrawSlot(const skeleton::Skeleton& skeleton, int slotIndex, const SkeletonRenderOptions& options,
    std::vector<float>& scratch, skeleton::SkeletonClipping& clipper)
{
    const skeleton::Slot& slot = skeleton.slots[size_t(slotIndex)];
    const skeleton::Attachment* attachment = slot.attachment;
    if (attachment == nullptr)
        return;
    if (attachment->kind == AttachmentKind::Clipping) {
        clipper.ClipStart(skeleton, slot, static_cast<const skeleton::ClippingAttachment&>(*attachment));
        return;
    }
    if (attachment->kind != AttachmentKind::Region && attachment->kind != AttachmentKind::Mesh)
        return;
    const skeleton::AtlasPage* page = skeleton::AttachmentPage(*attachment);
    // The page's rendererObject is untyped here, so whoever sets it must store a
    // SkeletonPageTexture or null.
    const auto* source = page != nullptr ? static_cast<const SkeletonPageTexture*>(page->rendererObject) : nullptr;
    TextureEntry* texture
        = source != nullptr ? GR_Texture_Acquire(source->TextureNumber(), false, false, false, true) : nullptr;
    if (texture == nullptr)
        return;

    // These point into the attachment, the constant above or the clipper's buffers, so they must
    // be used before the next slot is handled.
    const float* uvs;
    const uint16_t* triangles;
    // Counts indices, three per triangle, not triangles.
    size_t triangleCount;
    if (attachment->kind == AttachmentKind::Region) {
        const auto& region = static_cast<const skeleton::RegionAttachment&>(*attachment);
        scratch.resize(8);
        region.ComputeWorldVertices(skeleton, slot.data->bone, scratch.data());
        uvs = region.uvs;
        triangles = REGION_TRIANGLES;
        triangleCount = 6;
    } else {
        const auto& mesh = static_cast<const skeleton::MeshAttachment&>(*attachment);
        scratch.resize(size_t(mesh.worldVerticesLength));
        mesh.ComputeWorldVertices(skeleton, slot.data->bone, slot.deform, scratch.data());
        uvs = mesh.uvs.data();
        triangles = mesh.triangles.data();
        triangleCount = mesh.triangles.size();
    }
    const float* positions = scratch.data();
    // Cutting makes new vertices, so positions, uvs, indices and count must be replaced together;
    // old indices would not fit the new vertices.
    if (clipper.IsClipping()) {
        clipper.ClipTriangles(positions, uvs, triangles, triangleCount);
        positions = clipper.Vertices().data();
        uvs = clipper.Uvs().data();
        triangles = clipper.Triangles().data();
        triangleCount = clipper.Triangles().size();
    }
    // A slot cut away entirely leaves before it changes blend or tint.
    if (triangleCount == 0)
        return;
    if (options.blendModes)
        SetBlend(slot.data->blend, options.premultiplied);
    if (options.tint != nullptr)
        SendTint(*options.tint, slot, options);

    // The atlas counts in page pixels; the texture may sit in a larger allocation.
    const float scaleU = static_cast<float>(page->width) * texture->texelWidth;
    // A page 256 high with a texelHeight of 1/512 gives 0.5, so v = 1 lands halfway down the
    // allocation.
    const float scaleV = static_cast<float>(page->height) * texture->texelHeight;
    const uint32_t colour = Skeleton_VertexColour(skeleton, slotIndex, options);
    const float z = Draw_State().depth;
    size_t written = 0;
    while (written < triangleCount) {
        // Rounds the limit down to whole triangles so that none is split between two allocations:
        // a limit of 1000 would give pieces of 999.
        const int count = static_cast<int>(std::min<size_t>(triangleCount - written, BATCH_VERTEX_LIMIT / 3 * 3));
        auto* out = static_cast<TexturedVertex*>(
            Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, texture->object, VERTEX_FORMAT_TEXTURED, count));
        // Gives up on the rest of this slot only; pieces already written stay and the next slot is
        // still tried.
        if (out == nullptr)
            break;
        for (int i = 0; i < count; ++i) {
            // Indices are expanded here, so a vertex shared by two triangles is written twice.
            const size_t vertex = triangles[written + size_t(i)];
            out[i] = {uvs[vertex * 2] * scaleU, uvs[vertex * 2 + 1] * scaleV, colour, positions[vertex * 2],
                positions[vertex * 2 + 1], z};
        }
        written += size_t(count);
    }
}

}  // namespace

void Skeleton_Render(
    const skeleton::Skeleton& skeleton, const SkeletonRenderOptions& options, std::vector<float>& scratch)
{
    int saved[4] = {};
    constexpr int BLEND_STATES[4] = {RS_SRCBLEND, RS_DESTBLEND, RS_SRCBLENDALPHA, RS_DESTBLENDALPHA};
    if (options.blendModes)
        for (int i = 0; i < 4; ++i)
            saved[i] = g_RenderStateManager.GetRenderState(BLEND_STATES[i]);
    // Looked up once per call, before the slots, because nothing in the loop selects another
    // shader.
    if (options.tint != nullptr)
        SeeShader(*options.tint);
    skeleton::SkeletonClipping ownClipper;
    skeleton::SkeletonClipping& clipper = options.clipper != nullptr ? *options.clipper : ownClipper;

    for (int slotIndex : skeleton.drawOrder) {
        DrawSlot(skeleton, slotIndex, options, scratch, clipper);
        // Runs after the slot is drawn, so the end slot is itself still cut, and also for slots
        // that drew nothing, since an empty slot can be the end slot.
        clipper.ClipEnd(skeleton.slots[size_t(slotIndex)]);
    }
    // Ends clipping whose end slot never came up, so a clipper supplied by the caller doesn't
    // carry it into the next skeleton.
    clipper.ClipEnd();

    if (options.blendModes)
        for (int i = 0; i < 4; ++i)
            g_RenderStateManager.SetRenderState(BLEND_STATES[i], saved[i]);
}
