#pragma once
// The DSP side of an audio effect: a plain object that processes interleaved float blocks in place on
// the device thread, under the audio mixer lock.
//
// Parameters arrive from the game thread through SetParam, which only posts the value (one atomic float
// per parameter and a bit in a mask); the device thread applies what was posted at the start of its next
// block, so every field of the DSP state belongs to the device thread alone. ApplyParam is the effect's
// own rule for a new value, clamped into the parameter's range; construction applies through it too.

#include <atomic>
#include <cstddef>
#include <cstdint>

// The effect types, as audio_effect_create numbers them.
enum AudioEffectType : int {
    AUDIO_EFFECT_BITCRUSHER = 0,
    AUDIO_EFFECT_DELAY = 1,
    AUDIO_EFFECT_GAIN = 2,
    AUDIO_EFFECT_HPF2 = 3,
    AUDIO_EFFECT_LPF2 = 4,
    AUDIO_EFFECT_REVERB1 = 5,
    AUDIO_EFFECT_TREMOLO = 6,
    AUDIO_EFFECT_TYPE_COUNT = 7,
};

constexpr int AUDIO_EFFECT_MAX_PARAMS = 8;
// Bitcrusher, the filters, the reverb and the tremolo keep state for this many channels of a frame.
constexpr size_t AUDIO_EFFECT_MAX_CHANNELS = 8;
constexpr int AUDIO_EFFECT_BYPASS = 0;

class AudioEffect {
public:
    virtual ~AudioEffect() = default;
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // Device thread: takes up the posted parameters, then runs the effect over the block.
    void Process(float* samples, size_t channels, size_t frames);
    // Any thread: posts a new value, taken up at the next block.
    void SetParam(int index, float value);
    // The thread that owns the state: applies a value now. Index 0 is bypass for every effect.
    void ApplyParam(int index, float value);
    bool Bypassed() const { return m_bypass; }

protected:
    AudioEffect() = default;
    virtual void ProcessFrames(float* samples, size_t channels, size_t frames) = 0;
    // Indices 1 and up; indices beyond the effect's table are ignored.
    virtual void ApplyOwnParam(int index, float value) = 0;

private:
    void TakePosted();

    bool m_bypass = false;
    std::atomic<float> m_posted[AUDIO_EFFECT_MAX_PARAMS] = {};
    std::atomic<uint32_t> m_postedMask{0};
};

// ---- Parameter movers, advanced once per frame ----

// Lands on the target after 720 frames in equal steps.
struct LinearRamp {
    static constexpr uint64_t LENGTH = 720;
    float target = 0.0f;
    float current = 0.0f;
    float step = 0.0f;
    uint64_t remaining = 0;

    void Settle(float value) { target = current = value, step = 0.0f, remaining = 0; }
    void Start(float value)
    {
        target = value;
        step = (value - current) / static_cast<float>(LENGTH);
        remaining = LENGTH;
    }
    float Next()
    {
        if (remaining > 0) {
            --remaining;
            current += step;
        } else {
            current = target;
            step = 0.0f;
        }
        return current;
    }
};

// current = (1 - k) x target + k x current, each frame.
struct OnePoleSmoother {
    float target = 0.0f;
    float oneMinusK = 0.0f;
    float k = 0.0f;
    float current = 0.0f;

    OnePoleSmoother(float coefficient, float value)
        : target(value), oneMinusK(1.0f - coefficient), k(coefficient), current(value)
    {
    }
    float Next()
    {
        current = oneMinusK * target + k * current;
        return current;
    }
};

float AudioEffect_Clamp(float value, float low, float high);
