/*
 * Lowers the sample rate by holding an input for several frames and the bit depth by rounding it
 * to a few levels, then blends the result with the dry signal. Gain and mix move gradually,
 * whereas factor and resolution switch at once.
 */
#include <cfloat>
#include <cmath>

#include "Files/Sound/Effects/Effects.h"

BitcrusherEffect::BitcrusherEffect(const float* values) : m_gain(SlowSmoothingK(), 0.0f)
{
    ApplyParam(AUDIO_EFFECT_BYPASS, values[0]);
    m_gain.target = m_gain.current = AudioEffect_Clamp(values[1], 0.0f, FLT_MAX);
    ApplyOwnParam(2, values[2]);
    ApplyOwnParam(3, values[3]);
    m_mix.Settle(AudioEffect_Clamp(values[4], 0.0f, 1.0f));
}

void BitcrusherEffect::ApplyOwnParam(int index, float value)
{
    switch (index) {
    case 1:
        m_gain.target = AudioEffect_Clamp(value, 0.0f, FLT_MAX);
        return;
    case 2:
        // The lower bound of 1 also keeps the modulo in ProcessFrames from dividing by zero.
        m_factor = static_cast<int32_t>(AudioEffect_Clamp(value, 1.0f, 100.0f));
        return;
    case 3:
        m_resolution = static_cast<int32_t>(AudioEffect_Clamp(value, 2.0f, 16.0f));
        return;
    case 4:
        m_mix.Start(AudioEffect_Clamp(value, 0.0f, 1.0f));
        return;
    default:
        return;
    }
}

void BitcrusherEffect::ProcessFrames(float* samples, size_t channels, size_t frames)
{
    const size_t used = std::min(channels, AUDIO_EFFECT_MAX_CHANNELS);
    for (size_t frame = 0; frame < frames; ++frame) {
        const float gain = m_gain.Next();
        const float mix = m_mix.Next();
        const float levels = static_cast<float>(std::trunc(std::pow(2.0, m_resolution - 1)));
        float* sample = samples + frame * used;
        for (size_t c = 0; c < used; ++c) {
            const float input = sample[c];
            // With a factor of 20, a new input is captured on one frame and reused for the next
            // 19. This comes before the bypass test so the held value stays current.
            if (m_holdCounter == 0)
                m_held[c] = std::fmax(-1.0f, std::fmin(1.0f, gain * input));
            if (Bypassed())
                continue;
            // Positive values have one step fewer, as in signed integers. Resolution 8 gives 128
            // levels: 0.5 becomes 64/127, while -0.5 becomes -64/128. Resolution is at least 2, so
            // the scale is never 0.
            const float scale = m_held[c] > 0.0f ? levels - 1.0f : levels;
            m_held[c] = std::round(scale * m_held[c]) / scale;
            sample[c] = (1.0f - mix) * input + mix * m_held[c];
        }
        m_holdCounter = (m_holdCounter + 1) % static_cast<uint64_t>(m_factor);
    }
}
