// The audio debug view's rows: the active sources with their buffers, nothing without a context.

#include <gtest/gtest.h>

#include "Files/Sound/AudioDebugView.h"
#include "Files/Sound/AudioEngine_test.h"

namespace {

// No fixture is made here, so there is no current context.
TEST(AudioDebugView, WithoutAContextThereIsNoTable)
{
    EXPECT_FALSE(AudioDebugView_Rows().hasContext);
}

TEST(AudioDebugView, PlayingPausedAndStoppedSourcesHaveRowsAndAQueueShowsItsBoxes)
{
    AudioEngineFixture audio;
    const std::vector<int16_t> samples(1000, 1000);
    // Generated but never played, so it stays in its initial state and must not appear among the
    // rows.
    uint32_t idle = 0;
    alGenSources(1, &idle);
    const uint32_t playing = audio.PlayBuffer(AL_FORMAT_MONO16, samples.data(), 2000, 48000);
    // Relies on the buffer made by the first PlayBuffer having id 1; the paused source's buffer
    // stays unnamed and shows "none".
    alBufferSetName(1, "snd_beep");
    const uint32_t paused = audio.PlayBuffer(AL_FORMAT_MONO16, samples.data(), 2000, 48000);
    alSourcePause(paused);

    uint32_t queued = 0, buffers[3] = {};
    alGenSources(1, &queued);
    alGenBuffers(3, buffers);
    for (uint32_t buffer : buffers)
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), 2000, 48000);
    alSourceQueueBuffers(queued, 3, buffers);
    alSourcei(queued, AL_LOOPING, 1);
    alSourcePlay(queued);
    // Each buffer holds 2000 bytes of 16-bit mono, which is 1000 frames. At equal rates 250 pulled
    // frames move the position to 250, hex fa, a quarter of the buffer.
    audio.Pull16(250);

    const AudioDebugTable table = AudioDebugView_Rows();
    ASSERT_TRUE(table.hasContext);
    ASSERT_EQ(table.rows.size(), 3u) << "the source in its initial state has no row";
    EXPECT_EQ(table.rows[0].columns[0], std::to_string(playing));
    // The name column is padded to ten characters, hence the trailing spaces.
    EXPECT_EQ(table.rows[0].columns[5], "snd_beep  ");
    EXPECT_EQ(table.rows[0].columns[6], "000000fa");
    EXPECT_EQ(table.rows[0].columns[4], "65536");
    EXPECT_EQ(table.rows[1].colour, 0xFF00FFFFu);
    EXPECT_EQ(table.rows[1].columns[5], "none      ");
    const AudioDebugRow& queue = table.rows[2];
    EXPECT_EQ(queue.columns[3], "3");
    ASSERT_EQ(queue.boxes.size(), 3u);
    EXPECT_FLOAT_EQ(queue.boxes[0].marker, 0.25f);
    EXPECT_EQ(queue.boxes[1].marker, -1.0f);
    // A stopped source keeps its row and only changes colour.
    alSourceStop(playing);
    EXPECT_EQ(AudioDebugView_Rows().rows[0].colour, 0xFF0000FFu);
}

}  // namespace
