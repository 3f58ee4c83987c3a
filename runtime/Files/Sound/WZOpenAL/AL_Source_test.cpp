// The source layer's records: defaults, refused values, buffers, loop points and queues.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Files/Sound/AudioEngine_test.h"

namespace {

// The id starts at 0, so that is what comes back when no context is current and nothing is
// generated.
uint32_t NewSource()
{
    uint32_t source = 0;
    alGenSources(1, &source);
    return source;
}

// Size is in bytes. The id is returned even if alBufferData refuses the data, and the error is
// left pending for the caller to read or discard.
uint32_t NewBuffer(int32_t format, const void* data, int32_t size, int32_t rate = 44100)
{
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, data, size, rate);
    return buffer;
}

TEST(SourceLayer, ANewSourceHasTheDefaults)
{
    AudioEngineFixture audio;
    const uint32_t source = NewSource();
    struct FloatDefault {
        int32_t param;
        float value;
    };
    const FloatDefault floats[]
        = {{AL_GAIN, 1}, {AL_PITCH, 1}, {AL_REFERENCE_DISTANCE, 1}, {AL_MAX_DISTANCE, 3.4028235e38f},
            {AL_ROLLOFF_FACTOR, 1}, {AL_CONE_INNER_ANGLE, 360}, {AL_CONE_OUTER_ANGLE, 360}, {AL_CONE_OUTER_GAIN, 0}};
    for (const FloatDefault& row : floats) {
        // None of the expected defaults is -1, so a query that fails to write its result shows up
        // as a mismatch.
        float value = -1;
        alGetSourcef(source, row.param, &value);
        EXPECT_EQ(value, row.value) << std::hex << row.param;
    }
    int32_t value = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &value);
    EXPECT_EQ(value, static_cast<int32_t>(AL_INITIAL));
    alGetSourcei(source, AL_DISTANCE_MODEL, &value);
    EXPECT_EQ(value, AL_INVERSE_DISTANCE_CLAMPED);
    alGetSourcei(source, AL_BUFFER, &value);
    EXPECT_EQ(value, 0);
    alGetSourcei(source, AL_SOURCE_TYPE, &value);
    EXPECT_EQ(value, AL_UNDETERMINED);
    alGetSourcei(source, AL_MAX_DISTANCE, &value);
    EXPECT_EQ(value, INT32_MAX) << "the largest float saturates";
    // One check at the end is enough for the whole run of queries, because an error stays recorded
    // until it is read.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(SourceLayer, OutOfRangeValuesAreRefusedAndThePitchHasAFloor)
{
    AudioEngineFixture audio;
    const uint32_t source = NewSource();
    struct Case {
        int32_t param;
        float value;
        uint32_t error;
        float stored;
    };
    // The rows run in order on one source, and stored is what remains after each. The refused
    // pitches of -1 and NaN therefore show the 0.001 left by the first row, and the refused gain
    // shows the 4 before it, while the refused maximum gain and cone angle show their defaults.
    const Case cases[] = {
        {AL_PITCH, 0.0f, AL_NO_ERROR, 0.001f},
        {AL_PITCH, -1.0f, AL_INVALID_VALUE, 0.001f},
        {AL_PITCH, NAN, AL_INVALID_VALUE, 0.001f},
        {AL_GAIN, 4.0f, AL_NO_ERROR, 4.0f},
        {AL_GAIN, NAN, AL_INVALID_VALUE, 4.0f},
        {AL_MAX_GAIN, 1.5f, AL_INVALID_VALUE, 1.0f},
        {AL_CONE_INNER_ANGLE, 361.0f, AL_INVALID_VALUE, 360.0f},
        {AL_DOPPLER_FACTOR, 0.5f, AL_NO_ERROR, 0.5f},
    };
    for (const Case& c : cases) {
        alSourcef(source, c.param, c.value);
        // Read before the query below, so the error can only come from the setter.
        EXPECT_EQ(alGetError(), c.error) << std::hex << c.param << " " << c.value;
        float stored = 0;
        alGetSourcef(source, c.param, &stored);
        EXPECT_EQ(stored, c.stored) << std::hex << c.param;
    }
    alSourcef(source, 0x1234, 1.0f);
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
    int32_t out = 0;
    alGetSourcei(source, AL_GAIN, &out);
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM) << "gains are not integers";
}

TEST(SourceLayer, UnknownIdsAreIgnoredBySettersAndNamedByQueries)
{
    AudioEngineFixture audio;
    // Neither call may record an error; the single check after both covers the two.
    alSourcef(99, AL_GAIN, 2.0f);
    alSourcePlay(99);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    float value = 0;
    alGetSourcef(99, AL_GAIN, &value);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    // The source is real here, so the null pointer is the only thing left to refuse.
    alGetSourcef(NewSource(), AL_GAIN, nullptr);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
}

TEST(SourceLayer, BufferDataChecksItsFormatSizeAndRate)
{
    AudioEngineFixture audio;
    const uint8_t bytes[8] = {};
    struct Case {
        int32_t format;
        int32_t size;
        int32_t rate;
        uint32_t error;
    };
    // A STEREO16 frame takes 2 channels of 2 bytes, so 6 bytes is one and a half frames and is
    // refused. The last row shows that a very high rate is accepted as long as it is positive.
    const Case cases[] = {
        {AL_FORMAT_STEREO16, 6, 44100, AL_INVALID_VALUE},
        {AL_FORMAT_QUAD16, 8, 44100, AL_INVALID_ENUM},
        {AL_FORMAT_STEREO16, 0, 44100, AL_INVALID_VALUE},
        {AL_FORMAT_STEREO16, -8, 44100, AL_INVALID_VALUE},
        {AL_FORMAT_MONO8, 8, 0, AL_INVALID_VALUE},
        {AL_FORMAT_STEREO16, 8, 1000000000, AL_NO_ERROR},
    };
    for (const Case& c : cases) {
        NewBuffer(c.format, bytes, c.size, c.rate);
        EXPECT_EQ(alGetError(), c.error) << std::hex << c.format << " " << std::dec << c.size << " " << c.rate;
    }
    const uint32_t buffer = NewBuffer(AL_FORMAT_STEREO16, bytes, 8);
    int32_t bits = 0, size = 0;
    alGetBufferi(buffer, AL_BITS, &bits);
    alGetBufferi(buffer, AL_SIZE, &size);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(size, 8);
    // 8 bytes at 4 bytes a frame make 2 frames, and new data sets the loop end to the full length.
    EXPECT_EQ(alcGetCurrentContext()->FindBuffer(buffer)->frameCount, 2u);
    EXPECT_EQ(alcGetCurrentContext()->FindBuffer(buffer)->loopEnd, 2u);
    alGetBufferi(0, AL_BITS, &bits);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    EXPECT_FALSE(alIsBuffer(0));
    EXPECT_TRUE(alIsBuffer(buffer));
}

TEST(SourceLayer, LoopPointsStayInsideTheBuffer)
{
    AudioEngineFixture audio;
    const std::vector<int16_t> samples(1000);
    // 1000 mono frames at 1000 Hz last one second, so each millisecond below is one frame.
    const uint32_t buffer = NewBuffer(AL_FORMAT_MONO16, samples.data(), 2000, 1000);
    const uint32_t source = NewSource();
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    // A reference to the live record, so each check sees the effect of the call just before it.
    const ALbuffer& record = *alcGetCurrentContext()->FindBuffer(buffer);
    alSourced(source, AL_LOOP_END_OFFSET, 0.5);
    EXPECT_EQ(record.loopEnd, 500u);
    // Asks for frame 700 while the loop ends at 500, so the start settles on 499.
    alSourced(source, AL_LOOP_START_OFFSET, 0.7);
    EXPECT_EQ(record.loopStart, 499u) << "at or past the end: one before it";
    alSourced(source, AL_LOOP_END_OFFSET, 0.0);
    EXPECT_EQ(record.loopEnd, 1000u) << "0 restores the whole length";
    // The product is 1e15 frames, too large for uint32_t; it has to be limited before the cast and
    // then cut to 1000.
    alSourced(source, AL_LOOP_END_OFFSET, 1e12);
    EXPECT_EQ(record.loopEnd, 1000u);
    // A negative time becomes frame 0 instead of wrapping to a huge unsigned number.
    alSourced(source, AL_LOOP_START_OFFSET, -3.0);
    EXPECT_EQ(record.loopStart, 0u);
}

TEST(SourceLayer, AnOffsetPastTheEndStopsAtTheEnd)
{
    AudioEngineFixture audio;
    const std::vector<int16_t> samples(1000);
    const uint32_t filled = NewBuffer(AL_FORMAT_MONO16, samples.data(), 2000, 1000);
    // Rate 0 is refused, which leaves a buffer with a valid id but no frames and no rate.
    const uint32_t empty = NewBuffer(AL_FORMAT_MONO16, samples.data(), 2000, 0);
    struct Case {
        uint32_t buffer;
        int32_t param;
        float offset;
        uint32_t position;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // At 1000 Hz, infinity times the rate is still infinite and stops at 1000. For the empty
    // buffer, infinity times 0 is NaN, which must end at its length, 0.
    const Case cases[] = {
        {filled, AL_SEC_OFFSET, 0.25f, 250},
        {filled, AL_SAMPLE_OFFSET, 999.9f, 999},
        {filled, AL_SAMPLE_OFFSET, 5000.0f, 1000},
        {filled, AL_SEC_OFFSET, 1e30f, 1000},
        {filled, AL_SEC_OFFSET, infinity, 1000},
        {empty, AL_SEC_OFFSET, infinity, 0},
    };
    for (const Case& c : cases) {
        const uint32_t source = NewSource();
        alSourcei(source, AL_BUFFER, static_cast<int32_t>(c.buffer));
        // Discards the error left by the refused buffer above, so the next check sees only what
        // alSourcef records.
        alGetError();
        alSourcef(source, c.param, c.offset);
        EXPECT_EQ(alGetError(), AL_NO_ERROR) << c.offset;
        // Read from the record because the source has not played, and alGetSourcef would answer 0
        // in that state.
        EXPECT_EQ(alcGetCurrentContext()->FindSource(source)->playPosition, c.position) << c.offset;
    }
}

TEST(SourceLayer, QueuesPlayAndStopKeepTheirCounts)
{
    AudioEngineFixture audio;
    const int16_t samples[4] = {};
    // 8 bytes of 16-bit mono are 4 frames, so the offset of 3 used below lies inside the buffer.
    const uint32_t buffers[2] = {NewBuffer(AL_FORMAT_MONO16, samples, 8), NewBuffer(AL_FORMAT_MONO16, samples, 8)};
    const uint32_t source = NewSource();
    alSourceQueueBuffers(source, 2, buffers);
    int32_t value = 0;
    alGetSourcei(source, AL_BUFFER, &value);
    EXPECT_EQ(value, 1) << "the head became current";
    uint32_t out[2] = {};
    alSourceUnqueueBuffers(source, 2, out);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE) << "nothing processed yet";
    // The source has to be playing before the offset can be read back through the query.
    alSourcePlay(source);
    alSourcef(source, AL_SAMPLE_OFFSET, 3.0f);
    alSourcePlay(source);
    float position = 0;
    alGetSourcef(source, AL_SAMPLE_OFFSET, &position);
    EXPECT_EQ(position, 3.0f) << "playing again does not rewind";
    // Stopping marks both buffers as processed, so the unqueue refused earlier now succeeds.
    alSourceStop(source);
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &value);
    EXPECT_EQ(value, 2);
    alSourceUnqueueBuffers(source, 2, out);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(out[0], buffers[0]);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &value);
    EXPECT_EQ(value, 0);
    // Allowed because the source is stopped and the unqueue left it without a current buffer.
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffers[0]));
    alSourcePlay(source);
    alSourcei(source, AL_BUFFER, 0);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE) << "a playing source keeps its buffer";
}

TEST(SourceLayer, DeletedSourcesComeBackWithTheirIdsAndABufferInUseIsDetached)
{
    AudioEngineFixture audio;
    const uint32_t first = NewSource();
    const uint32_t second = NewSource();
    alSourcef(first, AL_GAIN, 0.25f);
    alDeleteSources(1, &first);
    // The freed record is the only one waiting, so it is handed out again under the same id, with
    // its gain of 0.25 intact.
    EXPECT_EQ(NewSource(), first);
    float gain = 0;
    alGetSourcef(first, AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.25f);
    const int16_t samples[2] = {};
    const uint32_t buffer = NewBuffer(AL_FORMAT_MONO16, samples, 4);
    alSourcei(second, AL_BUFFER, static_cast<int32_t>(buffer));
    alDeleteBuffers(1, &buffer);
    // Starts at 1 so that a query which writes nothing cannot pass for a detached buffer.
    int32_t attached = 1;
    alGetSourcei(second, AL_BUFFER, &attached);
    EXPECT_EQ(attached, 0);
}

TEST(SourceLayer, TheListenerTakesItsVectorsAndRefusesANegativeGain)
{
    AudioEngineFixture audio;
    const float orientation[6] = {0, 0, 1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
    EXPECT_EQ(audio.context->listenerForward[2], 1.0f);
    alListenerf(AL_GAIN, -1.0f);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    // Orientation needs six floats, so the three-float form has to refuse it.
    alListener3f(AL_ORIENTATION, 0, 0, 0);
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
    alDistanceModel(0xD009);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
}

}  // namespace
