/*
 * Varies the volume of each channel with its own low-frequency oscillator. Parameter changes go to
 * the oscillators at once, but the intensity only gets a new target, which ProcessFrames
 * approaches one step per frame.
 */
#include <algorithm>
#include <cmath>

#include "Files/Sound/Effects/Effects.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"

TremoloEffect::TremoloEffect(const float* values) : m_intensity(SlowSmoothingK(), 0.0f)
{
    ApplyParam(AUDIO_EFFECT_BYPASS, values[0]);
    ApplyOwnParam(1, values[1]);
    ApplyOwnParam(3, values[3]);
    ApplyOwnParam(4, values[4]);
    // Target and current value are set together so that the effect starts at its intensity and
    // does not fade in.
    m_intensity.target = m_intensity.current = AudioEffect_Clamp(values[2], 0.0f, 1.0f);
    for (WavetableLFO& oscillator : m_oscillators)
        oscillator.SetSampleRate(static_cast<uint64_t>(Audio_GetOutputSampleRate()));
}

void TremoloEffect::ApplyOwnParam(int index, float value)
{
    switch (index) {
    case 1:
        for (WavetableLFO& oscillator : m_oscillators)
            oscillator.SetFrequency(AudioEffect_Clamp(value, 0.0f, 20.0f));
        return;
    case 2:
        m_intensity.target = AudioEffect_Clamp(value, 0.0f, 1.0f);
        return;
    case 3:
        // Only odd channels are shifted: an offset of 0.5 puts the two sides of a stereo pair in
        // opposite phase.
        for (size_t odd = 1; odd < AUDIO_EFFECT_MAX_CHANNELS; odd += 2)
            m_oscillators[odd].SetPhaseOffset(AudioEffect_Clamp(value, 0.0f, 1.0f));
        return;
    case 4:
        for (WavetableLFO& oscillator : m_oscillators)
            oscillator.SetShape(static_cast<int>(AudioEffect_Clamp(value, 0.0f, 4.0f)));
        return;
    default:
        return;
    }
}

void TremoloEffect::ProcessFrames(float* samples, size_t channels, size_t frames)
{
    const size_t used = std::min(channels, AUDIO_EFFECT_MAX_CHANNELS);
    for (size_t frame = 0; frame < frames; ++frame) {
        const float intensity = m_intensity.Next();
        float* sample = samples + frame * used;
        for (size_t c = 0; c < used; ++c) {
            // Stepped before the bypass test, so the wave is where it would have been when bypass
            // ends. With intensity 0.5 and wave 0 the sample is halved.
            const float wave = m_oscillators[c].Next();
            if (!Bypassed())
                sample[c] = (1.0f - intensity) * sample[c] + sample[c] * wave * intensity;
        }
    }
}
