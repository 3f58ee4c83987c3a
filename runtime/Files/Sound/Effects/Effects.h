#pragma once
// The seven DSP effects. Each is built from its struct's parameter values in table order (index 0 is
// bypass) and follows the common rules: a bypassed effect leaves the block as it is but keeps its state
// running; parameters are clamped into their table ranges; the bitcrusher, the filters, the reverb and
// the tremolo process the first eight channels of each frame.

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Sound/AudioBuffer.h"
#include "Files/Sound/Effects/AudioEffect.h"
#include "Files/Sound/Effects/WavetableLFO.h"

// The smoothing coefficients, as single-precision exponents: -2 pi x 200 / 48000 and -pi / 360.
inline float GainSmoothingK() { return std::exp(std::bit_cast<float>(0xBCD6774Fu)); }
inline float SlowSmoothingK() { return std::exp(std::bit_cast<float>(0xBC0EFA35u)); }

class GainEffect final : public AudioEffect {
public:
    // The bus gain: 1, not bypassed.
    GainEffect();
    explicit GainEffect(const float* values);
    // The bus's gain member: the wanted gain, and a new one (clamped to 0 and up), taken up at the next block.
    float GetGain() const { return m_wanted.load(std::memory_order_relaxed); }
    void SetGain(float value);

protected:
    void ProcessFrames(float* samples, size_t channels, size_t frames) override;
    void ApplyOwnParam(int index, float value) override;

private:
    OnePoleSmoother m_gain;
    std::atomic<float> m_wanted;
};

class BitcrusherEffect final : public AudioEffect {
public:
    explicit BitcrusherEffect(const float* values);

protected:
    void ProcessFrames(float* samples, size_t channels, size_t frames) override;
    void ApplyOwnParam(int index, float value) override;

private:
    OnePoleSmoother m_gain;
    int32_t m_factor = 1;
    int32_t m_resolution = 2;
    LinearRamp m_mix;
    float m_held[AUDIO_EFFECT_MAX_CHANNELS] = {};
    uint64_t m_holdCounter = 0;
};

// The delay line: an AudioBuffer with one write position per channel, sized once.
class DelayLine final : public AudioBuffer {
public:
    void Resize(size_t channels, size_t frames) override;
    std::vector<uint64_t> writePositions;
};

class DelayEffect final : public AudioEffect {
public:
    explicit DelayEffect(const float* values);

protected:
    void ProcessFrames(float* samples, size_t channels, size_t frames) override;
    void ApplyOwnParam(int index, float value) override;

private:
    LinearRamp m_time;
    LinearRamp m_feedback;
    LinearRamp m_mix;
    DelayLine m_line;
    uint64_t m_sampleRate;
};

// The second-order high-pass and low-pass filters of the Audio EQ Cookbook, in direct form I.
class BiquadEffect : public AudioEffect {
public:
    enum class Pass { High, Low };
    BiquadEffect(Pass pass, const float* values);

    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;

protected:
    void ProcessFrames(float* samples, size_t channels, size_t frames) override;
    void ApplyOwnParam(int index, float value) override;

private:
    void ComputeCoefficients();

    Pass m_pass;
    float m_cutoff = 10.0f;
    float m_q = 1.0f;
    float m_x1[AUDIO_EFFECT_MAX_CHANNELS] = {}, m_x2[AUDIO_EFFECT_MAX_CHANNELS] = {};
    float m_y1[AUDIO_EFFECT_MAX_CHANNELS] = {}, m_y2[AUDIO_EFFECT_MAX_CHANNELS] = {};
};

class HPF2Effect final : public BiquadEffect {
public:
    explicit HPF2Effect(const float* values) : BiquadEffect(Pass::High, values) { }
};

class LPF2Effect final : public BiquadEffect {
public:
    explicit LPF2Effect(const float* values) : BiquadEffect(Pass::Low, values) { }
};

// The cutoff rule of the filters: 10 Hz up to 20000 Hz or half the output rate, whichever is lower.
float Biquad_LimitCutoff(float value);

// A Freeverb network per channel: eight damped combs in parallel, then four all-passes in series.
class Reverb1Effect final : public AudioEffect {
public:
    explicit Reverb1Effect(const float* values);

    struct Comb {
        float damp1 = 0.0f, damp2 = 0.0f, feedback = 0.0f, store = 0.0f;
        std::vector<float> buffer;
        size_t index = 0;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t index = 0;
    };
    const Comb& CombOf(size_t channel, size_t comb) const { return m_combs[channel * 8 + comb]; }

protected:
    void ProcessFrames(float* samples, size_t channels, size_t frames) override;
    void ApplyOwnParam(int index, float value) override;

private:
    float m_room = 0.0f;
    float m_damp = 0.0f;
    LinearRamp m_mix;
    std::vector<Comb> m_combs;
    std::vector<AllPass> m_allPasses;
};

class TremoloEffect final : public AudioEffect {
public:
    explicit TremoloEffect(const float* values);
    const WavetableLFO& Oscillator(size_t channel) const { return m_oscillators[channel]; }

protected:
    void ProcessFrames(float* samples, size_t channels, size_t frames) override;
    void ApplyOwnParam(int index, float value) override;

private:
    OnePoleSmoother m_intensity;
    WavetableLFO m_oscillators[AUDIO_EFFECT_MAX_CHANNELS];
};

// The DSP factory: the effect of a type from its parameter values; none for an unknown type.
std::unique_ptr<AudioEffect> AudioEffect_Create(int type, const float* values);
