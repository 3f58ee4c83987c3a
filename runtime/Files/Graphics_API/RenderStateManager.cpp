/*
 * Collects state changes and passes them on later, so that values which end up unchanged cost
 * nothing. The setters write to the wanted arrays and keep a dirty bit per value by comparing with
 * the applied arrays; a flush walks those bits, calls the sinks and copies wanted to applied. The
 * state stack saves wanted values and restores them through the same setters, so a restore marks
 * just the real differences. Render states come before sampler states in a flush.
 */
#include "Files/Graphics_API/RenderStateManager.h"

#include <algorithm>
#include <bit>

#include "Files/Debug/Console.h"
#include "Files/Graphics_API/StateManager.h"

RenderStateManager g_RenderStateManager;

namespace {

constexpr int32_t FloatBits(float value) { return std::bit_cast<int32_t>(value); }

// Indexed by render state number. Entries 6, 7, 34 and 35 hold 5, 6, 5, 6, the same factors that
// SetBlendPreset(0) sets.
constexpr int32_t RENDER_DEFAULTS[RENDER_STATE_COUNT] = {
    0, 0, 3, 2, 1, 0, 5, 6, 0, 4,                              // 0-9
    0, 5, 1, 0, 0, 0, 1, FloatBits(0.0f), FloatBits(1.0f), 0,  // 10-19
    0, 0, 0, 3, 15, 0, 1, 1, 1, 8,                             // 20-29
    0, -1, -1, 0, 5, 6,                                        // 30-35
};

// One stage's defaults, repeated for the 8 stages by Init. Entries 5 to 7 are float bits, the
// others plain integers.
constexpr int32_t SAMPLER_DEFAULTS[SAMPLER_STATE_COUNT]
    = {1, 1, 1, 1, 1, FloatBits(0.0f), FloatBits(16.0f), FloatBits(0.0f), 16, 2};

// The rule every change goes through: the dirty bit says whether the value differs from the applied one.
void SetBit(uint64_t& word, int bit, bool set)
{
    // The 1 must be 64 bits wide, as bits run past 31: render states reach 35 and sampler bits 63.
    const uint64_t mask = uint64_t{1} << bit;
    word = set ? word | mask : word & ~mask;
}

}  // namespace

RenderStateManager::RenderStateManager()
    : m_renderSink(GR_D3D_Set_Render_State), m_samplerSink(GR_D3D_Set_Sampler_State)
{
    Init();
}

// Wanted and applied become equal, yet the masks are filled by hand so that the next flush sends
// the defaults. The sinks and the state stack are left alone.
void RenderStateManager::Init()
{
    std::copy(std::begin(RENDER_DEFAULTS), std::end(RENDER_DEFAULTS), m_wanted);
    std::copy(std::begin(RENDER_DEFAULTS), std::end(RENDER_DEFAULTS), m_applied);
    for (int slot = 0; slot < SAMPLER_SLOT_COUNT; ++slot)
        m_wantedSampler[slot] = m_appliedSampler[slot] = SAMPLER_DEFAULTS[slot % SAMPLER_STATE_COUNT];
    m_renderDirty = (uint64_t{1} << RENDER_STATE_COUNT) - 1;
    m_samplerDirty[0] = ~uint64_t{0};
    // The 80 sampler slots fill the first word and the low 16 bits of the second.
    m_samplerDirty[1] = (uint64_t{1} << (SAMPLER_SLOT_COUNT - 64)) - 1;
    UpdateAnyDirty();
}

// A null sink brings back the device function. Nothing is sent again for a new sink; FlushAll does
// that.
void RenderStateManager::SetSinks(RenderSink render, SamplerSink sampler)
{
    m_renderSink = render != nullptr ? render : GR_D3D_Set_Render_State;
    m_samplerSink = sampler != nullptr ? sampler : GR_D3D_Set_Sampler_State;
}

void RenderStateManager::UpdateAnyDirty()
{
    // The 1 for samplers shares its place with render state 0, so test this word against zero and
    // take the source from the separate masks.
    m_anyDirty = m_renderDirty | ((m_samplerDirty[0] | m_samplerDirty[1]) != 0 ? 1 : 0);
}

void RenderStateManager::SetRenderState(int state, int value)
{
    if (value == m_wanted[state])
        return;
    // Compared with the applied value, not the old wanted one: with 5 applied and 2 wanted,
    // setting 5 clears the bit and the flush sends nothing.
    SetBit(m_renderDirty, state, value != m_applied[state]);
    m_wanted[state] = value;
    UpdateAnyDirty();
}

void RenderStateManager::SetSamplerState(int stage, int state, int value)
{
    if (stage < 0 || stage >= SAMPLER_STAGE_COUNT || state < 0 || state >= SAMPLER_STATE_COUNT)
        return;
    // Stage 4, state 9 is slot 49, in word 0. Stage 6, state 4 is slot 64, which is bit 0 of word
    // 1.
    const int slot = stage * SAMPLER_STATE_COUNT + state;
    if (value == m_wantedSampler[slot])
        return;
    SetBit(m_samplerDirty[slot / 64], slot % 64, value != m_appliedSampler[slot]);
    m_wantedSampler[slot] = value;
    UpdateAnyDirty();
}

int RenderStateManager::GetRenderState(int state) const
{
    return state >= 0 && state < RENDER_STATE_COUNT ? m_wanted[state] : 0;
}

int RenderStateManager::GetSamplerState(int stage, int state) const
{
    if (stage < 0 || stage >= SAMPLER_STAGE_COUNT || state < 0 || state >= SAMPLER_STATE_COUNT)
        return 0;
    return m_wantedSampler[stage * SAMPLER_STATE_COUNT + state];
}

int RenderStateManager::GetAppliedSamplerState(int stage, int state) const
{
    if (stage < 0 || stage >= SAMPLER_STAGE_COUNT || state < 0 || state >= SAMPLER_STATE_COUNT)
        return 0;
    return m_appliedSampler[stage * SAMPLER_STATE_COUNT + state];
}

// The masks are cleared after their loops, so a sink that set a state on this manager could have
// its new dirty bit wiped.
void RenderStateManager::SendDirty()
{
    if (m_renderDirty != 0) {
        for (int state = 0; state < RENDER_STATE_COUNT; ++state)
            if ((m_renderDirty >> state) & 1) {
                m_renderSink(state, m_wanted[state]);
                m_applied[state] = m_wanted[state];
            }
        m_renderDirty = 0;
    }
    if ((m_samplerDirty[0] | m_samplerDirty[1]) != 0) {
        for (int slot = 0; slot < SAMPLER_SLOT_COUNT; ++slot)
            if ((m_samplerDirty[slot / 64] >> (slot % 64)) & 1) {
                m_samplerSink(slot / SAMPLER_STATE_COUNT, slot % SAMPLER_STATE_COUNT, m_wantedSampler[slot]);
                m_appliedSampler[slot] = m_wantedSampler[slot];
            }
        m_samplerDirty[0] = m_samplerDirty[1] = 0;
    }
    m_anyDirty = 0;
}

void RenderStateManager::FlushDirty() { SendDirty(); }

void RenderStateManager::FlushAll()
{
    m_renderDirty = (uint64_t{1} << RENDER_STATE_COUNT) - 1;
    m_samplerDirty[0] = ~uint64_t{0};
    m_samplerDirty[1] = (uint64_t{1} << (SAMPLER_SLOT_COUNT - 64)) - 1;
    // Keeps the word nonzero while the values go out; SendDirty then resets it to 0.
    m_anyDirty = ~uint64_t{0};
    SendDirty();
}

// The entry is written before the depth is checked. At depth 31 the last entry is overwritten on
// each further push and the depth stays 31, so such a push has no pop of its own.
int RenderStateManager::PushState()
{
    GPUStateStackEntry& entry = m_stack[m_depth];
    std::copy(std::begin(m_wanted), std::end(m_wanted), entry.render);
    std::copy(std::begin(m_wantedSampler), std::end(m_wantedSampler), entry.sampler);
    if (m_depth > GPU_STATE_STACK_SIZE - 2)
        DebugConsole->Output("GPU state stack has run out of space\n");
    else
        ++m_depth;
    return m_depth;
}

// At depth 0 the message is printed and entry 0 is restored all the same. Going through the
// setters leaves values that already match the applied ones clean.
void RenderStateManager::PopState()
{
    if (m_depth < 1)
        DebugConsole->Output("Attempting to drop below bottom of GPU state stack\n");
    else
        --m_depth;
    const GPUStateStackEntry& entry = m_stack[m_depth];
    for (int state = 0; state < RENDER_STATE_COUNT; ++state)
        SetRenderState(state, entry.render[state]);
    for (int slot = 0; slot < SAMPLER_SLOT_COUNT; ++slot)
        SetSamplerState(slot / SAMPLER_STATE_COUNT, slot % SAMPLER_STATE_COUNT, entry.sampler[slot]);
}

int RenderStateManager::PeekPrevState(int state) const
{
    if (m_depth < 1) {
        DebugConsole->Output("RenderStateManager::PeekPrevState() - state stack is empty so nothing to read\n");
        return 0;
    }
    if (state < 0 || state >= RENDER_STATE_COUNT)
        return 0;
    // m_depth is the next free entry, so the latest counted push lies one below it.
    return m_stack[m_depth - 1].render[state];
}

void RenderStateManager::SetBlendPreset(int mode)
{
    // 5 and 6 serve mode 0 and any unknown mode; the branches change just what differs. Mode 3
    // gives 1 and 4.
    int source = 5;
    int destination = 6;
    if (mode == 1) {
        destination = 2;
    } else if (mode == 2) {
        destination = 4;
    } else if (mode == 3) {
        source = 1;
        destination = 4;
    }
    SetRenderState(RS_SRCBLEND, source);
    SetRenderState(RS_SRCBLENDALPHA, source);
    SetRenderState(RS_DESTBLEND, destination);
    SetRenderState(RS_DESTBLENDALPHA, destination);
}

void GR_Texture_Set_Filter(bool linear)
{
    for (int stage = 0; stage < SAMPLER_STAGE_COUNT; ++stage) {
        g_RenderStateManager.SetSamplerState(stage, SS_MAGFILTER, linear ? 1 : 0);
        g_RenderStateManager.SetSamplerState(stage, SS_MINFILTER, linear ? 1 : 0);
    }
}

// Stage 0's magnifying filter answers for the rest, which holds as long as filters are changed
// through GR_Texture_Set_Filter.
bool GR_Texture_Get_Filter() { return g_RenderStateManager.GetSamplerState(0, SS_MAGFILTER) == 1; }
