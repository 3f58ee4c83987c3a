// The 3-D gains: attenuation under each distance model, cones, panning and the Doppler factor, against
// the formulas computed here.

#include <gtest/gtest.h>

#include <cmath>

#include "Files/Sound/AudioEngine_test.h"

namespace {

// A source on the listener's right at a distance (listener-space x = distance, facing the default way).
ALSpeakerGains GainsAt(const AudioEngineFixture& audio, ALsource source, float distance)
{
    // The source is passed by value, so moving it here leaves the caller's copy in place for the
    // next case.
    source.position[0] = distance;
    ALSpeakerGains gains;
    ALsource_CalcParams(source, *audio.context, audio.device, 1.0f, true, &gains);
    return gains;
}

TEST(CalcParams, EachDistanceModelAttenuatesAsItsFormulaSays)
{
    AudioEngineFixture audio;
    const float r = 2.0f, m = 20.0f, f = 1.5f;
    auto clamp = [&](float d) { return std::min(std::max(d, r), m); };
    // The fade shared by both faded models: (10 / 18)^(10 / 20) = 0.745 at distance 10, 1 at or
    // inside r, and 0 at or beyond m.
    auto fade = [&](float d) { return std::pow((m - clamp(d)) / (m - r), clamp(d) / m); };
    struct Case {
        int32_t model;
        float distance;
        double attenuation;
    };
    // These are raw formula results, before the source's gain limits; some lie outside 0 to 1.
    const Case cases[] = {
        {AL_INVERSE_DISTANCE, 10, r / (r + f * (10 - r))},
        {AL_INVERSE_DISTANCE, 1, r / (r + f * (1 - r))},
        {AL_INVERSE_DISTANCE_CLAMPED, 1, 1.0},
        {AL_INVERSE_DISTANCE_CLAMPED, 40, r / (r + f * (m - r))},
        {AL_LINEAR_DISTANCE, 10, 1 - f * (10 - r) / (m - r)},
        {AL_LINEAR_DISTANCE_CLAMPED, 40, 1 - f * (m - r) / (m - r)},
        {AL_EXPONENT_DISTANCE, 10, std::pow(10 / r, -f)},
        {AL_EXPONENT_DISTANCE_CLAMPED, 1, 1.0},
        {AL_INVERSE_DISTANCE_FADED, 10, fade(10) * r / ((clamp(10) - r) * f + r)},
        {AL_INVERSE_DISTANCE_FADED, 20, 0.0},
        {AL_EXPONENT_DISTANCE_FADED, 10, fade(10) * std::pow(clamp(10) / r, -f)},
        {AL_EXPONENT_DISTANCE_FADED, 1, 1.0},
        {AL_NONE, 10, 1.0},
    };
    ALsource source;
    source.referenceDistance = r;
    source.maxDistance = m;
    source.rolloffFactor = f;
    source.maxGain = 1.0f;
    source.nonPositional = true;  // every speaker gets the attenuation itself
    for (const Case& c : cases) {
        source.distanceModel = c.model;
        // Mirrors the source's minGain of 0 and maxGain of 1. The inverse model at distance 1
        // gives 4 and is expected as 1; the clamped linear model at 40 gives -0.5 and is expected
        // as 0.
        const double expected = std::min(std::max(c.attenuation, 0.0), 1.0);
        // The message prints the model in hex, the way AL_Enums.h writes it, so a failing row can
        // be found.
        EXPECT_NEAR(GainsAt(audio, source, c.distance).gains[0], expected, 1e-5)
            << std::hex << c.model << " at " << c.distance;
    }
    // A reference distance of 0 fails the r > 0 test in InverseDistance, which then returns
    // exactly 1, so no tolerance is needed.
    source.referenceDistance = 0.0f;
    source.distanceModel = AL_INVERSE_DISTANCE;
    EXPECT_EQ(GainsAt(audio, source, 50).gains[0], 1.0f) << "reference distance 0";
}

TEST(CalcParams, PanningFollowsTheDirectionOnTheDevicesTable)
{
    AudioEngineFixture audio;
    // Two speakers at 0.707 each carry half the power.
    const float half = 1.0f / std::sqrt(2.0f);
    struct Case {
        float position[3];
        float left, right;
    };
    // In the raised case the level part is 5 / 5.83 = 0.857 and the ambient part 0.143 * 0.707 =
    // 0.101. Together they give 0.857 * 0.707 + 0.101 = 0.707, the same as straight ahead.
    const Case cases[] = {
        {{0, 0, 0}, half, half},   // at the listener: no direction, each speaker E / sqrt(channels)
        {{0, 0, -5}, half, half},  // straight ahead: half-way between the front speakers
        {{5, 0, 0}, 0.0f, 1.0f},   // right
        {{-5, 0, 0}, 1.0f, 0.0f},  // left
        {{0, 3, -5}, half, half},  // the elevation does not pan
    };
    for (const Case& c : cases) {
        // A fresh source has a reference distance of 1, so positions 5 away lie outside it and get
        // no ambient share unless they are raised.
        ALsource source;
        source.distanceModel = AL_NONE;
        std::copy(std::begin(c.position), std::end(c.position), source.position);
        ALSpeakerGains gains;
        ALsource_CalcParams(source, *audio.context, audio.device, 1.0f, true, &gains);
        EXPECT_NEAR(gains.gains[0], c.left, 1e-5) << c.position[0] << "," << c.position[2];
        EXPECT_NEAR(gains.gains[1], c.right, 1e-5) << c.position[0] << "," << c.position[2];
        // Nothing moves, so the Doppler ratio divides a number by itself and is exactly 1.
        EXPECT_EQ(gains.pitchFactor, 1.0f);
    }
    // Ahead, right, behind and left lie a quarter of the 512 entries apart.
    EXPECT_EQ(Pan_LutPosition(1.0f, 0.0f), 0);
    EXPECT_EQ(Pan_LutPosition(0.0f, 1.0f), 128);
    EXPECT_EQ(Pan_LutPosition(-1.0f, 0.0f), 256);
    EXPECT_EQ(Pan_LutPosition(0.0f, -1.0f), 384);
}

// The first two checks share one source, and the Doppler check needs another: a non-positional
// source returns with a pitch factor of 1 before any Doppler step.
TEST(CalcParams, ConesGainsLimitsAndDoppler)
{
    AudioEngineFixture audio;
    ALsource source;
    source.distanceModel = AL_NONE;
    source.nonPositional = true;
    source.position[2] = -5.0f;
    source.direction[2] = -1.0f;  // pointing away from the listener: 180 degrees off its axis
    source.coneInnerAngle = 90.0f;
    source.coneOuterAngle = 270.0f;
    source.coneOuterGain = 0.2f;
    ALSpeakerGains gains;
    ALsource_CalcParams(source, *audio.context, audio.device, 1.0f, true, &gains);
    // 180 degrees is midway between the cone angles 90 and 270, so the gain is midway between 1
    // and 0.2, which is 0.6.
    EXPECT_NEAR(gains.gains[0], 1.0f + (0.2f - 1.0f) * 0.5f, 1e-5);
    // The limit acts after the cone, so the 0.6 from above is lifted to 0.9.
    source.minGain = 0.9f;
    ALsource_CalcParams(source, *audio.context, audio.device, 1.0f, true, &gains);
    EXPECT_NEAR(gains.gains[0], 0.9f, 1e-6);

    ALsource moving;
    moving.position[2] = -100.0f;
    moving.velocity[2] = 34.33f;  // towards the listener at a tenth of the speed of sound
    ALsource_CalcParams(moving, *audio.context, audio.device, 1.0f, true, &gains);
    // The listener is still, so the ratio is 343.3 / 308.97 = 1.111. The distance of 100 affects
    // only the gain, not the pitch.
    EXPECT_NEAR(gains.pitchFactor, 343.3f / (343.3f - 34.33f), 1e-4);
}

}  // namespace
