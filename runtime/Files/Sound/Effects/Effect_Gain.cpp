/*
 * Multiplies samples by a gain that glides towards its target, so a volume change does not click.
 */
#include <cfloat>

#include "Files/Sound/Effects/Effects.h"

GainEffect::GainEffect() : m_gain(GainSmoothingK(), 1.0f), m_wanted(1.0f) { }

GainEffect::GainEffect(const float* values) : GainEffect()
{
    ApplyParam(AUDIO_EFFECT_BYPASS, values[0]);
    const float gain = AudioEffect_Clamp(values[1], 0.0f, FLT_MAX);
    // Setting target and current together starts a new instance at its gain instead of gliding
    // from 1.
    m_gain.target = m_gain.current = gain;
    m_wanted = gain;
}

void GainEffect::SetGain(float value)
{
    const float gain = AudioEffect_Clamp(value, 0.0f, FLT_MAX);
    // Holds the requested gain at once, while m_gain's target follows when the next block takes up
    // the post.
    m_wanted.store(gain, std::memory_order_relaxed);
    SetParam(1, gain);
}

void GainEffect::ApplyOwnParam(int index, float value)
{
    if (index == 1)
        m_gain.target = AudioEffect_Clamp(value, 0.0f, FLT_MAX);
}

void GainEffect::ProcessFrames(float* samples, size_t channels, size_t frames)
{
    for (size_t frame = 0; frame < frames; ++frame) {
        // Advanced before the bypass test, so a glide goes on while bypassed.
        const float gain = m_gain.Next();
        if (Bypassed())
            continue;
        float* sample = samples + frame * channels;
        for (size_t c = 0; c < channels; ++c)
            sample[c] *= gain;
    }
}
