// The mixer through the null device: blocks pulled by the test against samples the test computes from
// the resampling and gain rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Sound/AudioEngine_test.h"

namespace {

// At the device's 48000 Hz this is a thirtieth of a second, about 33.3 ms.
constexpr uint32_t BLOCK = 1600;

// The peak of 20000 leaves headroom: at gain 0.5, with the 12000 square at gain 0.3 on top, the
// sum reaches at most 13600, so saturation never hides a mixing error.
std::vector<int16_t> Sine(size_t frames, double period)
{
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i]
            = static_cast<int16_t>(std::lround(20000.0 * std::sin(2.0 * M_PI * static_cast<double>(i) / period)));
    return samples;
}

// Holds each level for half frames, which must not be 0 because it divides the index; a half of 40
// repeats every 80 frames.
std::vector<int16_t> Square(size_t frames, size_t half)
{
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = (i / half) % 2 == 0 ? 12000 : -12000;
    return samples;
}

// Output frame i of a mono 16-bit source played with a fixed-point step, as the resampler reads it.
double Resampled(const std::vector<int16_t>& samples, uint64_t step, uint64_t i)
{
    // The top bits are the source frame and the low 14 the fraction. With step 24576, output frame
    // 1 is at position 24576: frame 1 and t = 8192 / 16384 = 0.5.
    const uint64_t position = i * step;
    const uint64_t frame = position >> 14;
    const double t = static_cast<double>(position & 0x3FFF) / 16384.0;
    if (frame >= samples.size())
        return 0.0;
    // With nothing queued, the last frame has no successor and interpolates towards itself, as
    // Partner does in the resampler, so it does not fade towards zero.
    const double next = frame + 1 < samples.size() ? samples[frame + 1] : samples[frame];
    return (samples[frame] * (1.0 - t) + next * t) / 32768.0;
}

// Converts as the 16-bit output does: saturated at both ends and cut towards zero, not rounded, so
// 0.5 gives 16384 and a scaled 2.9 gives 2.
int16_t To16(double value)
{
    const double scaled = value * 32768.0;
    return static_cast<int16_t>(scaled >= 32767.0 ? 32767.0 : scaled <= -32768.0 ? -32768.0 : std::trunc(scaled));
}

TEST(Mixer, ASineAndASquareAtTheirGainsAndPitchesMixIntoTheDevicesBlocks)
{
    AudioEngineFixture audio;
    // The sine lasts 4000 output frames at pitch 1 and the square 6000 / 1.5 = 4000, so neither
    // ends within the 3200 frames pulled here.
    const std::vector<int16_t> sine = Sine(4000, 96.0);
    const std::vector<int16_t> square = Square(6000, 40);
    const uint32_t first = audio.PlayBuffer(AL_FORMAT_MONO16, sine.data(), 8000, 48000);
    const uint32_t second = audio.PlayBuffer(AL_FORMAT_MONO16, square.data(), 12000, 48000);
    alSourcef(first, AL_GAIN, 0.5f);
    alSourcef(second, AL_GAIN, 0.3f);
    alSourcef(second, AL_PITCH, 1.5f);
    ASSERT_EQ(alGetError(), AL_NO_ERROR);

    // Two blocks are joined and compared as one signal, so a position lost or counted twice
    // between mixing and advancing shows from frame 1600 on.
    std::vector<int16_t> mixed = audio.Pull16(BLOCK);
    const std::vector<int16_t> next = audio.Pull16(BLOCK);
    mixed.insert(mixed.end(), next.begin(), next.end());
    int worst = 0;
    for (uint64_t i = 0; i < 2 * BLOCK; ++i) {
        // The steps are the pitches in 1/16384 frames: 1.0 is 16384 and 1.5 is 24576. Both buffers
        // have the device's rate, so the rates add no factor.
        const int16_t expected = To16(0.5 * Resampled(sine, 16384, i) + 0.3 * Resampled(square, 24576, i));
        for (int channel = 0; channel < 2; ++channel)
            worst = std::max(worst, std::abs(mixed[i * 2 + channel] - expected));
    }
    // The mixer sums in float and the expectation in double, so truncation may land one step
    // apart.
    EXPECT_LE(worst, 1);
    // 3200 output frames at 1.5 source frames each make 4800.
    float offset = 0.0f;
    alGetSourcef(second, AL_SAMPLE_OFFSET, &offset);
    EXPECT_EQ(offset, 4800.0f) << "pitch 1.5 moves 1.5 source frames per output frame";
}

TEST(Mixer, ASourceStartedDuringTheLastBlockBeginsAtTheMatchingFrame)
{
    AudioEngineFixture audio;
    // Times are in microseconds. The clock has to be set before the pull, since the block's end
    // time is what the new source's start is measured against.
    AudioEngineFixture::SetNow(100000);
    audio.Pull16(BLOCK);  // the last block ends at 100 ms
    g_AudioLastTickTime = 110000;
    // A constant level makes the first non-zero output frame the exact start of the source.
    const std::vector<int16_t> dc(BLOCK, 16384);
    audio.PlayBuffer(AL_FORMAT_MONO16, dc.data(), BLOCK * 2, 48000);
    const std::vector<int16_t> block = audio.Pull16(BLOCK);
    // The output is interleaved stereo, so frame n is at index 2n. Frame 479 is the last silent
    // one: 10000 microseconds x 48000 / 1000000 = 480 frames of delay.
    EXPECT_EQ(block[479 * 2], 0);
    EXPECT_EQ(block[480 * 2], 16384) << "10 ms at 48000 Hz is 480 frames";
    EXPECT_EQ(block[(BLOCK - 1) * 2 + 1], 16384);
}

TEST(Mixer, AOneShotSourceEndsInsideABlockAndStops)
{
    AudioEngineFixture audio;
    // 1000 frames are 2000 bytes, which at pitch 1 end 600 frames before the block does.
    const std::vector<int16_t> dc(1000, 8192);
    const uint32_t source = audio.PlayBuffer(AL_FORMAT_MONO16, dc.data(), 2000, 48000);
    const std::vector<int16_t> block = audio.Pull16(BLOCK);
    EXPECT_EQ(block[998 * 2], 8192);
    EXPECT_EQ(block[1000 * 2], 0);
    int32_t state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, static_cast<int32_t>(AL_STOPPED));
    // The starting value of -1 cannot pass for an answer: the query has to write the 0 that a
    // stopped source reports.
    float position = -1.0f;
    alGetSourcef(source, AL_SAMPLE_OFFSET, &position);
    EXPECT_EQ(position, 0.0f);
}

// A one-shot mono buffer whose frame i holds i + 1, played to its end block after block: at a whole
// step each source frame it lands on reaches the output once, in order, the last one too; at half
// speed each frame is followed by its mean with the next (the last by itself).
TEST(Mixer, EveryFrameOfAOneShotBufferReachesTheOutputOnce)
{
    // The lengths sit around the block's edge: at pitch 1, BLOCK - 1 ends just inside the first
    // block, BLOCK exactly on its end and BLOCK + 1 one frame into the second. The shortest ones
    // leave the resampler almost no frames with a plain successor.
    for (const uint32_t length : {1u, 2u, 3u, BLOCK - 1, BLOCK, BLOCK + 1, 2 * BLOCK}) {
        for (const float pitch : {0.5f, 1.0f, 2.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << length << " frames at pitch " << pitch);
            // A new engine for each case keeps positions, gains and sources of the last case out
            // of this one.
            AudioEngineFixture audio;
            std::vector<int16_t> frames(length);
            for (uint32_t i = 0; i < length; ++i)
                frames[i] = static_cast<int16_t>(i + 1);
            const uint32_t source
                = audio.PlayBuffer(AL_FORMAT_MONO16, frames.data(), static_cast<int32_t>(length * 2), 48000);
            alSourcef(source, AL_PITCH, pitch);
            std::vector<int16_t> heard;
            int32_t state = AL_PLAYING;
            // The longest case, 3200 frames at half speed, needs 6400 output frames or 4 blocks.
            // The limit of 8 turns a source that never stops into a failed assertion, not an
            // endless loop.
            for (int block = 0; block < 8 && state == AL_PLAYING; ++block) {
                const std::vector<int16_t> mixed = audio.Pull16(BLOCK);
                for (uint32_t i = 0; i < BLOCK; ++i)
                    heard.push_back(mixed[i * 2]);
                alGetSourcei(source, AL_SOURCE_STATE, &state);
            }
            ASSERT_EQ(state, static_cast<int32_t>(AL_STOPPED));
            std::vector<int16_t> expected;
            if (pitch < 1.0f) {
                // Three frames give 1, 1, 2, 2, 3, 3: the means 1.5 and 2.5 are cut to 1 and 2,
                // and the last frame is averaged with itself.
                for (uint32_t i = 0; i < length; ++i) {
                    expected.push_back(frames[i]);
                    // Values this small lose their half in the output's truncation.
                    expected.push_back(static_cast<int16_t>((frames[i] + frames[std::min(i + 1, length - 1)]) / 2));
                }
            } else {
                // Three frames at pitch 2 land on frames 0 and 2 and give 1, 3; two frames at
                // pitch 3 give only the first.
                for (uint32_t i = 0; i < length; i += static_cast<uint32_t>(pitch))
                    expected.push_back(frames[i]);
            }
            // This has to stop the test when too little was heard, because the iterators below
            // would otherwise run past the end.
            ASSERT_GE(heard.size(), expected.size());
            EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + static_cast<long>(expected.size())), expected);
            // No source frame holds 0, so a zero in the tail can only be silence, and a repeated
            // last frame would lower the count.
            EXPECT_EQ(std::count(heard.begin() + static_cast<long>(expected.size()), heard.end(), 0),
                static_cast<long>(heard.size() - expected.size()))
                << "silence after the end";
        }
    }
}

TEST(Mixer, ALoopingBufferInterpolatesAcrossItsLoopPoint)
{
    AudioEngineFixture audio(AL_FORMAT_MONO_FLOAT32);
    // Four frames, looped as a whole: frame 3 is followed by frame 0, not by itself.
    const float ramp[4] = {0.0f, 0.25f, 0.5f, 0.75f};
    const uint32_t source = audio.PlayBuffer(AL_FORMAT_MONO_FLOAT32, ramp, sizeof(ramp), 48000);
    alSourcei(source, AL_LOOPING, 1);
    alSourcef(source, AL_PITCH, 0.5f);
    const std::vector<float> block = audio.PullFloat(BLOCK);
    // The eighth value is the one at the loop point: halfway from 0.75 to 0.0 is 0.375. Without
    // the wrap it would stay at 0.75.
    const float expected[] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.375f, 0.0f, 0.125f};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_FLOAT_EQ(block[i], expected[i]) << i;
    // At half speed the block covers 800 source frames, or 200 passes through the loop, and the
    // source must still be playing.
    int32_t state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, static_cast<int32_t>(AL_PLAYING));
}

TEST(Mixer, OutputSaturatesAndBadSamplesAreSilent)
{
    AudioEngineFixture audio;
    // ReadSample clamps the first two to 1 and -1 and turns the last two, which are not finite,
    // into 0.
    const float loud[4] = {1.5f, -1.5f, NAN, INFINITY};
    const uint32_t source = audio.PlayBuffer(AL_FORMAT_MONO_FLOAT32, loud, sizeof(loud), 48000);
    alSourcef(source, AL_MAX_GAIN, 1.0f);
    const std::vector<int16_t> block = audio.Pull16(BLOCK);
    // Full scale is not symmetric in 16 bits: 1.0 x 32768 is one too many and saturates to 32767,
    // while -1.0 gives -32768 exactly.
    EXPECT_EQ(block[0], 32767);
    EXPECT_EQ(block[2], -32768);
    EXPECT_EQ(block[4], 0);
    EXPECT_EQ(block[6], 0);
}

// A float device gets the mix as it is: damaged float data must not reach it, nor the bus effects, at
// a loudness no sound has.
TEST(Mixer, FloatSamplesBeyondFullScaleAreHeldAtIt)
{
    AudioEngineFixture audio(AL_FORMAT_STEREO_FLOAT32);
    const float loud[4] = {1e30f, -3e38f, 0.5f, 1e30f};
    const uint32_t source = audio.PlayBuffer(AL_FORMAT_MONO_FLOAT32, loud, sizeof(loud), 48000);
    alSourcef(source, AL_MAX_GAIN, 1.0f);
    const std::vector<float> block = audio.PullFloat(BLOCK);
    // A NaN fails this comparison too. The assertion ends the test at the first bad sample, so one
    // fault does not print thousands of lines.
    for (const float sample : block)
        ASSERT_LE(std::fabs(sample), 1.0f);
    // The clamp keeps the sign: 1e30 comes out positive and, in the next frame, -3e38 negative.
    EXPECT_GT(block[0], 0.0f);
    EXPECT_LT(block[2], 0.0f);
}

TEST(Mixer, AFormatWithoutAMixingFunctionIsReportedEveryBlockAndSilent)
{
    AudioEngineFixture audio;
    ConsoleRecorder consoles;
    // The 4000 frames outlast both blocks, so the source is still playing, and still reported, in
    // the second.
    const std::vector<double> samples(4000, 0.5);
    audio.PlayBuffer(AL_FORMAT_MONO_DOUBLE_EXT, samples.data(), 4000 * 8, 48000);
    // Samples of 8 bytes are beyond the 4 that Mixer_FindMixFunction accepts, so it returns no
    // function and the source adds nothing to the block.
    EXPECT_EQ(audio.Pull16(BLOCK)[0], 0);
    audio.Pull16(BLOCK);
    EXPECT_EQ(
        consoles.Debug(), (std::vector<std::string>(2, "no mixing function for 1 source channels 8 source bytes\n")));
}

TEST(Mixer, AMaskedOutSourceIsSilentButKeepsTime)
{
    AudioEngineFixture audio;
    const std::vector<int16_t> dc(4000, 8192);
    const uint32_t source = audio.PlayBuffer(AL_FORMAT_MONO16, dc.data(), 8000, 48000);
    // Set before the first pull, so the source is never mixed and its position can come only from
    // the advance.
    alSourceSetListenerMask(source, 2);
    EXPECT_EQ(audio.Pull16(BLOCK)[0], 0);
    float position = 0.0f;
    alGetSourcef(source, AL_SAMPLE_OFFSET, &position);
    EXPECT_EQ(position, static_cast<float>(BLOCK));
}

TEST(Mixer, AQueuedSourcePlaysItsBuffersBackToBackAndCountsThemProcessed)
{
    AudioEngineFixture audio;
    // Opposite signs show the frame at which the second buffer takes over. At pitch 1 the fraction
    // stays 0, so the two levels do not blend at the join.
    const std::vector<int16_t> first(1000, 4096), second(1000, -4096);
    uint32_t buffers[2], source = 0;
    alGenBuffers(2, buffers);
    alBufferData(buffers[0], AL_FORMAT_MONO16, first.data(), 2000, 48000);
    alBufferData(buffers[1], AL_FORMAT_MONO16, second.data(), 2000, 48000);
    alGenSources(1, &source);
    alSourcei(source, AL_NON_POSITIONAL, 1);
    alSourceQueueBuffers(source, 2, buffers);
    alSourcePlay(source);
    const std::vector<int16_t> block = audio.Pull16(BLOCK);
    EXPECT_EQ(block[999 * 2], 4096);
    EXPECT_EQ(block[1000 * 2], -4096);
    int32_t processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // The block ends 600 frames into the second buffer, so only the first has been played through;
    // the next block covers the remaining 400.
    EXPECT_EQ(processed, 1);
    audio.Pull16(BLOCK);
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    EXPECT_EQ(processed, 2);
    // OpenAL lets only processed buffers be unqueued, so taking both without an error confirms the
    // count, and they come back in the order they were queued.
    uint32_t unqueued[2] = {};
    alSourceUnqueueBuffers(source, 2, unqueued);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(unqueued[1], buffers[1]);
}

// A gain change ramps over the next block from the gain the last block ended on.
TEST(Mixer, AGainChangeRampsOverOneBlock)
{
    AudioEngineFixture audio(AL_FORMAT_MONO_FLOAT32);
    // Four blocks of data keep the source playing through the three pulls below.
    const std::vector<float> dc(4 * BLOCK, 1.0f);
    const uint32_t source
        = audio.PlayBuffer(AL_FORMAT_MONO_FLOAT32, dc.data(), static_cast<int32_t>(dc.size() * 4), 48000);
    alSourcef(source, AL_GAIN, 0.2f);
    // The first block has no earlier gain to ramp from: frame 5 is already at the full 0.2.
    EXPECT_FLOAT_EQ(audio.PullFloat(BLOCK)[5], 0.2f);
    alSourcef(source, AL_GAIN, 1.0f);
    const std::vector<float> ramp = audio.PullFloat(BLOCK);
    EXPECT_FLOAT_EQ(ramp[0], 0.2f);
    // Halfway through the ramp, 0.2 + 0.8 x 800 / 1600 = 0.6.
    EXPECT_NEAR(ramp[BLOCK / 2], 0.6f, 1e-5);
    // The ramp ends with its block, so the next one starts on the target gain.
    EXPECT_FLOAT_EQ(audio.PullFloat(BLOCK)[0], 1.0f);
}

TEST(Mixer, StepsFollowPitchAndRates)
{
    ALsource source;
    source.pitch = 2.0f;
    source.pitchFactor = 1.0f;
    ALbuffer buffer;
    buffer.frequency = 24000;
    ALCdevice_null device;
    // Pitch 2 x 24000 / 48000 is one source frame per output frame, or 16384.
    EXPECT_EQ(Mixer_Step(source, buffer, device), 16384u);
    buffer.frequency = 1000000000;
    // 1e30 x 1e9 exceeds the range of a float. The cap must be applied before the conversion to an
    // integer, which is undefined for values that do not fit.
    source.pitch = 1e30f;
    EXPECT_EQ(Mixer_Step(source, buffer, device), 1024u * 16384u) << "a huge product is capped, not overflowed";
}

TEST(Mixer, StereoChannelsSpreadOverTheDeviceSpeakers)
{
    // The weights need one entry for each device speaker, since the loop below indexes them by
    // speaker.
    struct Case {
        int deviceChannels;
        int sourceChannel;
        std::vector<float> weights;
    };
    // A mono device takes half of each source channel, so two full channels sum to no more than
    // one. A speaker count without a layout, such as 3, gets zero gains.
    const Case cases[] = {
        {1, 0, {0.5f}},
        {2, 1, {0, 1}},
        {4, 0, {1, 0, 1, 0}},
        {6, 1, {0, 1, 0.5f, 0.5f, 0, 1}},
        {8, 0, {1, 0, 0.707f, 0, 0.5f, 0, 1, 0}},
        {3, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < c.deviceChannels; ++k)
            EXPECT_EQ(Mixer_ChannelGain(2, c.deviceChannels, c.sourceChannel, k), c.weights[static_cast<size_t>(k)])
                << c.deviceChannels << " speakers, speaker " << k;
    }
    // A mono source reaches even the last of six speakers at full gain.
    EXPECT_EQ(Mixer_ChannelGain(1, 6, 0, 5), 1.0f);
}

}  // namespace
