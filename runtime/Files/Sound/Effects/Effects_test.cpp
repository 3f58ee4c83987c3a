// Each DSP effect on a known block against the formulas computed here.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numeric>
#include <vector>

#include "Files/Sound/Effects/AudioEffectStruct.h"
#include "Files/Sound/Effects/Effects.h"

namespace {

// A block of silence with a single 1 in frame 0 of the chosen channel. It needs at least one frame
// and a channel below the channel count.
std::vector<float> Impulse(size_t frames, size_t channels, size_t channel = 0)
{
    std::vector<float> block(frames * channels, 0.0f);
    block[channel] = 1.0f;
    return block;
}

// A gain given at construction applies in full from the first frame; later changes are smoothed.
TEST(Effects, GainStartsSettledThenSmoothsAndKeepsMovingWhileBypassed)
{
    const float values[] = {0, 0.5f};
    GainEffect gain(values);
    std::vector<float> block(2 * 4, 1.0f);
    gain.Process(block.data(), 2, 4);
    EXPECT_FLOAT_EQ(block[0], 0.5f);
    // The new gain and the bypass are set together, so the 1000 frames that follow must come out
    // untouched while the smoother travels from 0.5 to 1.
    gain.SetParam(1, 1.0f);
    gain.SetParam(0, 1.0f);
    std::vector<float> bypassed(2 * 1000, 1.0f);
    gain.Process(bypassed.data(), 2, 1000);
    EXPECT_EQ(bypassed[0], 1.0f);
    gain.SetParam(0, 0.0f);
    std::vector<float> after(2, 1.0f);
    gain.Process(after.data(), 2, 1);
    // At about 2.6 percent of the remaining distance per frame, 1000 frames leave only rounding
    // error. Had the smoother stood still, this frame would be near 0.5.
    EXPECT_NEAR(after[0], 1.0f, 2e-6) << "the gain settled during the bypass";
    EXPECT_NEAR(1.0f - GainSmoothingK(), 0.025840f, 1e-6);
}

TEST(Effects, BitcrusherHoldsClipsAndQuantises)
{
    // resolution 2: levels 2, positive values land on 0 or 1, others on 0, -0.5 or -1.
    const float values[] = {0, 1.0f, 3.7f, 2, 1.0f};
    BitcrusherEffect crusher(values);
    std::vector<float> block = {0.4f, 0.8f, -0.3f, 2.0f, -0.8f, 0.1f};
    crusher.Process(block.data(), 1, block.size());
    // factor 3 (truncated): frames 0-2 hold 0.4, frames 3-5 hold 2 clipped to 1; each frame requantises.
    const float expected[] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    // The samples 0.8, -0.3, -0.8 and 0.1 leave no trace in the output because the hold skips
    // them.
    for (size_t i = 0; i < block.size(); ++i)
        EXPECT_FLOAT_EQ(block[i], expected[i]) << i;
    // Factor 1 takes a new sample each frame, which leaves the 16-bit quantiser alone. Negative
    // values scale by 32768 and positive ones by 32767, hence the two formulas below.
    const float fine[] = {0, 1.0f, 1, 16, 1.0f};
    BitcrusherEffect every(fine);
    std::vector<float> ramp = {0.1f, -0.7f, 0.33f};
    every.Process(ramp.data(), 1, 3);
    EXPECT_FLOAT_EQ(ramp[1], std::round(32768.0f * -0.7f) / 32768.0f);
    EXPECT_FLOAT_EQ(ramp[2], std::round(32767.0f * 0.33f) / 32767.0f);
}

TEST(Effects, DelayEchoesAfterItsWholeFramesPlusOneScaledByTheFeedback)
{
    const float values[] = {0, 0.001f, 0.5f, 1.0f};  // 48 frames at 48000 Hz, wet only
    DelayEffect delay(values);
    std::vector<float> block = Impulse(200, 2);
    delay.Process(block.data(), 2, 200);
    // 0.001 s is 48.000004 frames in single precision: the echo lies a hair past frame 49.
    for (size_t frame = 0; frame < 190; ++frame) {
        // The echoes are 49 frames apart and each is half the one before, by the feedback of 0.5.
        // Frame 0 expects silence because the mix is fully wet.
        const float expected = frame == 49 ? 1.0f : frame == 98 ? 0.5f : frame == 147 ? 0.25f : 0.0f;
        // The tolerance covers the few millionths that interpolation spreads to a neighbouring
        // frame. The other channel had no input and must stay exactly zero.
        EXPECT_NEAR(block[frame * 2], expected, 1e-5) << frame;
        EXPECT_EQ(block[frame * 2 + 1], 0.0f);
    }
}

TEST(Effects, FiltersUseTheCookbookCoefficientsAndTheCutoffRule)
{
    const float values[] = {0, 500, 1.5f};
    LPF2Effect low(values);
    const float w0 = 500.0f * 6.2831855f / 48000.0f;
    const float cs = static_cast<float>(std::cos(static_cast<double>(w0)));
    // The divisor is twice the Q of 1.5.
    const float alpha = static_cast<float>(std::sin(static_cast<double>(w0))) / 3.0f;
    EXPECT_FLOAT_EQ(low.b0, (1 - cs) * 0.5f / (1 + alpha));
    EXPECT_FLOAT_EQ(low.a2, (1 - alpha) / (1 + alpha));
    // The gain at DC is (b0 + b1 + b2) / (1 + a1 + a2), so equal sums mean that a constant input
    // comes out unchanged.
    EXPECT_NEAR(low.b0 + low.b1 + low.b2, 1 + low.a1 + low.a2, 1e-6) << "DC passes once settled";
    std::vector<float> dc(4000, 1.0f);
    low.Process(dc.data(), 1, dc.size());
    EXPECT_NEAR(dc.back(), 1.0f, 1e-4);
    // A direct-form I step on a known input.
    const float values2[] = {0, 1500, 1.5f};
    HPF2Effect high(values2);
    std::vector<float> input = {1.0f, 0.5f, -0.25f};
    // Copied from the effect, so this part checks only the recursion and its history, not the
    // coefficient formulas.
    const float b0 = high.b0, b1 = high.b1, b2 = high.b2, a1 = high.a1, a2 = high.a2;
    high.Process(input.data(), 1, 3);
    // The history starts at zero, which leaves only the b0 term in the first output.
    const float y0 = b0 * 1.0f;
    const float y1 = b0 * 0.5f + b1 * 1.0f - a1 * y0;
    const float y2 = b0 * -0.25f + b1 * 0.5f + b2 * 1.0f - a1 * y1 - a2 * y0;
    EXPECT_FLOAT_EQ(input[0], y0);
    EXPECT_FLOAT_EQ(input[1], y1);
    EXPECT_FLOAT_EQ(input[2], y2);
    EXPECT_EQ(Biquad_LimitCutoff(30000.0f), 20000.0f);
    EXPECT_EQ(Biquad_LimitCutoff(5.0f), 10.0f);
    // A NaN must end at the lower limit, or it would spread through the coefficients into the
    // filter's history.
    EXPECT_EQ(Biquad_LimitCutoff(NAN), 10.0f);
}

TEST(Effects, ReverbEchoesAfterTheShortestCombAndItsEnergyStaysBounded)
{
    const float values[] = {0, 0.7f, 0.1f, 1.0f};
    Reverb1Effect reverb(values);
    // A room of 0.7 becomes a feedback of 0.896, and a damp of 0.1 becomes 0.04.
    EXPECT_FLOAT_EQ(reverb.CombOf(0, 0).feedback, 0.7f * 0.28f + 0.7f);
    EXPECT_FLOAT_EQ(reverb.CombOf(1, 0).damp1, 0.04f);
    const size_t frames = 48000;
    std::vector<float> block = Impulse(frames, 2);
    // Impulse fills only the first channel; the second gets its own so that both tunings can be
    // timed.
    block[1] = 1.0f;
    reverb.Process(block.data(), 2, frames);
    auto first = [&](size_t channel) {
        for (size_t frame = 0; frame < frames; ++frame) {
            if (block[frame * 2 + channel] != 0.0f)
                return frame;
        }
        return frames;
    };
    // The first sound arrives after the shortest comb's length, since the all-passes let part of
    // the signal through without delay.
    EXPECT_EQ(first(0), 1116u);
    EXPECT_EQ(first(1), 1139u);
    // Each comb's echoes decay by its feedback per round, so the impulse response's energy is finite:
    // below the sum over the eight combs of (0.015 / (1 - feedback^2)) through the unit-gain all-passes.
    double energy = 0.0;
    for (size_t frame = 0; frame < frames; ++frame)
        energy += static_cast<double>(block[frame * 2]) * block[frame * 2];
    const double feedback = 0.7 * 0.28 + 0.7;
    // Eight equal combs adding in step give 8 squared, or 64, times the energy of one. With the
    // extra factor of 4 the bound is about 0.29.
    const double bound = 64.0 * 0.015 * 0.015 / (1.0 - feedback * feedback) * 4.0;
    EXPECT_GT(energy, 0.0);
    EXPECT_LT(energy, bound);
    const float dry[] = {0, 1.0f, 0.0f, 0.0f};
    Reverb1Effect passing(dry);
    std::vector<float> signal = {0.3f, -0.2f, 0.1f, 0.4f};
    passing.Process(signal.data(), 2, 2);
    // Exact equality holds because the blend becomes 1 * input + 0 * wet.
    EXPECT_EQ(signal, (std::vector<float>{0.3f, -0.2f, 0.1f, 0.4f})) << "mix 0 passes the input exactly";
}

TEST(Effects, TremoloSwingsBetweenOneMinusIntensityAndOne)
{
    const float square[] = {0, 5, 1, 0, 3};  // rate 5 at 48000 Hz: 9600 frames a period
    TremoloEffect tremolo(square);
    std::vector<float> block(9600, 1.0f);
    tremolo.Process(block.data(), 1, 9600);
    EXPECT_EQ(block[10], 0.0f) << "silent in the first half";
    // The halves meet at frame 4800. Interpolation blends the table's step only over the 18.75
    // frames before it, so frame 4810 is clear of the edge.
    EXPECT_EQ(block[4810], 1.0f) << "unchanged in the second";
    // The rate of 25 is limited to 20, and shape 4.9 is limited to the range and then cut to 4.
    const float clamped[] = {0, 25, 1, 0, 4.9f};
    TremoloEffect limited(clamped);
    EXPECT_EQ(limited.Oscillator(0).Frequency(), 20.0f);
    EXPECT_EQ(limited.Oscillator(0).Shape(), 4);
    // The sine table starts at its lowest point and peaks halfway, at entry 256 of 512.
    EXPECT_EQ(Wavetable_Entry(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(Wavetable_Entry(2, 256), 1.0f);
    WavetableLFO oscillator;
    oscillator.SetPhaseOffset(0.25f);
    // A new offset replaces the old one: the phase moves by the difference of 0.5 to 0.75. Adding
    // both offsets would wrap it to 0.
    oscillator.SetPhaseOffset(0.75f);
    EXPECT_FLOAT_EQ(oscillator.Phase(), 0.75f);
}

TEST(EffectStructs, ParametersAreClampedByTheirTablesAndReachEveryInstance)
{
    auto gain = AudioEffectStruct_Create(AUDIO_EFFECT_GAIN);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->Param(0), 0.0f);
    EXPECT_EQ(gain->Param(1), 0.5f);
    auto crusher = AudioEffectStruct_Create(AUDIO_EFFECT_BITCRUSHER);
    struct Case {
        int index;
        float value;
        float stored;
    };
    // Covers a fraction cut to a whole number, values beyond either limit, and a NaN, which is
    // stored as the lower limit.
    const Case cases[] = {{2, 3.7f, 3}, {2, 500, 100}, {3, 1, 2}, {0, 5, 1}, {4, NAN, 0}, {1, -1, 0}};
    for (const Case& c : cases) {
        crusher->SetParam(c.index, c.value);
        EXPECT_EQ(crusher->Param(c.index), c.stored) << c.index << " " << c.value;
    }
    auto filter = AudioEffectStruct_Create(AUDIO_EFFECT_LPF2);
    filter->SetParam(1, 30000.0f);
    EXPECT_EQ(filter->Param(1), 20000.0f);
    EXPECT_EQ(AudioEffectStruct_Create(7), nullptr);
    // A params struct's member wins over the row default; others are ignored.
    auto lookup = [](const void*, const char* name) -> std::optional<float> {
        // Answers for one member name only; an empty result keeps the table default, here for the
        // bypass.
        return std::string(name) == "gain" ? std::optional<float>(2.0f) : std::nullopt;
    };
    EXPECT_EQ(AudioEffectStruct_Create(AUDIO_EFFECT_GAIN, lookup, nullptr)->Param(1), 2.0f);
}

}  // namespace
