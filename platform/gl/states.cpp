/*
 * Holds the fixed-function side of the pipeline. Blend, depth-stencil and rasterizer states are
 * plain descriptions in maps: setting one copies it into m_pipeline and raises a changed flag, and
 * ApplyStates later turns the copies into GL calls. Samplers are real GL objects, and they and
 * textures are bound to their units as soon as they are set. Code that changes GL state behind the
 * pipeline's back calls ForgetAppliedState so that everything is marked for applying again.
 */
#include "platform/gl/gl_device.h"

#include <algorithm>

namespace platform::gl {

namespace {

// Stores a copy under the new handle, so the caller's description need not outlive the call.
template <typename Id, typename Description>
Result Keep(const Description& description, Id* out, std::map<uint32_t, Description>& table, uint32_t handle)
{
    out->value = handle;
    table.emplace(handle, description);
    return Result::Ok;
}

// An empty or unknown id yields a default-constructed description, which is how setting an empty
// id returns the pipeline to its defaults.
template <typename Description, typename Id>
Description Lookup(const std::map<uint32_t, Description>& table, Id id)
{
    const auto found = table.find(id.value);
    return found == table.end() ? Description{} : found->second;
}

// GL packs two choices into one value: the filter within a level and the one between levels.
// Linear minification with a nearest mip filter gives GL_LINEAR_MIPMAP_NEAREST. Every result
// samples mip levels, so a texture must have a complete chain up to its maximum level.
GLenum MinificationOf(const SamplerDescription& description)
{
    const bool linear = description.minification == Filter::Linear;
    if (description.mip == Filter::Linear)
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
}

GLint AddressOf(AddressMode mode) { return mode == AddressMode::Wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

}  // namespace

// ---- State objects ----

Result GlDevice::CreateBlendState(const BlendDescription& description, BlendStateId* out)
{
    *out = {};
    // NewHandle runs only when the device is still usable, so a lost device uses up no handle.
    return Failed(Status()) ? m_lost : Keep(description, out, m_blendStates, NewHandle());
}

Result GlDevice::CreateDepthStencilState(const DepthStencilDescription& description, DepthStencilStateId* out)
{
    *out = {};
    return Failed(Status()) ? m_lost : Keep(description, out, m_depthStencilStates, NewHandle());
}

Result GlDevice::CreateRasterizerState(const RasterizerDescription& description, RasterizerStateId* out)
{
    *out = {};
    return Failed(Status()) ? m_lost : Keep(description, out, m_rasterizerStates, NewHandle());
}

Result GlDevice::CreateSampler(const SamplerDescription& description, SamplerId* out)
{
    *out = {};
    if (Failed(Status()))
        return m_lost;
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    // Asking for anisotropy where m_anisotropy is false falls back to the filters in the
    // description. Where it is granted, it overrides them with linear filtering throughout.
    const bool anisotropic = description.anisotropic && m_anisotropy;
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
        description.magnification == Filter::Linear || anisotropic ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
        anisotropic ? GL_LINEAR_MIPMAP_LINEAR : static_cast<GLint>(MinificationOf(description)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressOf(description.addressU));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressOf(description.addressV));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, description.mipBias);
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, description.minLod);
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, description.maxLod);
    // The parameter belongs to an extension, so it is touched only when anisotropy is in effect.
    // The clamp turns a request of 0 into 1 and one of 64 into 16.
    if (anisotropic)
        glSamplerParameterf(
            sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(std::clamp(description.maxAnisotropy, 1, 16)));
    out->value = NewHandle();
    m_samplers.emplace(out->value, sampler);
    return Result::Ok;
}

// These three may be called while the state is set: m_pipeline holds a copy of the description,
// not the handle, so drawing goes on with the same values.
void GlDevice::DestroyBlendState(BlendStateId state) { m_blendStates.erase(state.value); }
void GlDevice::DestroyDepthStencilState(DepthStencilStateId state) { m_depthStencilStates.erase(state.value); }
void GlDevice::DestroyRasterizerState(RasterizerStateId state) { m_rasterizerStates.erase(state.value); }

void GlDevice::DestroySampler(SamplerId sampler)
{
    const auto found = m_samplers.find(sampler.value);
    if (found == m_samplers.end())
        return;
    glDeleteSamplers(1, &found->second);
    m_samplers.erase(found);
}

// ---- Setting the pipeline ----

void GlDevice::SetBlendState(BlendStateId state)
{
    m_pipeline.blend = Lookup(m_blendStates, state);
    m_pipeline.statesChanged = true;
}

// The stencil reference is kept apart from the description because GL takes it together with the
// compare function, in ApplyStates.
void GlDevice::SetDepthStencilState(DepthStencilStateId state, int stencilReference)
{
    m_pipeline.depthStencil = Lookup(m_depthStencilStates, state);
    m_pipeline.stencilReference = stencilReference;
    m_pipeline.statesChanged = true;
}

void GlDevice::SetRasterizerState(RasterizerStateId state)
{
    m_pipeline.rasterizer = Lookup(m_rasterizerStates, state);
    m_pipeline.statesChanged = true;
    // Whether the scissor is the caller's or the clip's, or both.
    m_pipeline.rectanglesChanged = true;
}

// An unknown sampler id binds 0, after which the unit uses the texture's own sampling parameters.
void GlDevice::SetSampler(int slot, SamplerId sampler)
{
    if (slot < 0 || slot >= TEXTURE_SLOTS)
        return;
    const auto found = m_samplers.find(sampler.value);
    glBindSampler(slot, found == m_samplers.end() ? 0 : found->second);
}

void GlDevice::SetTexture(int slot, TextureId texture)
{
    if (slot < 0 || slot >= TEXTURE_SLOTS)
        return;
    const TextureRecord* record = FindTexture(texture);
    // glBindTexture acts on the active unit, so the slot is selected first. Unit 15 is left active
    // afterwards, because CreateTexture and UpdateTexture bind and unbind on whichever unit is
    // active and would otherwise clear the slot just set.
    glActiveTexture(GL_TEXTURE0 + slot);
    glBindTexture(GL_TEXTURE_2D, record != nullptr && record->target == GL_TEXTURE_2D ? record->name : 0);
    glActiveTexture(GL_TEXTURE15);
}

// ---- Applying it before a draw ----

void GlDevice::ApplyStates()
{
    const BlendDescription& blend = m_pipeline.blend;
    (blend.enable ? glEnable : glDisable)(GL_BLEND);
    glBlendFuncSeparate(BlendFactorOf(blend.sourceColour), BlendFactorOf(blend.destinationColour),
        BlendFactorOf(blend.sourceAlpha), BlendFactorOf(blend.destinationAlpha));
    glBlendEquation(GL_FUNC_ADD);
    glBlendColor(0, 0, 0, 0);
    // The mask bits are red 1, green 2, blue 4 and alpha 8, so a mask of 7 writes colour and
    // leaves the target's alpha alone.
    glColorMask(
        (blend.writeMask & 1) != 0, (blend.writeMask & 2) != 0, (blend.writeMask & 4) != 0, (blend.writeMask & 8) != 0);

    // Without a depth target there is no depth test, as on the window's own surface.
    const DepthStencilDescription& depth = m_pipeline.depthStencil;
    // This depends on the current target as well as on the state object, so the result is stale
    // once a depth target is attached or removed, unless the states are applied again.
    const bool hasDepth = static_cast<bool>(m_pipeline.depth);
    (depth.depthEnable && hasDepth ? glEnable : glDisable)(GL_DEPTH_TEST);
    glDepthMask(depth.depthWrite ? GL_TRUE : GL_FALSE);
    glDepthFunc(CompareFunctionOf(depth.depthFunction));
    (depth.stencilEnable && hasDepth ? glEnable : glDisable)(GL_STENCIL_TEST);
    // Both faces share the reference and the read and write masks; only the function and the
    // operations differ between them.
    for (const auto& [face, stencil] :
        {std::pair{GLenum(GL_FRONT), depth.front}, std::pair{GLenum(GL_BACK), depth.back}}) {
        glStencilFuncSeparate(
            face, CompareFunctionOf(stencil.function), m_pipeline.stencilReference, depth.stencilReadMask);
        glStencilOpSeparate(face, StencilOperationOf(stencil.fail), StencilOperationOf(stencil.depthFail),
            StencilOperationOf(stencil.pass));
        glStencilMaskSeparate(face, depth.stencilWriteMask);
    }

    const RasterizerDescription& rasterizer = m_pipeline.rasterizer;
    glPolygonMode(GL_FRONT_AND_BACK, rasterizer.fill == FillMode::Wireframe ? GL_LINE : GL_FILL);
    if (rasterizer.cull == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(rasterizer.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    // Turning rows over mirrors the picture, and with it which way round a triangle winds.
    const bool clockwise = rasterizer.frontClockwise != !DrawingBottomUp();
    // With frontClockwise set and DrawingBottomUp() false, the comparison is true != true, so the
    // front face becomes GL_CCW; with DrawingBottomUp() true it stays GL_CW.
    glFrontFace(clockwise ? GL_CW : GL_CCW);
    (rasterizer.scissor || m_pipeline.clipped ? glEnable : glDisable)(GL_SCISSOR_TEST);
    m_pipeline.statesChanged = false;
}

// Only raises flags and makes no GL calls. It is needed after work that binds framebuffers or
// switches the scissor test directly, as ReadTexture and ResolveTexture do.
void GlDevice::ForgetAppliedState()
{
    m_pipeline.targetsChanged = true;
    m_pipeline.rectanglesChanged = true;
    m_pipeline.statesChanged = true;
}

}  // namespace platform::gl
