// Opening the output: the real device over a stand-in stream, the fall-back to the null device when
// it fails or goes away, the speaker tables and the ALC queries.

#include <gtest/gtest.h>

#include <cmath>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Sound/AudioEngine_test.h"
#include "Files/Sound/WZOpenAL/StandInOutput_test.h"

namespace {

class OutputDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandInOutput::Reset();
        ALC_SetOutputFactory(&StandInOutput::Make);
    }
    void TearDown() override
    {
        // Shutting down allows ALC_Init to succeed in the next test, as the initialised flag
        // outlives the fixture.
        ALC_Shutdown();
        ALC_SetOutputFactory(nullptr);
    }
};

TEST_F(OutputDeviceTest, TheRealDeviceTakesTheStreamsRateAndLayout)
{
    StandInOutput::s_channels = 6;
    ASSERT_TRUE(ALC_Init(nullptr, nullptr));
    EXPECT_FALSE(ALC_Init(nullptr, nullptr)) << "once";
    const ALCdevice_struct* device = alcGetCurrentContext()->device;
    EXPECT_EQ(device->format, AL_FORMAT_51CHN32);
    EXPECT_EQ(Audio_GetOutputSampleRate(), 44100);
    EXPECT_EQ(Audio_GetOutputChannels(), 6);
    // The 5.1 row has a channel order of its own, so this is that order and not the left-to-right
    // one used for panning.
    EXPECT_EQ(std::vector<int>(device->speakerMap, device->speakerMap + 6), (std::vector<int>{0, 1, 2, 3, 6, 7}));
    EXPECT_STREQ(alcGetString(alcGetCurrentContext()->device, ALC_DEVICE_SPECIFIER), "WZOpenAL Device");
}

TEST_F(OutputDeviceTest, AFailedOpenFallsBackToTheNullDevice)
{
    StandInOutput::s_fail = true;
    ConsoleRecorder consoles;
    ASSERT_TRUE(ALC_Init(nullptr, nullptr));
    EXPECT_NE(dynamic_cast<ALCdevice_null*>(alcGetCurrentContext()->device), nullptr);
    EXPECT_EQ(consoles.Output(),
        std::vector<std::string>{"Could not initialize audio output device.  Falling back to use dummy output.\n"});
    EXPECT_EQ(Audio_GetOutputSampleRate(), 48000);
}

TEST_F(OutputDeviceTest, ALostDeviceIsReplacedByTheNullDeviceAndSourcesKeepPlaying)
{
    ASSERT_TRUE(ALC_Init(nullptr, nullptr));
    EXPECT_FALSE(ALC_RecoverLostDevice());
    uint32_t source = 0;
    // Made before the loss, so finding it at the end shows that the context survived the swap.
    alGenSources(1, &source);
    StandInOutput::s_lost = true;
    ConsoleRecorder consoles;
    EXPECT_TRUE(ALC_RecoverLostDevice());
    EXPECT_NE(dynamic_cast<ALCdevice_null*>(alcGetCurrentContext()->device), nullptr);
    EXPECT_EQ(consoles.Output().size(), 1u);
    EXPECT_NE(alcGetCurrentContext()->FindSource(source), nullptr);
}

TEST_F(OutputDeviceTest, QueriesAnswerOnlyWhatTheyKnow)
{
    ALCdevice_null device;
    ConsoleRecorder consoles;
    int out = 5;
    alcGetIntegerv(&device, ALC_CAPTURE_SAMPLES, 1, &out);
    EXPECT_EQ(out, 0);
    alcGetIntegerv(&device, 0x1234, 1, &out);
    // Still 0 from the query before, as an unsupported parameter writes nothing.
    EXPECT_EQ(out, 0);
    EXPECT_EQ(alcGetString(&device, ALC_CAPTURE_DEVICE_SPECIFIER), nullptr);
    EXPECT_EQ(consoles.Debug(),
        (std::vector<std::string>{"WZOpenAl alcGetIntegerv currently does not support parameter 4660\n",
            "WZOpenAl alcGetString currently does not support getting the name of a device\n"}));
}

TEST(Speakers, TheStereoTableAndALayoutOverride)
{
    ALCdevice_null device;
    ALCdevice_SetupSpeakers(&device);
    // Position 0 is straight ahead, halfway between -90 and 90 degrees, so the blend angle is a
    // quarter of pi and both speakers get about 0.707.
    EXPECT_NEAR(device.panning[0][0], std::cos(M_PI / 4), 1e-6);
    EXPECT_NEAR(device.panning[0][1], std::sin(M_PI / 4), 1e-6);
    EXPECT_NEAR(device.panning[128][1], 1.0f, 1e-6) << "right";
    float angles[2] = {static_cast<float>(-M_PI / 2), static_cast<float>(M_PI / 2)};
    int map[2] = {0, 1};
    ConsoleRecorder consoles;
    // Blanks around a name and empty entries are skipped. "bc" is a known name but has no place in
    // the stereo map, so its 200 is ignored before the range check and prints nothing.
    ALCdevice_ApplySpeakerLayout("layout", "fl=-60, fr = 60,,  xx=3, bc=200", angles, map, 2);
    EXPECT_NEAR(angles[0], -60 * 3.1415927f / 180, 1e-6);
    EXPECT_NEAR(angles[1], 60 * 3.1415927f / 180, 1e-6);
    EXPECT_EQ(consoles.Debug(), std::vector<std::string>{"Unknown speaker for layout: \"xx\"\n"});
}

TEST(NullDevice, MixesEveryDueBlockAndCatchesUp)
{
    AudioEngineFixture audio;
    EXPECT_EQ(audio.device.RunDue(0), 0);
    // At 48000 Hz, 33334 microseconds make 1600 whole frames, one block; 33333 would make 1599 and
    // none.
    EXPECT_EQ(audio.device.RunDue(33334), 1);
    // The start moved on by 33333, so 100003 microseconds remain, or 4800 frames: three blocks.
    EXPECT_EQ(audio.device.RunDue(33334 * 4), 3) << "a late thread mixes the missed blocks in a row";
}

}  // namespace
