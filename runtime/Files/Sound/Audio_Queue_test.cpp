// Buffer sounds over data buffers and play queues fed with them: the checks of their arguments, the
// buffers kept in use, and the queue events as buffers finish or are handed back.

#include <map>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Sound/AudioSystem_test.h"
#include "Files/Sound/Audio_BufferSound.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Value/Error.h"

namespace {

using QueueEvent = std::map<std::string, double>;

// Every test runs on a freshly started audio system, with the error reporter swapped for one that
// collects texts. Events travel from the asynchronous queue through Record into a static list,
// which TakeEvents empties.
class AudioQueueTest : public AudioSystemTest {
protected:
    void SetUp() override
    {
        DS_InitLock();
        Events().clear();
        // The lambda captures nothing, so it reaches the collected texts through the static
        // Errors(). The reporter it replaces is kept for TearDown to put back.
        m_previous = Error_SetReporter([](const char* text) { Errors().push_back(text); });
        Errors().clear();
        Start({});
    }
    void TearDown() override
    {
        Audio_Shutdown();
        // Drained after the shutdown and before the buffers are freed, so no request of this test
        // is left over for the next one.
        Async_ProcessRequests(Record);
        Buffer_FreeAll();
        Error_SetReporter(m_previous);
    }

    // A fixed buffer holding count bytes of a ramp.
    static int32_t BufferOf(int count, int kind = buffer_fixed)
    {
        // An empty buffer still gets one byte of room, so BufferOf(0) gives a valid id whose used
        // size is zero rather than a failed creation.
        const int id = Buffer_Create(count > 0 ? count : 1, kind, 1);
        std::vector<uint8_t> bytes(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        if (count > 0)
            Buffer_AppendBytes(id, bytes.data(), count);
        return id;
    }

    static std::vector<QueueEvent> TakeEvents()
    {
        // Record runs inside this call and appends to Events(). The list is copied before it is
        // cleared because Events() returns a reference.
        Async_ProcessRequests(Record);
        std::vector<QueueEvent> events = Events();
        Events().clear();
        return events;
    }
    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> errors;
        return errors;
    }

private:
    static std::vector<QueueEvent>& Events()
    {
        static std::vector<QueueEvent> events;
        return events;
    }
    static void Record(int subtype)
    {
        const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
        // Only subtype 74 with a live map is kept; other events are processed without a trace in
        // the list.
        if (subtype != 74 || map == nullptr)
            return;
        QueueEvent event;
        // Each value is read as a number, which fits the three keys the tests compare.
        for (const DsMapNode* node = map->FindFirst(); node; node = map->Next(node))
            event[RValue::GetText(&node->key)] = node->value.val;
        Events().push_back(event);
    }
    ErrorReporter m_previous = nullptr;
};

TEST_F(AudioQueueTest, ABufferSoundTakesTheBytesItIsGivenAndKeepsItsBufferInUse)
{
    const int32_t data = BufferOf(100);
    // Length 0 takes everything after the offset: 100 - 10 leaves 90 bytes, which is 45 samples or
    // 0.005625 s at 8000 Hz.
    const int32_t sound = Audio_CreateBufferSound(data, buffer_s16, 4000, 10, 0, 0);
    ASSERT_EQ(sound, AUDIO_BUFFER_SOUND_BASE);
    EXPECT_EQ(Buffer_Get(data)->useCount, 1);
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(sound), 45.0f / 8000.0f) << "90 bytes of 16-bit mono, the rate raised to 8000";
    EXPECT_EQ(Audio_State().bufferSounds.Length(), 16u);
    EXPECT_GE(SoundPlayParams(sound, 1.0f, false).Play(), AUDIO_VOICE_BASE);

    consoles.Clear();
    // Offset 10 plus length 91 ends at 101, one byte past the 100 in the buffer.
    EXPECT_EQ(Audio_CreateBufferSound(data, buffer_s16, 8000, 10, 91, 0), -1);
    EXPECT_EQ(Audio_CreateBufferSound(BufferOf(10, buffer_grow), buffer_u8, 8000, 0, 0, 0), -1);
    EXPECT_EQ(Audio_CreateBufferSound(BufferOf(0), buffer_u8, 8000, 0, 0, 0), -1);
    EXPECT_EQ(Audio_CreateBufferSound(999, buffer_u8, 8000, 0, 0, 0), -1);
    EXPECT_EQ(Audio_CreateBufferSound(data, buffer_u8, 8000, 0, 0x7FFFFFFF, 0), -1) << "a length that would wrap";
    // The "not enough data" lines end without a line break, so the next text follows directly. The
    // empty buffer is data + 2 because the grow buffer made just before it took data + 1.
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()),
        "audio_create_buffer_sound: not enough data in buffer to create sound with offset 10 length 91"
        "audio_create_buffer_sound: unsupported buffer type (buffer_grow)\n"
        "audio_create_buffer_sound: not queueing data, buffer " + std::to_string(data + 2) + " is empty\n"
        "audio_create_buffer_sound: Invalid buffer id: 999\n"
        "audio_create_buffer_sound: not enough data in buffer to create sound with offset 0 length 2147483647");
    // A wrong format or channel count goes to the error reporter, not to the console like the
    // refusals above.
    EXPECT_EQ(Audio_CreateBufferSound(data, 2, 8000, 0, 0, 0), -1);
    EXPECT_EQ(Audio_CreateBufferSound(data, buffer_u8, 8000, 0, 0, 3), -1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)",
                            "audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d"}));

    // Sixteen more sounds on the same buffer, seventeen with the first, pass the 16 slots the
    // table began with.
    for (int more = 1; more < 17; ++more)
        Audio_CreateBufferSound(data, buffer_u8, 8000, 0, 0, 1);
    EXPECT_EQ(Audio_State().bufferSounds.Length(), 32u) << "the seventeenth grows the table by 16";
    EXPECT_EQ(Audio_FreeBufferSound(sound), 1);
    EXPECT_EQ(Audio_FreeBufferSound(sound), 0);
    // Seventeen sounds held the buffer and one was freed, leaving 16. The refused creations took
    // no hold, and the second free of the same id released nothing more.
    EXPECT_EQ(Buffer_Get(data)->useCount, 16);
}

TEST_F(AudioQueueTest, AQueuePlaysItsBuffersAndHandsEachBackAsAnEvent)
{
    const int32_t queue = Audio_CreatePlayQueue(buffer_s16, 4000, 0);
    ASSERT_EQ(queue, AUDIO_QUEUE_BASE);
    EXPECT_EQ(Audio_GetSound(queue)->sampleRate, 4000) << "a queue's floor is 1000";
    // 800 bytes of 16-bit mono are 400 frames in each buffer.
    const int32_t first = BufferOf(800), second = BufferOf(800), third = BufferOf(800);
    const int32_t voice = Audio_QueueBufferSound(queue, first, 0, 0);
    ASSERT_GE(voice, AUDIO_VOICE_BASE);
    // The second buffer joins the voice the first one started, so the same voice id comes back.
    EXPECT_EQ(Audio_QueueBufferSound(queue, second, 0, 0), voice);
    EXPECT_EQ(SoundPlayParams(queue, 1.0f, true).Play() > voice, true) << "the queue's own voice starts";
    EXPECT_FALSE(Audio_FindVoiceOfSound(queue)->loop) << "a queue never loops";
    // The buffer sounds play at 8000 Hz, the floor of buffer sounds: 400 frames are 2400 of the device.
    PullLeft(3600);
    // The 3600 device frames cover all 2400 of the first buffer and half of the second's, so this
    // tick has exactly one finished buffer to report.
    Audio_Tick();
    const std::vector<QueueEvent> finished = TakeEvents();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], (QueueEvent{{"queue_id", queue}, {"buffer_id", first}, {"queue_shutdown", 0}}));

    // The third buffer waits behind the half-played second one. Freeing the queue therefore hands
    // back two buffers, in the order they were queued and with queue_shutdown at 1 instead of 0.
    Audio_QueueBufferSound(queue, third, 0, 0);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    const std::vector<QueueEvent> handedBack = TakeEvents();
    ASSERT_EQ(handedBack.size(), 2u);
    EXPECT_EQ(handedBack[0], (QueueEvent{{"queue_id", queue}, {"buffer_id", second}, {"queue_shutdown", 1}}));
    EXPECT_EQ(handedBack[1], (QueueEvent{{"queue_id", queue}, {"buffer_id", third}, {"queue_shutdown", 1}}));
    // The queue's hold on the buffer is gone once it has been handed back.
    EXPECT_EQ(Buffer_Get(second)->useCount, 0);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 0);

    consoles.Clear();
    // The text is searched for, not compared whole, so other console output does not matter here.
    Audio_SetTrackPosition(Audio_CreatePlayQueue(buffer_u8, 8000, 1), 1.0f);
    EXPECT_NE(ConsoleRecorder::Joined(consoles.Debug()).find(
                  "Error: audio_sound_set_track_position not supported on sound queues.\n"),
        std::string::npos);
}

}  // namespace
