/*
 * An echo built on a ring buffer per channel: each frame reads a delayed sample between two stored
 * ones, writes the input plus the fed-back echo, and blends the echo into the output. Time,
 * feedback and mix glide to new values.
 */
#include <algorithm>

#include "Files/Sound/Effects/Effects.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"

void DelayLine::Resize(size_t channels, size_t frames)
{
    writePositions.assign(std::max<size_t>(channels, 1), 0);
    AudioBuffer::Resize(channels, frames);
}

DelayEffect::DelayEffect(const float* values) : m_sampleRate(static_cast<uint64_t>(Audio_GetOutputSampleRate()))
{
    ApplyParam(AUDIO_EFFECT_BYPASS, values[0]);
    m_time.Settle(AudioEffect_Clamp(values[1], 0.0f, 5.0f));
    m_feedback.Settle(AudioEffect_Clamp(values[2], 0.0f, 1.0f));
    m_mix.Settle(AudioEffect_Clamp(values[3], 0.0f, 1.0f));
    // Room for the longest delay of 5 seconds plus one frame: 240001 frames at 48000 Hz.
    m_line.Resize(static_cast<size_t>(Audio_GetOutputChannels()),
        static_cast<size_t>(static_cast<float>(m_sampleRate) * 5.0f + 1.0f));
}

void DelayEffect::ApplyOwnParam(int index, float value)
{
    switch (index) {
    case 1:
        return m_time.Start(AudioEffect_Clamp(value, 0.0f, 5.0f));
    case 2:
        return m_feedback.Start(AudioEffect_Clamp(value, 0.0f, 1.0f));
    case 3:
        return m_mix.Start(AudioEffect_Clamp(value, 0.0f, 1.0f));
    default:
        return;
    }
}

void DelayEffect::ProcessFrames(float* samples, size_t channels, size_t frames)
{
    const auto length = static_cast<int64_t>(m_line.Frames());
    const size_t lineChannels = m_line.Channels();
    for (size_t frame = 0; frame < frames; ++frame) {
        const float time = m_time.Next();
        const float feedback = m_feedback.Next();
        // The mix ramp advances during bypass as well, and the line keeps filling, so the echoes
        // are up to date when bypass ends.
        const float mix = Bypassed() ? (m_mix.Next(), 0.0f) : m_mix.Next();
        float* sample = samples + frame * channels;
        for (size_t c = 0; c < channels; ++c) {
            const float input = sample[c];
            // Channels past the line's (a device that changed) read and write nothing.
            const uint64_t write = c < lineChannels ? m_line.writePositions[c] : 0;
            const float delay = static_cast<float>(m_sampleRate) * time;
            const auto whole = static_cast<int32_t>(delay);
            int64_t i1 = static_cast<int64_t>(write) - whole;
            int64_t i0 = i1 - 1;
            // Wraps positions before the start of the ring: with write 5, a delay of 12000 and a
            // length of 240001, i1 goes from -11995 to 228006.
            while (i1 < 0)
                i1 += length;
            while (i0 < 0)
                i0 += length;
            const float e = m_line.Get(c, static_cast<size_t>(i1));
            const float f = m_line.Get(c, static_cast<size_t>(i0));
            // Blends towards the older sample by the fractional part: a delay of 2.25 frames takes
            // three quarters of e and one quarter of f.
            const float y = e + (f - e) * (delay - static_cast<float>(whole));
            if (c < lineChannels) {
                // The position moves on before writing, so it names the newest stored frame when
                // the next read starts.
                const uint64_t next = (write + 1) % static_cast<uint64_t>(length);
                m_line.writePositions[c] = next;
                m_line.Set(c, static_cast<size_t>(next), feedback * y + input);
            }
            sample[c] = (1.0f - mix) * input + mix * y;
        }
    }
}
