// Recording over a stand-in capture system: the device list, starts and stops with their lines, and
// 16 kHz mono buffers handed over once more than a tenth of a second waits.

#include <map>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Sound/AudioSystem_test.h"
#include "Files/Sound/Audio_Recording.h"
#include "Files/Sound/WZOpenAL/ALC_Capture.h"
#include "platform/audio.h"

namespace {

// A capture stream without hardware: opening it stores the callback, and the test then plays the
// part of the capture thread by calling Speak.
struct Microphone final : platform::AudioCaptureStream {
    bool Open(const std::string&, const platform::AudioStreamFormat&, platform::AudioPacketFunction function,
        void* deviceOwner) override
    {
        packet = function;
        owner = deviceOwner;
        // The recording code creates and owns the stream, so this pointer is the test's only way
        // to reach it.
        s_open = this;
        return true;
    }
    void Close() override { s_open = nullptr; }
    // Frames of a constant level, as the system's capture thread would hand them over.
    void Speak(int frames, float level) const
    {
        // One float per frame, handed over on the calling thread, so the samples have arrived when
        // Speak returns.
        const std::vector<float> data(static_cast<size_t>(frames), level);
        packet(owner, data.data(), frames);
    }
    platform::AudioPacketFunction packet = nullptr;
    void* owner = nullptr;
    static inline Microphone* s_open = nullptr;
};

// The order of the names gives the device indices: 0 for the desk microphone, 1 for the headset.
const CaptureSystem MICROPHONES = {
    [] { return std::vector<std::string>{"Desk microphone", "Headset"}; },
    []() -> std::unique_ptr<platform::AudioCaptureStream> { return std::make_unique<Microphone>(); },
};

using RecordingEvent = std::map<std::string, double>;

class AudioRecordingTest : public AudioSystemTest {
protected:
    void SetUp() override
    {
        DS_InitLock();
        Events().clear();
        CaptureDevices_SetSystem(&MICROPHONES);
        Start({});
    }
    void TearDown() override
    {
        Audio_Shutdown();
        CaptureDevices_SetSystem(nullptr);
        // Record reads the buffer named by the event, so waiting requests are processed before the
        // buffers are freed.
        Async_ProcessRequests(Record);
        Buffer_FreeAll();
    }
    static std::vector<RecordingEvent>& Events()
    {
        static std::vector<RecordingEvent> events;
        return events;
    }
    // Holds the samples of the latest event only, as Record replaces the contents each time.
    static std::vector<int16_t>& Samples()
    {
        static std::vector<int16_t> samples;
        return samples;
    }
    static void Record(int subtype)
    {
        const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
        if (subtype != 73 || map == nullptr)
            return;
        RecordingEvent event;
        for (const DsMapNode* node = map->FindFirst(); node; node = map->Next(node))
            event[RValue::GetText(&node->key)] = node->value.val;
        const IBuffer* buffer = Buffer_Get(static_cast<int>(event["buffer_id"]));
        if (buffer != nullptr) {
            const auto* samples = reinterpret_cast<const int16_t*>(buffer->data);
            // usedSize counts bytes and a sample has two, so 3400 bytes give 1700 samples.
            Samples().assign(samples, samples + buffer->usedSize / 2);
        }
        Events().push_back(event);
    }
};

TEST_F(AudioRecordingTest, ARecordingHandsOverItsSamplesOnceATenthOfASecondWaits)
{
    // Starting a recording checks its index against the enumerated list, so the enumeration has to
    // come first.
    ASSERT_EQ(Audio_GetRecorderCount(), 2);
    consoles.Clear();
    const int32_t recording = Audio_StartRecording(1);
    ASSERT_EQ(recording, 0);
    EXPECT_EQ(Audio_StartRecording(1), -1);
    EXPECT_EQ(Audio_StartRecording(2), -1);
    EXPECT_EQ(Audio_StartRecording(3), -1);
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()),
        "audio_start_recording: device 1 already recording\n"
        "audio_start_recording: device 2 not available\n"
        "audio_start_recording: device 3 out of range\n");

    Microphone::s_open->Speak(800, 0.25f);
    Audio_Tick();
    Async_ProcessRequests(Record);
    EXPECT_TRUE(Events().empty()) << "0.05 s waits for more";
    // The 800 samples from before are still waiting; with these 900 there are 1700, or 0.10625 s,
    // and they arrive as a single event.
    Microphone::s_open->Speak(900, 0.25f);
    Audio_Tick();
    Async_ProcessRequests(Record);
    ASSERT_EQ(Events().size(), 1u);
    // This is the recording id from the start, not the device index, which was 1.
    EXPECT_EQ(Events()[0]["channel_index"], 0.0);
    EXPECT_EQ(Events()[0]["data_len"], 3400.0);
    ASSERT_EQ(Samples().size(), 1700u);
    // 0.25 of 32767 is 8191.75, and the expected sample drops the fraction.
    EXPECT_EQ(Samples()[1699], 8191);

    EXPECT_EQ(Audio_StopRecording(recording), 0);
    EXPECT_EQ(Microphone::s_open, nullptr) << "the device is closed";
    consoles.Clear();
    EXPECT_EQ(Audio_StopRecording(recording), -1);
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()), "audio_stop_recording : recorder 0 is not currently recording\n");
    // Device 0 takes slot 0, which the stop emptied. This recording stays open until TearDown
    // shuts the system down.
    EXPECT_EQ(Audio_StartRecording(0), 0) << "the freed id is reused";
}

TEST_F(AudioRecordingTest, TheRecorderInfoNamesTheDeviceAndItsFormat)
{
    // Called for its effect alone: it fills the device list that the information is read from.
    Audio_GetRecorderCount();
    const int32_t map = Audio_GetRecorderInfo(0);
    ASSERT_GE(map, 0);
    consoles.Clear();
    // With two devices, index 2 equals the count and gets a different line from the out-of-range
    // -1.
    EXPECT_EQ(Audio_GetRecorderInfo(2), -1);
    EXPECT_EQ(Audio_GetRecorderInfo(-1), -1);
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()),
        "audio_get_recorder_info: device 2 no longer attached\naudio_get_recorder_info: device -1 not available\n");
    // Frees the map that the information call created.
    DS_FreeAll();
}

}  // namespace
