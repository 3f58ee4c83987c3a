/*
 * Carries parameter changes from a posting thread to the processing thread without a lock, then
 * runs the effect on the block.
 */
#include "Files/Sound/Effects/AudioEffect.h"

#include <algorithm>

void AudioEffect::Process(float* samples, size_t channels, size_t frames)
{
    TakePosted();
    ProcessFrames(samples, channels, frames);
}

void AudioEffect::SetParam(int index, float value)
{
    if (index < 0 || index >= AUDIO_EFFECT_MAX_PARAMS)
        return;
    m_posted[index].store(value, std::memory_order_relaxed);
    // The release pairs with the acquire in TakePosted, so a thread that sees the bit also sees
    // the value stored before it.
    m_postedMask.fetch_or(1u << index, std::memory_order_release);
}

void AudioEffect::ApplyParam(int index, float value)
{
    if (index == AUDIO_EFFECT_BYPASS)
        m_bypass = value != 0.0f;
    else
        ApplyOwnParam(index, value);
}

void AudioEffect::TakePosted()
{
    // Clearing the mask before reading leaves a later post its bit for the next block; two posts
    // in between collapse to the newer value.
    uint32_t mask = m_postedMask.exchange(0, std::memory_order_acquire);
    for (int index = 0; mask != 0; ++index, mask >>= 1) {
        if ((mask & 1u) != 0)
            ApplyParam(index, m_posted[index].load(std::memory_order_relaxed));
    }
}

// NaN stays NaN-free: it fails the lower test and lands on the low bound.
float AudioEffect_Clamp(float value, float low, float high) { return !(value >= low) ? low : std::min(value, high); }
