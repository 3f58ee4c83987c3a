/*
 * Fills one table per wave shape, each covering a single period, and reads them through a phase
 * counted in periods. Next returns the value at the present phase and then advances it by
 * frequency / sample rate, so both setters must refresh that increment.
 */
#include "Files/Sound/Effects/WavetableLFO.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Tables = std::array<std::array<float, WAVETABLE_SIZE>, WAVETABLE_SHAPES>;

float Shape(int shape, float x)
{
    switch (shape) {
    case 0:
        return 1.0f - x;
    case 1:
        return x;
    case 2:
        // The quarter-period shift makes the sine start at 0, its lowest point, and reach 1 at x =
        // 0.5.
        return (std::sin(x * 6.2831855f - 1.5707964f) + 1.0f) * 0.5f;
    case 3:
        return x < 0.5f ? 0.0f : 1.0f;
    default:
        return x < 0.5f ? 2.0f * x : 2.0f - 2.0f * x;
    }
}

// Built on first use; a function-local static is built once even with oscillators on several threads.
const Tables& SharedTables()
{
    static const Tables tables = [] {
        Tables built{};
        for (int shape = 0; shape < WAVETABLE_SHAPES; ++shape) {
            for (int j = 0; j < WAVETABLE_SIZE; ++j)
                built[shape][j] = Shape(shape, static_cast<float>(j) * (1.0f / WAVETABLE_SIZE));
        }
        return built;
    }();
    return tables;
}

}  // namespace

float Wavetable_Entry(int shape, int index) { return SharedTables()[shape][index]; }

// Touching the tables here moves the cost of building them out of the first Next call.
WavetableLFO::WavetableLFO() { SharedTables(); }

void WavetableLFO::SetFrequency(float frequency)
{
    m_frequency = std::min(std::max(frequency, 0.0f), 20.0f);
    m_increment = m_frequency / static_cast<float>(m_sampleRate);
}

void WavetableLFO::SetSampleRate(uint64_t rate)
{
    // A rate of 0 would make the division infinite, so it counts as 1.
    m_sampleRate = std::max<uint64_t>(rate, 1);
    m_increment = m_frequency / static_cast<float>(m_sampleRate);
}

void WavetableLFO::SetPhaseOffset(float offset)
{
    offset = std::min(std::max(offset, 0.0f), 1.0f);
    // Only the change of offset is added, which keeps the progress made so far: going from 0.25 to
    // 0.75 adds 0.5.
    m_phase += offset - m_phaseOffset;
    m_phaseOffset = offset;
    while (m_phase >= 1.0f)
        m_phase -= 1.0f;
    // A tiny negative phase plus 1 can round to exactly 1.0f, an end value that Next accepts.
    while (m_phase < 0.0f)
        m_phase += 1.0f;
}

void WavetableLFO::SetShape(int shape) { m_shape = std::min(std::max(shape, 0), WAVETABLE_SHAPES - 1); }

float WavetableLFO::Next()
{
    const auto& table = SharedTables()[m_shape];
    const float p = std::min(std::max(m_phase, 0.0f), 1.0f);
    float whole = 0.0f;
    const float fraction = std::modf(p * WAVETABLE_SIZE, &whole);
    const int n = static_cast<int>(whole);
    const int i0 = n >= WAVETABLE_SIZE ? n - WAVETABLE_SIZE : n;
    // Entry 511 blends towards entry 0, closing the period. A phase of exactly 1 gives n = 512,
    // which reads entries 0 and 1.
    const int i1 = n + 1 >= WAVETABLE_SIZE ? n - (WAVETABLE_SIZE - 1) : n + 1;
    m_phase += m_increment;
    while (m_phase >= 1.0f)
        m_phase -= 1.0f;
    return table[i0] + (table[i1] - table[i0]) * fraction;
}
