#pragma once
// The device state layer between the render-state manager and the device: one record of device-level
// state (the block), a word of dirty groups, and the state objects and built-in constant buffers made
// from them. The render-state manager's flush stores values here; every draw calls
// StateManager::Apply, which rebuilds only the dirty groups. A rebuilt group whose description is the
// one its object was made from keeps the object (nothing reaches the device); any other change makes a
// new object and releases the old one.
//
// Dirty groups (StateBlock_DirtyGroups):
//   0x0001 vertex constant buffer 0 (matrices)   0x0002 blend state   0x0004 depth-stencil state
//   0x0008 rasteriser state   0x0010 << stage: sampler of stage 0..7   0x1000 pixel constant buffer 0
//   (fog colour, alpha test)   0x2000 vertex constant buffer 1 (lighting and fog switches)
//   0x4000 vertex constant buffer 2 (ambient colour and lights)
//
// Main thread only.

#include <cstdint>

#include "platform/gpu/device.h"

constexpr uint32_t STATE_GROUP_MATRICES = 0x0001;
constexpr uint32_t STATE_GROUP_BLEND = 0x0002;
constexpr uint32_t STATE_GROUP_DEPTH_STENCIL = 0x0004;
constexpr uint32_t STATE_GROUP_RASTERIZER = 0x0008;
constexpr uint32_t STATE_GROUP_SAMPLER_0 = 0x0010;
constexpr uint32_t STATE_GROUP_SAMPLERS = 0x0FF0;
constexpr uint32_t STATE_GROUP_PIXEL_CONSTANTS = 0x1000;
constexpr uint32_t STATE_GROUP_VERTEX_MATERIAL = 0x2000;
constexpr uint32_t STATE_GROUP_LIGHTS = 0x4000;
// The three built-in constant buffers besides the matrices, and all four.
constexpr uint32_t STATE_GROUP_BUILTIN_CONSTANTS = 0x7001;

constexpr int STATE_STAGES = 8;

struct DeviceStateBlock {
    int32_t sourceColour = 2, destinationColour = 1, sourceAlpha = 2, destinationAlpha = 1;
    uint32_t colourWriteMask = 15;
    uint8_t blendEnable = 0, depthTestEnable = 1;
    int32_t depthFunction = 4;
    uint8_t depthWriteEnable = 1, lightingEnable = 1;
    int32_t cullMode = 0;
    int32_t fillMode = 3;
    int32_t magFilter[STATE_STAGES] = {}, minFilter[STATE_STAGES] = {}, mipFilter[STATE_STAGES] = {};
    int32_t addressU[STATE_STAGES] = {}, addressV[STATE_STAGES] = {};
    float minLod[STATE_STAGES] = {}, maxLod[STATE_STAGES] = {}, mipBias[STATE_STAGES] = {};
    int32_t maxAnisotropy[STATE_STAGES] = {};
    uint8_t alphaTestEnable = 0;
    int32_t alphaReference = 0;
    uint8_t fogEnable = 0;
    uint32_t fogColour = 0;  // byte 0 red, 1 green, 2 blue
    float fogStart = 0.0f, fogEnd = 1.0f;
    uint8_t stencilEnable = 0;
    int32_t stencilReference = 0, stencilReadMask = 0xFF, stencilWriteMask = 0xFF, stencilFunction = 8;
    int32_t stencilFail = 1, stencilDepthFail = 1, stencilPass = 1;
};

extern DeviceStateBlock g_StateBlock;
extern uint32_t StateBlock_DirtyGroups;

// Stores one render state (floats arrive as their bits) and marks its group.
void GR_D3D_Set_Render_State(int state, int value);
// Stores one sampler state; the stage's group is marked only while a texture is bound there.
void GR_D3D_Set_Sampler_State(int stage, int state, int value);
// The block's own defaults, every group but the matrices dirty.
void GR_D3D_Reset_State();
// Copies the block aside and back (the clear and the final blit draw with states of their own). The
// restore marks the groups that were dirty at the save or were sent to the device since; the others
// still hold on the device what the restored block says.
void GR_D3D_Save_State();
void GR_D3D_Restore_State();

// ---- Value maps (exhaustive, with defaults) ----
int StateMap_ColourFactor(int factor);
int StateMap_AlphaFactor(int factor);
int StateMap_Compare(int function);
int StateMap_StencilOperation(int operation);
// The sampler filter as one code: 0x55 anisotropic, else 0x04 linear magnification + 0x10 linear
// minification + 0x01 linear between mip levels.
int StateMap_Filter(int magnification, int minification, int mip);

// ---- Built-in constant-buffer contents ----
struct VertexMaterialConstants {
    int32_t lightingEnable;
    int32_t fogEnable;
    float fogStart;
    float fogScale;  // 1 / (end - start) when that is above 0, else 1
};
struct PixelConstants {
    int32_t fogEnable;
    float fogColour[3];
    int32_t alphaTestEnable;
    float alphaReference;
    float padding[2];
};
VertexMaterialConstants StateBlock_VertexMaterial(const DeviceStateBlock& block);
PixelConstants StateBlock_PixelConstants(const DeviceStateBlock& block);

class StateManager {
public:
    // Before every draw: rebuilds what is dirty. The built-in constant buffers are brought up to date only
    // while a built-in shader draws; with a game shader they stay pending. Inline: mostly nothing is dirty.
    void Apply(bool builtinShader)
    {
        if (StateBlock_DirtyGroups != 0)
            ApplyDirty(builtinShader);
    }
    // Releases every state object, sampler and constant buffer (device loss, shutdown).
    void Release();

private:
    void ApplyDirty(bool builtinShader);
    void UploadConstants(uint32_t group, int bytes, const void* data, platform::gpu::ShaderStage stage, int slot);
    void RebuildBlend();
    void RebuildDepthStencil();
    void RebuildRasterizer();
    // Whether the stage got another sampler.
    bool RebuildSampler(int stage);

    platform::gpu::BlendStateId m_blend;
    platform::gpu::DepthStencilStateId m_depthStencil;
    platform::gpu::RasterizerStateId m_rasterizer;
    platform::gpu::SamplerId m_samplers[STATE_STAGES];
    // What each object was made from, and the stencil reference last set with the depth-stencil state.
    platform::gpu::BlendDescription m_blendMadeFrom;
    platform::gpu::DepthStencilDescription m_depthStencilMadeFrom;
    int m_stencilReference = 0;
    platform::gpu::RasterizerDescription m_rasterizerMadeFrom;
    platform::gpu::SamplerDescription m_samplersMadeFrom[STATE_STAGES];
    platform::gpu::BufferId m_matrices, m_lights, m_pixelConstants, m_vertexMaterial;
};

extern StateManager g_StateManager;
