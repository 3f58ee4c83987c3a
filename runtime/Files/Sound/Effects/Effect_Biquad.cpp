/*
 * Second-order low-pass and high-pass filter, computed per channel from the last two inputs and
 * outputs. A change of cutoff or q recomputes the coefficients, while the sample memories carry on
 * untouched.
 */
#include <algorithm>
#include <cmath>

#include "Files/Sound/Effects/Effects.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"

float Biquad_LimitCutoff(float value)
{
    // A digital filter cannot work above half the sample rate: at 22050 Hz the limit is 11025, at
    // 48000 Hz it is 20000.
    const float upper = std::min(20000.0f, static_cast<float>(Audio_GetOutputSampleRate()) / 2.0f);
    return !(value >= 10.0f) ? 10.0f : std::min(upper, value);
}

BiquadEffect::BiquadEffect(Pass pass, const float* values) : m_pass(pass)
{
    ApplyParam(AUDIO_EFFECT_BYPASS, values[0]);
    m_cutoff = Biquad_LimitCutoff(values[1]);
    ComputeCoefficients();
    m_q = AudioEffect_Clamp(values[2], 1.0f, 100.0f);
    ComputeCoefficients();
}

void BiquadEffect::ApplyOwnParam(int index, float value)
{
    if (index == 1)
        m_cutoff = Biquad_LimitCutoff(value);
    else if (index == 2)
        m_q = AudioEffect_Clamp(value, 1.0f, 100.0f);
    else
        return;
    ComputeCoefficients();
}

void BiquadEffect::ComputeCoefficients()
{
    // Dividing by a0 up front saves a division per sample. For a cutoff of 12000 at 48000 Hz and q
    // 1, cs is 0, alpha 0.5 and a0 1.5, so the low-pass gets b0 = 1/3, b1 = 2/3 and a2 = 1/3,
    // which passes a constant signal at gain 1.
    const float w0 = m_cutoff * 6.2831855f / static_cast<float>(Audio_GetOutputSampleRate());
    const auto cs = static_cast<float>(std::cos(static_cast<double>(w0)));
    const auto sn = static_cast<float>(std::sin(static_cast<double>(w0)));
    const float alpha = sn / (m_q + m_q);
    const float a0 = 1.0f + alpha;
    a1 = -2.0f * cs / a0;
    a2 = (1.0f - alpha) / a0;
    if (m_pass == Pass::High) {
        b0 = (1.0f + cs) * 0.5f / a0;
        b1 = (-1.0f - cs) / a0;
    } else {
        b0 = (1.0f - cs) * 0.5f / a0;
        b1 = (1.0f - cs) / a0;
    }
    b2 = b0;
}

void BiquadEffect::ProcessFrames(float* samples, size_t channels, size_t frames)
{
    const size_t used = std::min(channels, AUDIO_EFFECT_MAX_CHANNELS);
    for (size_t frame = 0; frame < frames; ++frame) {
        float* sample = samples + frame * used;
        for (size_t c = 0; c < used; ++c) {
            const float x = sample[c];
            const float y = b0 * x + b1 * m_x1[c] + b2 * m_x2[c] - a1 * m_y1[c] - a2 * m_y2[c];
            // The older memory is overwritten first; swapping the order would lose the previous
            // sample.
            m_x2[c] = m_x1[c];
            m_x1[c] = x;
            m_y2[c] = m_y1[c];
            m_y1[c] = y;
            // The memories advance during bypass too, so the filter resumes from current audio
            // rather than stale history.
            if (!Bypassed())
                sample[c] = y;
        }
    }
}
