#pragma once
// RenderStateManager: the drawing state that scripts and the runtime set (36 render states, and 10
// sampler states for each of 8 texture stages) as plain 32-bit values, and the GPU state stack.
//
//   wanted      the values in force for the next draw
//   applied     the values last sent to the device state block
//   dirty bits  render bit i, sampler bit k = stage * 10 + state (two words): wanted differs from applied.
//               Setting a value back to the applied one clears its bit again.
//   any-dirty   the render mask, or-ed with 1 while any sampler bit is set; 0 when nothing is dirty.
//               The batch tests this one word before it extends a batch.
//
// Float-valued states (fog start and end, mip levels and bias) hold the bits of a 32-bit float.
// Nothing reaches the device until a batch flush sends the dirty values. One global instance; main
// thread only.

#include <cstdint>

constexpr int RENDER_STATE_COUNT = 36;
constexpr int SAMPLER_STAGE_COUNT = 8;
constexpr int SAMPLER_STATE_COUNT = 10;
constexpr int SAMPLER_SLOT_COUNT = SAMPLER_STAGE_COUNT * SAMPLER_STATE_COUNT;
constexpr int GPU_STATE_STACK_SIZE = 32;

// Render states the runtime sets by number.
enum RenderState : int {
    RS_ZTESTENABLE = 1,
    RS_FILLMODE = 2,
    RS_ZWRITEENABLE = 4,
    RS_ALPHATESTENABLE = 5,
    RS_SRCBLEND = 6,
    RS_DESTBLEND = 7,
    RS_CULLMODE = 8,
    RS_ZFUNC = 9,
    RS_ALPHAREF = 10,
    RS_ALPHAFUNC = 11,
    RS_BLENDENABLE = 12,
    RS_FOGENABLE = 13,
    RS_FOGCOLOR = 15,
    RS_FOGSTART = 17,
    RS_FOGEND = 18,
    RS_LIGHTING = 21,
    RS_COLORWRITEENABLE = 24,
    RS_STENCILENABLE = 25,
    RS_STENCILFAIL = 26,
    RS_STENCILZFAIL = 27,
    RS_STENCILPASS = 28,
    RS_STENCILFUNC = 29,
    RS_STENCILREF = 30,
    RS_STENCILMASK = 31,
    RS_STENCILWRITEMASK = 32,
    RS_SEPARATEALPHABLENDENABLE = 33,
    RS_SRCBLENDALPHA = 34,
    RS_DESTBLENDALPHA = 35,
};

enum SamplerState : int {
    SS_MAGFILTER = 0,
    SS_MINFILTER = 1,
    SS_ADDRESSU = 2,
    SS_ADDRESSV = 3,
    SS_MIPFILTER = 4,
    SS_MINMIP = 5,
    SS_MAXMIP = 6,
    SS_MIPBIAS = 7,
    SS_MAXANISO = 8,
    SS_MIPENABLE = 9,
};

struct GPUStateStackEntry {
    int32_t render[RENDER_STATE_COUNT];
    int32_t sampler[SAMPLER_SLOT_COUNT];
};

class RenderStateManager {
public:
    // Where a flush sends values: the device state block, unless a test listens instead.
    using RenderSink = void (*)(int state, int value);
    using SamplerSink = void (*)(int stage, int state, int value);

    RenderStateManager();

    // Every value to its default, everything dirty.
    void Init();
    // The caller keeps the state within 0..35.
    void SetRenderState(int state, int value);
    // Stages above 7 and states above 9 are ignored.
    void SetSamplerState(int stage, int state, int value);
    int GetRenderState(int state) const;
    int GetSamplerState(int stage, int state) const;
    int GetAppliedSamplerState(int stage, int state) const;

    // Sends the dirty values in index order (run by every batch flush).
    void FlushDirty();
    // Marks everything dirty and sends all values.
    void FlushAll();

    // Saves the wanted values; answers the depth after the push.
    int PushState();
    void PopState();
    // Render state `state` of the entry below the top.
    int PeekPrevState(int state) const;
    int Depth() const { return m_depth; }

    // Blend states 6, 7, 34, 35 from a blend mode: 1 add, 2 max, 3 subtract, other normal.
    void SetBlendPreset(int mode);
    void SetLighting(bool enabled) { SetRenderState(RS_LIGHTING, enabled ? 1 : 0); }

    uint64_t AnyDirty() const { return m_anyDirty; }
    uint64_t RenderDirtyMask() const { return m_renderDirty; }
    uint64_t SamplerDirtyMask(int word) const { return m_samplerDirty[word]; }

    void SetSinks(RenderSink render, SamplerSink sampler);

private:
    void UpdateAnyDirty();
    void SendDirty();

    uint64_t m_renderDirty = 0;
    uint64_t m_samplerDirty[2] = {};
    int32_t m_applied[RENDER_STATE_COUNT];
    int32_t m_appliedSampler[SAMPLER_SLOT_COUNT];
    int32_t m_wanted[RENDER_STATE_COUNT];
    int32_t m_wantedSampler[SAMPLER_SLOT_COUNT];
    uint64_t m_anyDirty = 0;
    GPUStateStackEntry m_stack[GPU_STATE_STACK_SIZE] = {};
    int32_t m_depth = 0;
    RenderSink m_renderSink;
    SamplerSink m_samplerSink;
};

extern RenderStateManager g_RenderStateManager;

// Sampler states 0 and 1 of every stage: 1 (linear) or 0 (point).
void GR_Texture_Set_Filter(bool linear);
bool GR_Texture_Get_Filter();
