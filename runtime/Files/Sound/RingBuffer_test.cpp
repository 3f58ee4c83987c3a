// The capture ring and the capture device over a stand-in capture system.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <thread>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Sound/RingBuffer.h"
#include "Files/Sound/WZOpenAL/ALC_Capture.h"
#include "platform/audio.h"

namespace {

TEST(RingBuffer, HoldsOneByteLessThanItsSizeAndWrapsAround)
{
    RingBuffer ring(64000);
    std::vector<uint8_t> bytes(70000, 1);
    EXPECT_EQ(ring.Write(bytes.data(), 70000), 63999);
    EXPECT_EQ(ring.Write(bytes.data(), 1), 0);
    std::vector<uint8_t> out(70000);
    // Leaves 999 bytes unread and moves the read index to 63000, close to the end of the storage.
    EXPECT_EQ(ring.Read(out.data(), 63000), 63000);
    const uint8_t tail[5] = {1, 2, 3, 4, 5};
    // The write index is 63999, so the first byte fills the last place and the other four go to
    // the start.
    EXPECT_EQ(ring.Write(tail, 5), 5);
    // 999 old bytes and the 5 new ones, copied as 1000 up to the end of the storage and 4 from its
    // start.
    EXPECT_EQ(ring.Read(out.data(), 100000), 1004) << "only what is there";
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 999, out.begin() + 1004), std::vector<uint8_t>(tail, tail + 5));
}

// A writer that waits for room, as a device that is paced would, against a reader that takes odd
// small amounts: every sample arrives once and in order.
TEST(RingBuffer, DeliversEverySampleInOrderToASlowReader)
{
    RingBuffer ring(4000);
    // Below 32767, so every sample has its own value and the counter fits in 16 bits.
    constexpr int16_t TOTAL = 30000;
    std::thread writer([&] {
        for (int16_t next = 0; next < TOTAL;) {
            int16_t packet[160];
            int count = 0;
            for (; count < 160 && next + count < TOTAL; ++count)
                packet[count] = static_cast<int16_t>(next + count);
            // Write would cut a packet that does not fit, so the writer waits for room for all of
            // it: a full packet of 320 bytes needs at most 3679 stored. The reader can only add
            // room between this check and the write.
            if (ring.Available() > 4000 - 1 - count * 2) {
                std::this_thread::yield();
                continue;
            }
            ASSERT_EQ(ring.Write(packet, count * 2), count * 2);
            next = static_cast<int16_t>(next + count);
        }
    });
    std::vector<int16_t> received;
    // An odd size splits samples between reads, so the bytes are gathered first and turned into
    // samples only at the end.
    std::vector<uint8_t> chunk(37);
    std::vector<uint8_t> bytes;
    while (bytes.size() < TOTAL * 2u) {
        const int64_t got = ring.Read(chunk.data(), 37);
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        std::this_thread::yield();
    }
    writer.join();
    received.resize(TOTAL);
    std::memcpy(received.data(), bytes.data(), bytes.size());
    std::vector<int16_t> expected(TOTAL);
    std::iota(expected.begin(), expected.end(), int16_t{0});
    EXPECT_EQ(received, expected);
}

// ---- The capture device over a stand-in ----

struct StandInCapture final : platform::AudioCaptureStream {
    // Opens no hardware: it keeps the format and the callback for the test, and publishes itself
    // in s_current because the stream is created out of the test's reach.
    bool Open(const std::string&, const platform::AudioStreamFormat& format, platform::AudioPacketFunction function,
        void* deviceOwner) override
    {
        opened = format;
        packet = function;
        owner = deviceOwner;
        s_current = this;
        return true;
    }
    void Close() override { s_current = nullptr; }
    // Passes the number of floats as the number of frames, which holds for the single channel used
    // here.
    void Deliver(const std::vector<float>& frames) { packet(owner, frames.data(), static_cast<int>(frames.size())); }

    platform::AudioStreamFormat opened;
    platform::AudioPacketFunction packet = nullptr;
    void* owner = nullptr;
    // Set from Open to Close, so null also tells the test that the stream was closed; it tracks
    // one stream at a time.
    static inline StandInCapture* s_current = nullptr;
};

// The first function lists the device names, the second makes the stream for an opened device.
const CaptureSystem STAND_IN = {
    [] {
        return std::vector<std::string>{"Microphone", "Line in"};
    },
    []() -> std::unique_ptr<platform::AudioCaptureStream> { return std::make_unique<StandInCapture>(); },
};

TEST(CaptureDevice, RecordsSilenceUntilStartedThenTheConvertedSamples)
{
    CaptureDevices_SetSystem(&STAND_IN);
    const char* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    EXPECT_STREQ(list, "Microphone");
    // The list is one block of names, each ended by a zero byte, with an empty name last: 10
    // letters and a zero put the second at 11, and 7 more and a zero put the end at 19.
    EXPECT_STREQ(list + 11, "Line in");
    EXPECT_EQ(list[19], '\0');
    {
        ConsoleRecorder consoles;
        EXPECT_EQ(alcCaptureOpenDevice("Speaker", 16000, AL_FORMAT_MONO16, 32000), nullptr);
        EXPECT_EQ(consoles.Debug(), std::vector<std::string>{"could not find device Speaker\n"});
    }
    ALCdevice_struct* device = alcCaptureOpenDevice("Line in", 16000, AL_FORMAT_MONO16, 32000);
    ASSERT_NE(device, nullptr);
    StandInCapture* stream = StandInCapture::s_current;
    EXPECT_EQ(stream->opened.sampleRate, 16000);
    EXPECT_EQ(stream->opened.channels, 1);
    stream->Deliver(std::vector<float>(480, 0.5f));
    int available = 0;
    alcGetIntegerv(device, ALC_CAPTURE_SAMPLES, 1, &available);
    EXPECT_EQ(available, 480) << "every frame of a packet, silent before the start";
    alcCaptureStart(device);
    stream->Deliver({0.5f, -1.0f, 2.0f, NAN});
    // The filler of 99 shows up wherever a sample was not written.
    std::vector<int16_t> samples(484, 99);
    alcCaptureSamples(device, samples.data(), 484);
    // The last frame from before the start is silent, although the packet held 0.5.
    EXPECT_EQ(samples[479], 0);
    // 0.5 x 32767 = 16383.5 is cut to 16383, 2.0 is held at full scale and NaN becomes 0.
    EXPECT_EQ(
        std::vector<int16_t>(samples.begin() + 480, samples.end()), (std::vector<int16_t>{16383, -32767, 32767, 0}));
    alcCaptureCloseDevice(device);
    EXPECT_EQ(StandInCapture::s_current, nullptr);
    delete device;
    CaptureDevices_SetSystem(nullptr);
}

}  // namespace
