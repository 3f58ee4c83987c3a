#pragma once
// A low-frequency oscillator that reads one of five shared 512-entry tables (falling saw, rising saw,
// sine, square, triangle; all in [0, 1]) with linear interpolation, so no sample calls a trigonometric
// function. The tables are built once, at the first oscillator's construction.

#include <cstdint>

constexpr int WAVETABLE_SIZE = 512;
constexpr int WAVETABLE_SHAPES = 5;

class WavetableLFO {
public:
    WavetableLFO();
    void SetFrequency(float frequency);
    void SetSampleRate(uint64_t rate);
    void SetPhaseOffset(float offset);
    void SetShape(int shape);
    float Next();

    float Phase() const { return m_phase; }
    float Frequency() const { return m_frequency; }
    int Shape() const { return m_shape; }

private:
    uint64_t m_sampleRate = 48000;
    int32_t m_shape = 0;
    float m_frequency = 1.0f;
    float m_phase = 0.0f;
    float m_increment = 0.0f;
    float m_phaseOffset = 0.0f;
};

// Entry j of a shape's table.
float Wavetable_Entry(int shape, int index);
