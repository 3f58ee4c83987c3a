// SDL's audio output as the tests' audio driver (SDL_AUDIODRIVER=dummy) offers it: it opens in the wanted sample
// type, starts, stops and closes. The test picks the driver itself, so it needs no sound device and no
// setting from outside.

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>

#include "platform/audio.h"

namespace {

TEST(SystemAudio, TheOutputOpensInTheWantedSampleTypeAndCloses)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio system started before the test could pick its driver";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto output = platform::MakeSystemAudioOutput();
    platform::AudioStreamFormat got;
    std::atomic<int> pulls{0};
    auto pull = [](void* owner, void*, int) { static_cast<std::atomic<int>*>(owner)->fetch_add(1); };
    ASSERT_TRUE(output->Open({48000, 2, platform::AudioSampleType::Float32}, &got, pull, &pulls));
    EXPECT_GT(got.sampleRate, 0);
    EXPECT_GT(got.channels, 0);
    EXPECT_EQ(got.type, platform::AudioSampleType::Float32);
    output->Start();
    EXPECT_FALSE(output->IsLost());
    output->Stop();
    output->Close();
    platform::SystemAudioCaptureNames();  // the dummy driver may list none
    // Left as the test found it, so that a later test (or this one run again) picks its driver too.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
