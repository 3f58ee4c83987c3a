/*
 * Adds a reverb tail to interleaved sample blocks. The constructor sizes the comb and all-pass
 * delay lines for the full channel limit, so ProcessFrames allocates nothing and finds a channel's
 * lines by offset. Parameter changes write feedback and damping straight into the combs, while the
 * wet mix moves through a ramp. The comb outputs are summed, run through the all-passes and
 * blended with the input.
 */
#include <algorithm>

#include "Files/Sound/Effects/Effects.h"

namespace {

// Delay lengths in samples, whatever the device rate; odd channels use the right tunings.
constexpr size_t COMB_LEFT[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr size_t COMB_RIGHT[8] = {1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640};
constexpr size_t ALLPASS_LEFT[4] = {556, 441, 341, 225};
constexpr size_t ALLPASS_RIGHT[4] = {579, 464, 364, 248};
constexpr float INPUT_GAIN = 0.015f;
constexpr float ALLPASS_FEEDBACK = 0.5f;

}  // namespace

Reverb1Effect::Reverb1Effect(const float* values)
{
    for (size_t channel = 0; channel < AUDIO_EFFECT_MAX_CHANNELS; ++channel) {
        const bool right = (channel % 2) != 0;
        for (size_t comb = 0; comb < 8; ++comb) {
            m_combs.emplace_back();
            m_combs.back().buffer.assign(right ? COMB_RIGHT[comb] : COMB_LEFT[comb], 0.0f);
        }
        for (size_t pass = 0; pass < 4; ++pass) {
            m_allPasses.emplace_back();
            m_allPasses.back().buffer.assign(right ? ALLPASS_RIGHT[pass] : ALLPASS_LEFT[pass], 0.0f);
        }
    }
    ApplyParam(AUDIO_EFFECT_BYPASS, values[0]);
    ApplyOwnParam(1, values[1]);
    ApplyOwnParam(2, values[2]);
    // Settled here, not ramped as in ApplyOwnParam, so the first frame already has the given mix.
    m_mix.Settle(AudioEffect_Clamp(values[3], 0.0f, 1.0f));
}

void Reverb1Effect::ApplyOwnParam(int index, float value)
{
    switch (index) {
    case 1:
        // Maps 0..1 to a feedback of 0.7..0.98, so 0.7 gives 0.896. Staying below 1 is what makes
        // the echoes die away.
        m_room = AudioEffect_Clamp(value, 0.0f, 1.0f) * 0.28f + 0.7f;
        for (Comb& comb : m_combs)
            comb.feedback = AudioEffect_Clamp(m_room, 0.0f, 1.0f);
        return;
    case 2:
        m_damp = AudioEffect_Clamp(value, 0.0f, 1.0f) * 0.4f;
        for (Comb& comb : m_combs) {
            // The two factors add up to 1, so the low-pass inside the loop has unit gain at DC and
            // the decay there depends on the feedback alone.
            comb.damp1 = AudioEffect_Clamp(m_damp, 0.0f, 1.0f);
            comb.damp2 = 1.0f - comb.damp1;
        }
        return;
    case 3:
        m_mix.Start(AudioEffect_Clamp(value, 0.0f, 1.0f));
        return;
    default:
        return;
    }
}

void Reverb1Effect::ProcessFrames(float* samples, size_t channels, size_t frames)
{
    const size_t used = std::min(channels, AUDIO_EFFECT_MAX_CHANNELS);
    for (size_t frame = 0; frame < frames; ++frame) {
        // The ramp steps even under bypass; a mix of 0 then returns the input while the delay
        // lines keep filling.
        const float mix = Bypassed() ? (m_mix.Next(), 0.0f) : m_mix.Next();
        float* sample = samples + frame * used;
        for (size_t c = 0; c < used; ++c) {
            const float input = sample[c];
            const float x = input * INPUT_GAIN;
            float wet = 0.0f;
            for (size_t i = 0; i < 8; ++i) {
                Comb& comb = m_combs[c * 8 + i];
                const float out = comb.buffer[comb.index];
                comb.store = out * comb.damp2 + comb.store * comb.damp1;
                comb.buffer[comb.index] = comb.store * comb.feedback + x;
                comb.index = (comb.index + 1) % comb.buffer.size();
                wet += out;
            }
            for (size_t i = 0; i < 4; ++i) {
                AllPass& pass = m_allPasses[c * 4 + i];
                const float b = pass.buffer[pass.index];
                pass.buffer[pass.index] = b * ALLPASS_FEEDBACK + wet;
                pass.index = (pass.index + 1) % pass.buffer.size();
                // A lone impulse of 1 leaves one stage at once as -1, then as 1, 0.5, 0.25 a
                // buffer length apart. The four sign flips cancel.
                wet = b - wet;
            }
            sample[c] = (1.0f - mix) * input + mix * wet;
        }
    }
}
