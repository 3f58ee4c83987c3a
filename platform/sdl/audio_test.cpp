// SDL's audio output as the tests' audio driver (SDL_AUDIODRIVER=dummy) offers it: it opens in the wanted sample
// type, starts, stops and closes.

#include <gtest/gtest.h>

#include <atomic>

#include "platform/audio.h"

namespace {

TEST(SystemAudio, TheOutputOpensInTheWantedSampleTypeAndCloses)
{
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
}

}  // namespace
