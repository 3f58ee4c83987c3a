// Audio groups: a group's file loaded on its own thread with its progress and event, refused files,
// an unload that waits for the group's voices, and the group gain.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Sandbox.h"
#include "Files/Sound/AudioGroup.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/AudioSystem_test.h"
#include "Files/Sound/Audio_Voice.h"

namespace {

constexpr int RATE = 48000;

// Sets up two groups: snd_main stays in group 0, and sounds 1 to 3 belong to group 1, one of them
// as Ogg. Each test writes the group file it needs.
class AudioGroupTest : public AudioSystemTest {
protected:
    void SetUp() override
    {
        DS_InitLock();
        // The list is static and outlives a test, so it is emptied before each one.
        Loaded().clear();
        // The groups are made before Start, because the sounds passed to it refer to group 1.
        AudioGroup_Create(2);
        AudioGroup_SetName(AudioGroup_Get(1), "sfx");
        const std::vector<uint8_t> tone = MakeWav({1, 1, RATE, 16}, BytesOf(MakeTone16(2400, 1, RATE)));
        Start({{"snd_main", 0, tone},
            {"snd_a", 0, tone, 1.0f, 1},
            {"snd_b", 103, EncodeOgg(MakeTone16(2400, 1, RATE), 1, RATE), 1.0f, 1},
            {"snd_c", 0, tone, 1.0f, 1}});
    }
    void TearDown() override
    {
        Audio_Shutdown();
        AudioGroup_DestroyAll();
        // Requests still queued are processed last, so that no event of this test is delivered
        // during the next.
        Async_ProcessRequests(Record);
    }

    // The name has to match the one the loader opens for group 1, as the console lines in the
    // refusal test show.
    void WriteGroupFile(const std::vector<uint8_t>& bytes) const { folder.Write("audiogroup1.dat", bytes); }

    // Ticks until the group's loader has finished; the join of the tick waits for the thread itself.
    static void TickUntilLoaded(int32_t group)
    {
        // The loop also ends when the state leaves loading without success, so a failed load
        // cannot hang the test.
        while (!AudioGroup_IsLoaded(group) && AudioGroup_Get(group)->state == AUDIO_GROUP_LOADING) {
            // Joining first means the thread's work is done when the tick looks at it, which
            // avoids spinning through ticks.
            AudioGroup_Get(group)->thread->Join();
            Audio_Tick();
        }
    }

    // Record is a plain callback without a context argument, so it hands its results over through
    // this static list.
    static std::vector<int>& Loaded()
    {
        static std::vector<int> loaded;
        return loaded;
    }
    static void Record(int subtype)
    {
        // The map is looked up inside the callback, through the id current for the event being
        // processed.
        const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
        if (subtype != 72 || map == nullptr)
            return;
        for (const DsMapNode* node = map->FindFirst(); node; node = map->Next(node)) {
            if (std::string(RValue::GetText(&node->key)) == "group_id")
                Loaded().push_back(static_cast<int>(node->value.val));
        }
    }

    TestBundleFolder folder;
};

TEST_F(AudioGroupTest, AGroupLoadsOnItsThreadReportsItsProgressAndItsEvent)
{
    // Group 0 counts as loaded from the start, so asking to load it is refused.
    EXPECT_TRUE(AudioGroup_IsLoaded(0));
    EXPECT_EQ(AudioGroup_LoadProgress(0), 100.0);
    EXPECT_FALSE(AudioGroup_StartLoad(0));
    EXPECT_STREQ(AudioGroup_GetName(1), "sfx");
    EXPECT_EQ(Audio_GetGroupAssets(1), (std::vector<int32_t>{1, 2, 3}));
    // The console is cleared so that the exact comparison below sees just the line of the refused
    // play.
    consoles.Clear();
    EXPECT_EQ(SoundPlayParams(1, 1.0f, false).Play(), -1);
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()), "Error: Audio group for snd_a (1) is not loaded\n");

    WriteGroupFile(GroupFile(1));
    ASSERT_TRUE(AudioGroup_StartLoad(1));
    EXPECT_FALSE(AudioGroup_StartLoad(1)) << "a second load of the same frame";
    TickUntilLoaded(1);
    EXPECT_TRUE(AudioGroup_IsLoaded(1));
    EXPECT_EQ(AudioGroup_Get(1)->progress, 100);
    EXPECT_EQ(AudioGroup_Get(1)->soundsPrepared, 3);
    // The load event reaches Record when the requests are processed, not during the ticks that
    // finish the load.
    Async_ProcessRequests(Record);
    EXPECT_EQ(Loaded(), std::vector<int>{1});
    EXPECT_GT(Audio_GetSound(1)->alBuffer, 0);
    EXPECT_GT(Audio_GetSound(2)->alBuffer, 0) << "the Ogg sound of the group is decoded by the loader";
    EXPECT_GE(SoundPlayParams(2, 1.0f, false).Play(), AUDIO_VOICE_BASE);
}

TEST_F(AudioGroupTest, AnUnloadWaitsForTheGroupsVoicesToStop)
{
    WriteGroupFile(GroupFile(1));
    ASSERT_TRUE(AudioGroup_StartLoad(1));
    TickUntilLoaded(1);
    ASSERT_GE(SoundPlayParams(3, 1.0f, true).Play(), AUDIO_VOICE_BASE);
    // The gain applies to a voice that is already playing: its own 1.0 times the group's 0.5.
    Audio_SetGroupGain(1, 0.5f, 0);
    EXPECT_FLOAT_EQ(Audio_FindVoiceOfSound(3)->GetGain(), 0.5f);
    // The unload is accepted while a voice of the group still plays. The group stays in the
    // unloading state for the first tick and is unloaded after two more.
    ASSERT_TRUE(AudioGroup_Unload(1));
    Audio_Tick();
    EXPECT_EQ(AudioGroup_Get(1)->state, AUDIO_GROUP_UNLOADING) << "the voice is still fading";
    Audio_Tick();
    Audio_Tick();
    EXPECT_EQ(AudioGroup_Get(1)->state, AUDIO_GROUP_UNLOADED);
    // -1 marks a sound without an AL buffer, so the unload has released the sound's data as well
    // as changed the state.
    EXPECT_EQ(Audio_GetSound(3)->alBuffer, -1);
    EXPECT_NE(ConsoleRecorder::Joined(consoles.Debug()).find("Audio group 1 -> Unloaded\n"), std::string::npos);
}

TEST_F(AudioGroupTest, MissingAndDamagedFilesAreRefusedWithTheirLines)
{
    // No group file has been written yet, so the first attempt fails on opening, and the second on
    // the format.
    consoles.Clear();
    EXPECT_FALSE(AudioGroup_StartLoad(1));
    std::vector<uint8_t> zeroLength = GroupFile(1);
    // Zeroes the four bytes at offset 12, which is enough for the whole file to be refused.
    std::memset(zeroLength.data() + 12, 0, 4);
    WriteGroupFile(zeroLength);
    EXPECT_FALSE(AudioGroup_StartLoad(1));
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()),
        "Failed to load audiogroup1.dat\nFormat error loading audiogroup1.dat\n");

    // Offsets that leave the file leave their sounds without data; the rest load.
    std::vector<uint8_t> lying = GroupFile(1);
    uint32_t first = 0;
    // Reads a 32-bit offset at byte 20 and then overwrites the value it points to with one far
    // beyond the end of the file. The header stays intact, so the load still starts.
    std::memcpy(&first, lying.data() + 20, 4);
    const uint32_t huge = 0x7FFFFFF0u;
    std::memcpy(lying.data() + first, &huge, 4);
    WriteGroupFile(lying);
    ASSERT_TRUE(AudioGroup_StartLoad(1));
    TickUntilLoaded(1);
    EXPECT_EQ(Audio_GetSound(1)->data, nullptr);
    // The play call still returns a valid voice id, so callers need no special case for a sound
    // whose data was dropped.
    EXPECT_EQ(SoundPlayParams(1, 1.0f, false).Play() >= AUDIO_VOICE_BASE, true) << "a voice starts, without sound";
    EXPECT_GT(Audio_GetSound(3)->alBuffer, 0);
}

}  // namespace
