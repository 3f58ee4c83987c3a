// Streamed and compressed Ogg sounds through the Ogg player, driven from the main thread's update: the
// output matches libvorbisfile's decoding of the whole file across every refill; streams, sync groups,
// and damaged files and ids that end quietly.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "Files/Function/Function_Debug.h"
#include "Files/Sound/AudioDebugView.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/AudioSystem_test.h"
#include "Files/Sound/Audio_OggPlayer.h"
#include "Files/Sound/Audio_Stream.h"
#include "Files/Sound/Audio_Voice.h"

namespace {

// Tone, output and time conversions share this rate, so one stream frame is one output frame and
// the tests can compare sample by sample.
constexpr int RATE = 48000;
// Half of a 16 KB buffer of mono frames: each block uses up at most one buffer between two updates.
constexpr uint32_t BLOCK = 4096;
// Microseconds. The clock moves 16 ms per block although 4096 frames last about 85 ms, so stream
// progress here follows the frames mixed, not this clock.
constexpr int64_t TICK = 16000;
constexpr int STREAMED = 1;
constexpr int COMPRESSED = 102;

// Matches a part of a line, so callers can leave out prefixes, line ends or error numbers that
// vary.
bool HasLineWith(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Fixture that keeps decoding on the test's own thread. Streams advance only when a test calls
// Run, which makes the frame at which a refill, seek or stop takes effect repeatable.
class AudioStreamTest : public AudioSystemTest {
protected:
    // Set before any sound is started, so no channel is ever handed to a decoder thread.
    AudioStreamTest() { Ogg_Player().SetThreadsAllowed(false); }
    ~AudioStreamTest() override
    {
        // The audio system goes down while threads are still disallowed; only then is the player's
        // setting restored for later tests. Some tests have already called Audio_Shutdown
        // themselves, so it must bear a second call.
        Audio_Shutdown();
        Ogg_Player().SetThreadsAllowed(true);
    }

    // Starts the game with the sounds, each also written to the bundle under its record's file name.
    void StartWithFiles(const std::vector<TestSound>& sounds)
    {
        // The files are in place before the game starts. Sounds played from memory get one as
        // well, so a case can change its load kind and nothing else.
        for (const TestSound& sound : sounds)
            folder.Write(sound.name + ".snd", sound.file);
        Start(sounds);
    }

    // Frames of output, left channel: each block follows an audio update, the updates 16 ms apart. The
    // update runs at the time of the last mix, so a voice it starts begins at the next block's first frame.
    std::vector<float> Run(size_t frames)
    {
        std::vector<float> out;
        while (out.size() < frames) {
            // The update comes before the mix, so a play, seek or stop made between two Run calls
            // is handled before the next block's first frame.
            Audio_Tick();
            now += TICK;
            AudioEngineFixture::SetNow(now);
            const std::vector<float> block = PullLeft(BLOCK);
            out.insert(out.end(), block.begin(), block.end());
        }
        // Whole blocks are mixed and the surplus is lost: Run(12000) mixes 12288 frames and drops
        // 288. A test that goes on comparing after a Run must therefore ask for a multiple of
        // BLOCK.
        out.resize(frames);
        return out;
    }

    // The output's scale against the reference: the pan of a centred source.
    static float ScaleOf(const std::vector<float>& out, const std::vector<float>& reference)
    {
        // The first reference frame of at least 0.1 is used, which avoids dividing by zero or by a
        // tiny value: 0.14 out against 0.2 gives 0.7. The result is 0 when there is no such frame
        // or the output is too short. A silent output also gives 0, which is why several tests
        // assert the scale before they compare.
        size_t frame = 0;
        while (frame < reference.size() && std::fabs(reference[frame]) < 0.1f)
            ++frame;
        return frame < out.size() && frame < reference.size() ? out[frame] / reference[frame] : 0.0f;
    }

    // Stands in for the game's bundle; streamed sounds and created streams are read from here.
    TestBundleFolder folder;
    // Carried on from one Run to the next, and across a restart within a test, so the time given
    // to the engine never goes back.
    int64_t now = 0;
};

// Plays one file through both ways of opening it and compares every frame with a single decode of
// the whole. A lost, repeated or late refill would shift the samples after it and show as a
// difference.
TEST_F(AudioStreamTest, AStreamedOggPlaysWithoutAGapAcrossRefillsSampleForSample)
{
    // 60000 frames: seven refills of 8192 frames and a short last one.
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(60000, 1, RATE, 0.5f), 1, RATE);
    const std::vector<float> reference = DecodeWhole(ogg);
    ASSERT_EQ(reference.size(), 60000u);
    struct Case {
        const char* name;
        int loadKind;
    };
    for (const Case& test : {Case{"from its file", STREAMED}, Case{"from memory", COMPRESSED}}) {
        SCOPED_TRACE(test.name);
        StartWithFiles({{"snd_stream", test.loadKind, ogg}});
        const int32_t voice = SoundPlayParams(0, 1.0f, false).Play();
        ASSERT_GE(voice, AUDIO_VOICE_BASE);
        // The two extra blocks give the update a chance to notice the end: the last sample falls
        // in block 15, and 17 blocks are mixed.
        const std::vector<float> out = Run(reference.size() + 2 * BLOCK);
        const float scale = ScaleOf(out, reference);
        ASSERT_GT(scale, 0.1f);
        EXPECT_LT(WorstDifference(out, reference, scale), 1e-6f);
        EXPECT_FALSE(Audio_IsPlaying(voice)) << "the voice ends with its stream";
        EXPECT_TRUE(consoles.Debug().empty() || !HasLineWith(consoles.Debug(), "Error (thread index"));
        // Each case starts the game anew, so the sound is index 0 both times.
        Audio_Shutdown();
    }
}

TEST_F(AudioStreamTest, TheTrackPositionFollowsTheDecoderAndASeekRestartsThere)
{
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(48000, 1, RATE, 0.5f), 1, RATE);
    const std::vector<float> reference = DecodeWhole(ogg);
    StartWithFiles({{"snd_stream", COMPRESSED, ogg}});
    const int32_t voice = SoundPlayParams(0, 1.0f, false).Play();
    Run(3 * BLOCK);
    // Three blocks played: the source is inside its second buffer.
    EXPECT_NEAR(Audio_GetTrackPosition(voice), 3.0 * BLOCK / RATE, 1e-4);
    // 0.5 s is frame 24000. Audio queued before the seek must be dropped, because the very next
    // block is expected to start at that frame.
    Audio_SetTrackPosition(voice, 0.5f);
    const std::vector<float> out = Run(BLOCK);
    // The output now begins at frame 24000, so the scale is taken from the reference from there
    // on; the comparison below gets the same offset as its last argument.
    const float scale = ScaleOf(out, std::vector<float>(reference.begin() + RATE / 2, reference.end()));
    EXPECT_LT(WorstDifference(out, reference, scale, RATE / 2), 1e-6f);
    // One block after the seek: 0.5 + 4096 / 48000, about 0.5853 s.
    EXPECT_NEAR(Audio_GetTrackPosition(voice), 0.5 + 1.0 * BLOCK / RATE, 1e-4);
}

// The loop end lies inside the first buffer of 8192 frames, so one refill has to decode 6000
// frames, go back to frame 1500 and fill the remaining 2192 from there.
TEST_F(AudioStreamTest, ALoopingStreamGoesBackToItsLoopStartInsideAHalf)
{
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(24000, 1, RATE, 0.5f), 1, RATE);
    const std::vector<float> reference = DecodeWhole(ogg);
    StartWithFiles({{"snd_loop", COMPRESSED, ogg}});
    // Frames 1500 to 6000 loop (times exact in binary): the first half goes back inside itself.
    Audio_SetLoopStart(0, 0.03125);
    // Both points are set on the asset, id 0, before it plays, so the voice has them from its
    // first refill.
    Audio_SetLoopEnd(0, 0.125);
    SoundPlayParams(0, 1.0f, true).Play();
    const std::vector<float> out = Run(20000);
    // The lead-in is heard once, then the 4500 frames between the points repeat: 20000 frames hold
    // 6000, three full passes and 500 more.
    std::vector<float> expected(reference.begin(), reference.begin() + 6000);
    while (expected.size() < out.size())
        expected.insert(expected.end(), reference.begin() + 1500, reference.begin() + 6000);
    expected.resize(out.size());
    EXPECT_LT(WorstDifference(out, expected, ScaleOf(out, expected)), 1e-6f);
    const SOggChannel* channel = Ogg_Player().FindChannel(0, -1);
    ASSERT_NE(channel, nullptr);
    // A looping channel must not count as finished, however often its decoder has reached the loop
    // end.
    EXPECT_TRUE(channel->active);
}

// Starves the source on purpose. One block and then three more without an update use up exactly
// the two queued buffers, 16384 frames, so the source stops by itself while the stream still has
// data.
TEST_F(AudioStreamTest, ASourceThatRanDryStillPlaysTheLastBufferRefilledForIt)
{
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(24000, 1, RATE, 0.5f), 1, RATE);
    const std::vector<float> reference = DecodeWhole(ogg);
    StartWithFiles({{"snd_stream", COMPRESSED, ogg}});
    const int32_t voice = SoundPlayParams(0, 1.0f, false).Play();
    Run(BLOCK);
    // Both buffers play out before the next update: the source stops with the stream's tail undecoded.
    PullLeft(3 * BLOCK);
    // The 7616 frames left fit in one buffer. The next update must refill it and start the stopped
    // source again; taking the stop for the end of the sound would lose this tail.
    const std::vector<float> out = Run(24000 - 4 * BLOCK);
    const std::vector<float> tail(reference.begin() + 4 * BLOCK, reference.end());
    ASSERT_GT(ScaleOf(out, tail), 0.1f);
    EXPECT_LT(WorstDifference(out, tail, ScaleOf(out, tail)), 1e-6f);
    // One more update after the last sample, in which the voice may end.
    Run(BLOCK);
    EXPECT_FALSE(Audio_IsPlaying(voice));
}

// Moves the loop end to a place the decoder has already passed. Waiting for the exact frame 6000
// would miss it, so the end of the file must also send a looping stream back.
TEST_F(AudioStreamTest, ALoopingStreamWhoseLoopEndMovesBehindTheDecoderStillLoops)
{
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(24000, 1, RATE, 0.5f), 1, RATE);
    const std::vector<float> reference = DecodeWhole(ogg);
    StartWithFiles({{"snd_loop", COMPRESSED, ogg}});
    const int32_t voice = SoundPlayParams(0, 1.0f, true).Play();
    Run(2 * BLOCK);
    // Set on the voice this time, while it plays. 8192 frames have been heard and the decoder is
    // further ahead still.
    Audio_SetLoopEnd(voice, 0.125);
    // The decoder, already past frame 6000, reads to the end and goes back to the start.
    const std::vector<float> out = Run(40000);
    EXPECT_TRUE(Audio_IsPlaying(voice));
    // The first pass runs on from frame 8192 to the end, 15808 frames. From then on the new loop
    // end holds: four passes of 6000 frames and 192 of a fifth fill the 40000.
    std::vector<float> expected(reference.begin() + 2 * BLOCK, reference.end());
    while (expected.size() < out.size())
        expected.insert(expected.end(), reference.begin(), reference.begin() + 6000);
    expected.resize(out.size());
    ASSERT_GT(ScaleOf(out, expected), 0.1f);
    EXPECT_LT(WorstDifference(out, expected, ScaleOf(out, expected)), 1e-6f);
}

TEST_F(AudioStreamTest, AStopInTheFrameOfThePlayMeansTheStreamNeverSounds)
{
    StartWithFiles({{"snd_stream", COMPRESSED, EncodeOgg(MakeTone16(24000, 1, RATE), 1, RATE)}});
    const int32_t voice = SoundPlayParams(0, 1.0f, false).Play();
    // No update has run since Play, so the start is still pending and the stop has to cancel it.
    Audio_StopVoice(Audio_FindVoice(voice), true);
    const std::vector<float> out = Run(2 * BLOCK);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float sample) { return sample == 0.0f; }));
    // The record stays in the voice table and only its active flag is cleared, so it can be read
    // directly.
    EXPECT_FALSE(Audio_State().voices[0]->active) << "the update ends the voice";
}

// Whatever the damage, the voice must end by itself. Files that cannot be opened must also print
// the player's line and stay silent.
TEST_F(AudioStreamTest, DamagedOggFilesEndTheirVoiceWithALineAndPlayNothing)
{
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(24000, 1, RATE), 1, RATE);
    std::vector<uint8_t> garbage(4000);
    // A fixed byte pattern rather than random data, so each run sees the same input. It does not
    // begin with an Ogg page header.
    for (size_t index = 0; index < garbage.size(); ++index)
        garbage[index] = static_cast<uint8_t>(index * 37 + 11);
    // From a third of the way in, every seventh byte is changed. An Ogg page carries a checksum,
    // so the pages hit no longer verify.
    std::vector<uint8_t> corrupt = ogg;
    for (size_t index = corrupt.size() / 3; index < corrupt.size(); index += 7)
        corrupt[index] ^= 0x5A;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int loadKind;
        const char* line;  // empty: no line needed (the decoder may take it as a short stream)
    };
    // The expected text depends on the load kind: files on disk are opened with ov_open, those in
    // memory with ov_open_callbacks. The error number is given only for the garbage cases; the
    // other failed opens are matched without it.
    const Case cases[] = {
        {"garbage in memory", garbage, COMPRESSED, "ov_open_callbacks returned -132"},
        {"garbage on disk", garbage, STREAMED, "ov_open returned -132"},
        {"headers only", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 200), COMPRESSED, "ov_open_callbacks returned"},
        {"cut in the middle", std::vector<uint8_t>(ogg.begin(), ogg.begin() + ogg.size() / 2), STREAMED, ""},
        {"pages damaged", corrupt, COMPRESSED, ""},
        {"empty file", {}, STREAMED, "ov_open returned"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this, a line printed by an earlier case could satisfy the check of a later one.
        consoles.Clear();
        StartWithFiles({{"snd_bad", test.loadKind, test.file}});
        const int32_t voice = SoundPlayParams(0, 1.0f, false).Play();
        // Longer than the undamaged sound by three blocks, so even a file that decodes in full has
        // had updates in which to end.
        const std::vector<float> out = Run(24000 + 3 * BLOCK);
        EXPECT_FALSE(Audio_IsPlaying(voice));
        // The cut and the damaged file may play what can still be decoded, so silence is required
        // only where opening must fail.
        if (test.line[0] != '\0') {
            EXPECT_TRUE(HasLineWith(consoles.Debug(), test.line));
            EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float sample) { return sample == 0.0f; }));
        }
        Audio_Shutdown();
    }
}

// Follows a stream through its whole life: created, played, destroyed while still playing, its
// record deleted and its slot used again.
TEST_F(AudioStreamTest, StreamsPlayFromTheirFileAndGoOnceDestroyed)
{
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(20000, 1, RATE, 0.5f), 1, RATE);
    const std::vector<float> reference = DecodeWhole(ogg);
    // This file belongs to no sound record; only Audio_CreateStream leads to it.
    folder.Write("music.ogg", ogg);
    StartWithFiles({{"snd_tone", COMPRESSED, ogg}});
    const int32_t stream = Audio_CreateStream("music.ogg");
    EXPECT_EQ(stream, AUDIO_STREAM_BASE);
    EXPECT_EQ(Audio_GetType(stream), 1);
    // Creation stores a length of 0, so the right length has to be found afterwards. The tolerance
    // is about five frames.
    EXPECT_NEAR(Audio_GetSoundLength(stream), 20000.0f / RATE, 1e-4f);
    const int32_t voice = SoundPlayParams(stream, 1.0f, false).Play();
    // Three blocks leave more than 7000 frames unplayed, so the stream is destroyed in the middle
    // of playback.
    const std::vector<float> out = Run(12000);
    EXPECT_LT(WorstDifference(out, reference, ScaleOf(out, reference)), 1e-6f);
    EXPECT_EQ(Audio_DestroyStream(stream), 1);
    // The id stops resolving at once, although the record itself lives until the decoder has
    // released it.
    EXPECT_EQ(Audio_GetSound(stream), nullptr);
    EXPECT_FALSE(Audio_IsPlaying(voice));
    // The record can be deleted only in an update after its channel has ended; these two blocks
    // provide them.
    Run(2 * BLOCK);
    EXPECT_EQ(Audio_State().streams[0], nullptr) << "deleted once its channel let go";
    EXPECT_EQ(Audio_CreateStream("music.ogg"), AUDIO_STREAM_BASE) << "the slot is taken again";
}

TEST_F(AudioStreamTest, IdsThatNameNoStreamAndMissingFilesAreRefusedWithTheirLines)
{
    StartWithFiles({{"snd_tone", COMPRESSED, EncodeOgg(MakeTone16(2000, 1, RATE), 1, RATE)}});
    EXPECT_EQ(Audio_CreateStream("nowhere.ogg"), -1);
    EXPECT_TRUE(HasLineWith(consoles.Debug(), "audio_create_stream : could not file file 'nowhere.ogg'"));
    // 0 is a valid id for an asset but lies outside the stream range, so it is refused with a
    // line.
    EXPECT_EQ(Audio_DestroyStream(0), -1);
    EXPECT_TRUE(HasLineWith(consoles.Debug(), "audio_destroy_stream : Invalid stream id: 0"));
    // Inside the stream range but with nothing in slot 5: refused too, this time by the missing
    // record.
    EXPECT_EQ(Audio_DestroyStream(AUDIO_STREAM_BASE + 5), -1);
    EXPECT_EQ(SoundPlayParams(AUDIO_STREAM_BASE + 5, 1.0f, false).Play(), -1);
    EXPECT_TRUE(HasLineWith(consoles.Debug(), "No sound found for asset index 300005"));
    EXPECT_EQ(Audio_PlayInSyncGroup(Audio_CreateSyncGroup(false), AUDIO_STREAM_BASE + 5), -1);
    EXPECT_TRUE(HasLineWith(consoles.Debug(), "Error: no sound exists for soundid 300005"));
    // A refused play may leave a voice record behind, but none that counts as playing.
    EXPECT_TRUE(std::all_of(Audio_State().voices.begin(), Audio_State().voices.end(),
        [](const CNoise* voice) { return !voice->active; }));
}

// ---- Sync groups ----

// What a group of members at gain 1 mixes: the 16-bit sum of their samples, clamped.
std::vector<float> GroupMix(const std::vector<std::vector<int16_t>>& members, size_t frames)
{
    // The clamp is applied after each member, so their order can matter: 30000 + 10000 becomes
    // 32767, and a third member at -5000 then gives 27767, not 32767. The lower limit is -32767. A
    // member shorter than the mix adds nothing after its end.
    std::vector<int16_t> sum(frames, 0);
    for (const std::vector<int16_t>& member : members) {
        for (size_t frame = 0; frame < frames && frame < member.size(); ++frame)
            sum[frame] = static_cast<int16_t>(std::clamp(static_cast<int32_t>(member[frame]) + sum[frame], -32767, 32767));
    }
    return AsFloat(sum);
}

// Covers a group that does not loop, from an empty start to its removal. Any offset between the
// members would change the summed samples, so comparing the mix also proves that they start
// together.
TEST_F(AudioStreamTest, SyncGroupMembersStartOnTheSameSampleAndAShorterOneEnds)
{
    const std::vector<uint8_t> low = EncodeOgg(MakeTone16(30000, 1, RATE, 0.3f), 1, RATE);
    // Two channels are interleaved here, and the odd entries below take the second as a mono sound
    // of 12000 frames.
    std::vector<int16_t> high = MakeTone16(12000, 2, RATE, 0.3f);
    std::vector<int16_t> right(12000);
    for (size_t frame = 0; frame < right.size(); ++frame)
        right[frame] = high[frame * 2 + 1];
    const std::vector<uint8_t> shortOne = EncodeOgg(right, 1, RATE);
    StartWithFiles({{"snd_low", STREAMED, low}, {"snd_high", COMPRESSED, shortOne}});
    const int32_t group = Audio_CreateSyncGroup(false);
    Audio_StartSyncGroup(group);
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group)) << "no members: the start is not posted";
    // Joining returns the member's slot, counted from 0 in the order of the calls.
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), 0);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 1), 1);
    Audio_StartSyncGroup(group);
    EXPECT_TRUE(Audio_SyncGroupIsPlaying(group));
    // The shorter member ends at frame 12000; from there the mix must be the long one alone,
    // without a gap where the other stopped.
    const std::vector<float> out = Run(30000);
    const std::vector<float> expected = GroupMix({DecodeWhole16(low), DecodeWhole16(shortOne)}, out.size());
    EXPECT_LT(WorstDifference(out, expected, ScaleOf(out, expected)), 1e-6f);
    EXPECT_TRUE(Audio_SyncGroupIsPlaying(group)) << "silent buffers go on until the group stops";
    // The pause shows at once, before any update, and must still hold after one.
    Audio_PauseSyncGroup(group);
    EXPECT_TRUE(Audio_SyncGroupIsPaused(group));
    Run(BLOCK);
    EXPECT_TRUE(Audio_SyncGroupIsPaused(group));
    Audio_StopSyncGroup(group);
    // Stopping is checked only after an update has had the chance to carry it out.
    Run(BLOCK);
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group));
    EXPECT_FALSE(Audio_SyncGroupIsPaused(group));
    Audio_DestroySyncGroup(group);
    // A group that no longer exists reports -1 rather than 0, which would look like its beginning.
    EXPECT_EQ(Audio_GetSyncGroupTrackPosition(group), -1.0f);
}

// Each member loops over its own length, and the long one's restart does not reset the short one:
// at frame 24000 the long sound is back at 0 while the short one is at 4000.
TEST_F(AudioStreamTest, ALoopingGroupRestartsItsShortMemberAtItsBeginning)
{
    const std::vector<uint8_t> longOne = EncodeOgg(MakeTone16(24000, 1, RATE, 0.3f), 1, RATE);
    const std::vector<uint8_t> shortOne = EncodeOgg(MakeTone16(10000, 1, RATE, 0.2f), 1, RATE);
    StartWithFiles({{"snd_long", COMPRESSED, longOne}, {"snd_short", COMPRESSED, shortOne}});
    const int32_t group = Audio_CreateSyncGroup(true);
    Audio_PlayInSyncGroup(group, 0);
    Audio_PlayInSyncGroup(group, 1);
    Audio_StartSyncGroup(group);
    const std::vector<float> out = Run(40000);
    std::vector<int16_t> longLoop, shortLoop;
    const std::vector<int16_t> longSamples = DecodeWhole16(longOne), shortSamples = DecodeWhole16(shortOne);
    // Whole decoded copies are strung together past 40000 frames; GroupMix then uses only as many
    // as the output has.
    while (longLoop.size() < out.size())
        longLoop.insert(longLoop.end(), longSamples.begin(), longSamples.end());
    while (shortLoop.size() < out.size())
        shortLoop.insert(shortLoop.end(), shortSamples.begin(), shortSamples.end());
    const std::vector<float> expected = GroupMix({longLoop, shortLoop}, out.size());
    EXPECT_LT(WorstDifference(out, expected, ScaleOf(out, expected)), 1e-6f);
}

// Covers three refusals: a sound that does not use the Ogg player, a member whose file does not
// open, and one member too many.
TEST_F(AudioStreamTest, SyncGroupsRefuseWhatCannotJoin)
{
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(4000, 1, RATE), 1, RATE);
    StartWithFiles({{"snd_wav", 0, MakeWav({1, 1, RATE, 16}, BytesOf(MakeTone16(4000, 1, RATE)))},
        {"snd_ogg", COMPRESSED, ogg}, {"snd_bad", STREAMED, std::vector<uint8_t>(100, 7)}});
    const int32_t group = Audio_CreateSyncGroup(false);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), -1);
    EXPECT_TRUE(HasLineWith(consoles.Debug(), "Error: cannot play uncompressed sounds in a sync group"));
    // A member that does not open ends the whole group at its start.
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 1), 0);
    // Joining does not open the file, so the bad sound gets a slot like any other and fails only
    // at the start.
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 2), 1);
    Audio_StartSyncGroup(group);
    const std::vector<float> out = Run(3 * BLOCK);
    EXPECT_TRUE(HasLineWith(consoles.Debug(), "failed to open stream file!"));
    // The group itself is gone, and its good member must not have been heard either.
    EXPECT_EQ(Ogg_Player().SyncGroup(group), nullptr);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float sample) { return sample == 0.0f; }));
    // A full group refuses more members.
    const int32_t full = Audio_CreateSyncGroup(false);
    // The same sound may join more than once, so one asset is enough to fill all 32 slots.
    for (int member = 0; member < 32; ++member)
        ASSERT_EQ(Audio_PlayInSyncGroup(full, 1), member);
    EXPECT_EQ(Audio_PlayInSyncGroup(full, 1), -1);
    EXPECT_TRUE(HasLineWith(consoles.Debug(), "Too many sounds added to sync group, not adding this one."));
}

// Fixes the overlay's wording and layout for a group caught after exactly one block, where the
// play position is known to be frame 4096.
TEST_F(AudioStreamTest, TheSyncDebugTextShowsTheGroupItsBuffersAndItsMembers)
{
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(24000, 1, RATE, 0.3f), 1, RATE);
    StartWithFiles({{"snd_a", COMPRESSED, ogg}, {"snd_b", COMPRESSED, ogg}});
    const int32_t group = Audio_CreateSyncGroup(false);
    Audio_PlayInSyncGroup(group, 0);
    Audio_PlayInSyncGroup(group, 1);
    // Silences asset 1, the second member, so that its line gets a colour different from the
    // first.
    Audio_SetSoundGain(1, 0.0f, 0);
    Audio_StartSyncGroup(group);
    Run(BLOCK);
    Audio_SetSyncGroupDebug(group);
    EXPECT_EQ(g_DebugOverlayFlags, 32u);
    const AudioSyncDebugView view = AudioSyncDebugView_Build(20.0f);
    // A heading, the buffer count and one line for each of the two members.
    ASSERT_EQ(view.texts.size(), 4u);
    EXPECT_EQ(view.texts[0].text, "Audio Sync Count 1 Debug 0, 2 channels, 0 fails");
    EXPECT_EQ(view.texts[1].text, "2 buffers queued");
    EXPECT_EQ(view.texts[2].text, "Channel 0 : snd_a.snd : 24000 bytes 1 channels 48000 hz synclen 24000 (16384)");
    EXPECT_EQ(view.texts[2].colour, 0xFF00FF00u);
    EXPECT_EQ(view.texts[3].colour, 0xFF0000FFu) << "a member at gain 0";
    // The argument 20 is the row height: the second member's line sits five rows below 100, at y
    // 200.
    EXPECT_FLOAT_EQ(view.texts[3].y, 100.0f + 5 * 20.0f);
    ASSERT_EQ(view.rects.size(), 3u);
    EXPECT_FLOAT_EQ(view.rects[1].x, 115.0f);
    // 4096 * 100 * 2 / 16384 is 50, so the marker stands at x 60.
    EXPECT_FLOAT_EQ(view.rects[2].x, 10.0f + BLOCK * 100.0f * 2.0f / 16384.0f) << "the marker at the play position";
    // No group 5 exists: the count still shows, but nothing about a group follows it.
    Audio_SetSyncGroupDebug(5);
    EXPECT_EQ(AudioSyncDebugView_Build(20.0f).texts[0].text, "Audio Sync Count 1");
    // -1 clears both the flag word and the text.
    Audio_SetSyncGroupDebug(-1);
    EXPECT_EQ(g_DebugOverlayFlags, 0u);
    EXPECT_TRUE(AudioSyncDebugView_Build(20.0f).texts.empty());
}

// ---- On the decoder threads ----

// Run under the thread sanitizer, this finds any access of the main thread and the decoder threads that
// bypasses the channels' locks.
using AudioStreamThreadsTest = AudioSystemTest;

// Built on the base fixture, which leaves decoder threads allowed. Timing now varies from run to
// run, so the test checks that things happen at all and not on which sample.
TEST_F(AudioStreamThreadsTest, DecoderThreadsFeedVoicesAndAGroupWhileTheGameThreadMixesAndSteers)
{
    // Declared first and so destroyed last; the shutdown at the end of the test comes before the
    // folder goes, while threads may still read the file.
    TestBundleFolder folder;
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(24000, 1, RATE, 0.5f), 1, RATE);
    folder.Write("snd_file.snd", ogg);
    Start({{"snd_file", STREAMED, ogg}, {"snd_memory", COMPRESSED, ogg}});
    // The voices and the group share the same two sounds, so several channels read one record at
    // the same time.
    const int32_t looping = SoundPlayParams(0, 1.0f, true).Play();
    const int32_t once = SoundPlayParams(1, 1.0f, false).Play();
    const int32_t group = Audio_CreateSyncGroup(true);
    Audio_PlayInSyncGroup(group, 0);
    Audio_PlayInSyncGroup(group, 1);
    Audio_StartSyncGroup(group);
    // The decoder thread starts the voice's source within a pass or two.
    int32_t state = AL_INITIAL;
    // The number of tries is limited so that a source which never starts fails the assertion below
    // instead of hanging the test.
    for (int tries = 0; tries < 2000000 && state != AL_PLAYING; ++tries) {
        alGetSourcei(Audio_FindVoice(looping)->Source(), AL_SOURCE_STATE, &state);
        std::this_thread::yield();
    }
    ASSERT_EQ(state, AL_PLAYING);
    // The game thread mixes and steers until the decoder has refilled the second voice's buffers at
    // least once (its position passes the first two buffers), then seeks and stops.
    float loudest = 0.0f;
    bool refilled = false;
    // Limited for the same reason; the loop normally ends as soon as a refill has been seen.
    for (int round = 0; round < 1000000 && !refilled; ++round) {
        Audio_Tick();
        for (float sample : engine.PullFloat(512))
            loudest = std::max(loudest, std::fabs(sample));
        // Two buffers hold 16384 frames, about 0.341 s. A position past 0.4 s therefore needs a
        // refill, and it is still short of the sound's end at 0.5 s.
        refilled = Audio_GetTrackPosition(once) > 0.4f;
        // The results of these three calls are dropped on purpose: they read channel and group
        // state while the decoder threads may be changing it.
        Audio_GetTrackPosition(looping);
        Audio_GetSyncGroupTrackPosition(group);
        Audio_SyncGroupIsPlaying(group);
        // The loop end wanders between 0.25 and 0.29 s, frames 12000 to 13920, so it lands now
        // ahead of the decoder and now behind it.
        Audio_SetLoopEnd(looping, 0.25 + (round % 5) * 0.01);
        Audio_SetSoundGain(1, static_cast<float>(round % 4) / 4.0f, 0);
        // Paused at rounds 10, 60 and so on and resumed ten rounds later, so both changes can meet
        // a decoder at work.
        if (round % 50 == 10)
            Audio_PauseSound(looping);
        if (round % 50 == 20)
            Audio_ResumeSound(looping);
        std::this_thread::yield();
    }
    EXPECT_TRUE(refilled);
    Audio_SetTrackPosition(once, 0.1f);
    Audio_StopSound(looping);
    // The seek and the stop get a hundred more rounds to meet the decoder threads before the
    // shutdown.
    for (int round = 0; round < 100; ++round) {
        Audio_Tick();
        engine.PullFloat(512);
        std::this_thread::yield();
    }
    // Guards against a run that passes without ever having played anything audible.
    EXPECT_GT(loudest, 0.1f);
    Audio_Shutdown();
}

// ---- The Ogg stream fuzz target's seeds ----

// VORNALT_OGG_STREAM_SEEDS=fuzz/corpus/ogg_stream writes them: byte 0 the target's flags, then a file.
TEST(OggStreamSeeds, AreWrittenIntoTheFolderGiven)
{
    const char* folder = std::getenv("VORNALT_OGG_STREAM_SEEDS");
    // In an ordinary test run the variable is unset, so the test is skipped and writes nothing.
    if (folder == nullptr)
        GTEST_SKIP() << "VORNALT_OGG_STREAM_SEEDS names no folder";
    const std::vector<uint8_t> mono = EncodeOgg(MakeTone16(12000, 1, RATE), 1, RATE);
    const std::vector<uint8_t> stereo = EncodeOgg(MakeTone16(9000, 2, 44100), 2, 44100);
    struct Seed {
        const char* name;
        uint8_t flags;
        std::vector<uint8_t> file;
    };
    // Whole files in mono and stereo, plus a stereo one cut in half so that the fuzzer also starts
    // from a stream without its end.
    const Seed seeds[] = {
        {"mono_once", 0x00, mono},
        {"mono_looped_points", 0x0D, mono},
        {"stereo_seek", 0x1A, stereo},
        {"stereo_cut", 0x01, std::vector<uint8_t>(stereo.begin(), stereo.begin() + stereo.size() / 2)},
    };
    for (const Seed& seed : seeds) {
        std::vector<uint8_t> bytes{seed.flags};
        bytes.insert(bytes.end(), seed.file.begin(), seed.file.end());
        // The folder must already exist, as an output stream creates the file but no directories.
        // Binary mode keeps the bytes unchanged on every platform.
        std::ofstream out(std::string(folder) + "/" + seed.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << seed.name;
    }
}

}  // namespace
