// The audio built-ins: registered with their counts, reached as scripts call them, the play family's
// optional arguments, and what runs with audio off.

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_Sound.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/AudioSystem_test.h"
#include "Files/Sound/Audio_OggPlayer.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Value/Error.h"

namespace {

using namespace builtin_calls;

// The 4800-frame tone made at this rate lasts 0.1 seconds, so the start offset of 0.01 used below
// falls inside it.
constexpr int RATE = 48000;

// Starts the audio system with one sound and collects script errors in a list, so a test can check
// both a built-in's answer and what it reported.
class AudioBuiltinsTest : public AudioSystemTest {
protected:
    // The lambda captures nothing and reaches the list through the static Reports(); the replaced
    // reporter is kept for TearDown.
    void SetUp() override
    {
        m_previous = Error_SetReporter([](const char* text) { Reports().push_back(text); });
        Reports().clear();
    }
    // Without this, errors raised by later tests would still land in this fixture's list.
    void TearDown() override { Error_SetReporter(m_previous); }
    // The tone is the sole sound and gets index 0, which is why scripts below name it as 0.0.
    void StartWithTone(bool noAudio = false)
    {
        Start({{"snd_tone", 0, MakeWav({1, 1, RATE, 16}, BytesOf(MakeTone16(4800, 1, RATE)))}}, true, noAudio);
    }
    // One list serves the whole process, so SetUp has to empty it before each test.
    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }

private:
    ErrorReporter m_previous = nullptr;
};

TEST_F(AudioBuiltinsTest, EveryBuiltinIsRegisteredWithItsCount)
{
    // The registry must be empty first, or the total compared below would include built-ins
    // registered elsewhere.
    Function_FreeAll();
    Audio_RegisterBuiltins();
    struct Expected {
        const char* name;
        int count;
        BuiltinFunction function;
    };
// Turns each entry of the SOUND_BUILTINS list into a row of the table, so an entry added to that
// list is checked here without touching the test.
#define SOUND_EXPECTED(name, count, function) {name, count, function},
    const Expected expected[] = {SOUND_BUILTINS(SOUND_EXPECTED)};
#undef SOUND_EXPECTED
    // The total catches a built-in registered beyond the list; the loop then catches one that is
    // absent or has the wrong count or function.
    EXPECT_EQ(Function_Count(), static_cast<int>(std::size(expected)));
    for (const Expected& entry : expected) {
        const RegisteredBuiltin registered = Function_Registered(entry.name);
        ASSERT_GE(registered.index, 0) << entry.name;
        EXPECT_EQ(registered.argumentCount, entry.count) << entry.name;
        EXPECT_EQ(registered.function, entry.function) << entry.name;
    }
    Function_FreeAll();
}

// The fourth argument is the gain and the fifth the start offset. Eight arguments match no
// accepted count, so the 0.5 and 0.01 passed there are ignored and the voice starts as it does
// with three.
TEST_F(AudioBuiltinsTest, ThePlayFamilyReadsItsOptionalArgumentsOnlyForAnExactCount)
{
    StartWithTone();
    RValue undefined;
    undefined.kind = VALUE_UNDEFINED;
    struct Case {
        const char* name;
        std::vector<RValue> arguments;
        float gain;
        float offset;
    };
    // A start offset of -1 marks a voice that was given none. An undefined fifth argument gives
    // the same -1, while the gain beside it is still read.
    const Case cases[] = {
        {"three", {RValue(0.0), RValue(1.0), RValue(false)}, 1.0f, -1.0f},
        {"gain", {RValue(0.0), RValue(1.0), RValue(false), RValue(0.5)}, 0.5f, -1.0f},
        {"gain and undefined offset", {RValue(0.0), RValue(1.0), RValue(false), RValue(0.5), undefined}, 0.5f, -1.0f},
        {"gain and offset", {RValue(0.0), RValue(1.0), RValue(false), RValue(0.25), RValue(0.01)}, 0.25f, 0.01f},
        {"eight: none read",
            {RValue(0.0), RValue(1.0), RValue(false), RValue(0.5), RValue(0.01), RValue(2.0), RValue(3.0), RValue(4.0)},
            1.0f, -1.0f},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const RValue result = Call(F_AudioPlaySound, entry.arguments);
        ASSERT_EQ(result.Kind(), VALUE_REAL);
        // The call answers with a voice id as a real. Earlier voices are not stopped between rows,
        // so each row has to look up its own id.
        const CNoise* voice = Audio_FindVoice(static_cast<int32_t>(result.val));
        ASSERT_NE(voice, nullptr);
        EXPECT_FLOAT_EQ(voice->gain.Get(), entry.gain);
        EXPECT_FLOAT_EQ(voice->startOffset, entry.offset);
    }
    EXPECT_TRUE(Reports().empty());

    // Eight arguments are one short of the nine needed: the call answers undefined and reports
    // once.
    const std::vector<RValue> eight(8, RValue(0.0));
    EXPECT_TRUE(IsUndefined(Call(F_AudioPlaySoundAt, eight)));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "audio_play_sound_at requires at least 9 arguments");

    // Here the emitter comes first and the sound second. The result is again a voice id, and the
    // name query follows it back to the asset.
    const RValue emitter = Call(F_AudioEmitterCreate);
    ASSERT_EQ(emitter.Kind(), VALUE_INT32);
    const RValue onEmitter = Call(F_AudioPlaySoundOn, {RValue(emitter.v32), RValue(0.0), RValue(true), RValue(2.0)});
    EXPECT_GE(onEmitter.val, AUDIO_VOICE_BASE);
    EXPECT_EQ(Call(F_AudioIsPlaying, {onEmitter}).val, 1.0);
    EXPECT_EQ(TextOf(Call(F_AudioGetName, {onEmitter})), "snd_tone");
}

// Playing and counting listeners come back undefined, while the two system queries still answer
// true and the sound counts as not playable.
TEST_F(AudioBuiltinsTest, WithAudioOffOnlyTheAnswersThatNeedNoSystemRun)
{
    StartWithTone(true);
    EXPECT_TRUE(IsUndefined(Call(F_AudioPlaySound, {RValue(0.0), RValue(1.0), RValue(false)})));
    EXPECT_TRUE(IsUndefined(Call(F_AudioGetListenerCount)));
    EXPECT_TRUE(IsBool(Call(F_AudioSystemIsInitialised), true));
    EXPECT_TRUE(IsBool(Call(F_AudioSystemIsAvailable), true));
    EXPECT_EQ(Call(F_AudioSoundIsPlayable, {RValue(0.0)}).val, 0.0);
}

TEST_F(AudioBuiltinsTest, TheListenerAndTheOlderMusicFunctionsAnswerAsTheyAlwaysDid)
{
    StartWithTone();
    // The listener queries answer with a data structure's index when they succeed, so the lock is
    // set up before them and the structures are freed at the end. Listener 0 is the only one here;
    // index 1 gives -1.
    DS_InitLock();
    EXPECT_EQ(Call(F_AudioGetListenerCount).val, 1.0);
    EXPECT_EQ(Call(F_AudioListenerGetData, {RValue(1.0)}).val, -1.0);
    EXPECT_EQ(Call(F_AudioGetListenerInfo, {RValue(1.0)}).val, -1.0);
    EXPECT_GE(Call(F_AudioListenerGetData, {RValue(0.0)}).val, 0.0);
    // Drops what the console has gathered so far, so that the comparison sees the deprecation line
    // alone.
    consoles.Clear();
    EXPECT_EQ(Call(F_AudioMusicIsPlaying).val, 0.0);
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()), "audio_music_is_playing :: deprecated function\n");
    DS_FreeAll();
}

// A script reaches a built-in through the registry by its name.
RValue CallNamed(const char* name, const std::vector<RValue>& arguments = {})
{
    // A missing name fails the expectation but does not end the test, so the null check keeps the
    // call from going through an empty function pointer.
    const RegisteredBuiltin registered = Function_Registered(name);
    EXPECT_GE(registered.index, 0) << name;
    return registered.function != nullptr ? Call(registered.function, arguments) : RValue();
}

TEST_F(AudioBuiltinsTest, StreamsAndSyncGroupsAreReachedByName)
{
    TestBundleFolder folder;
    const std::vector<uint8_t> ogg = EncodeOgg(MakeTone16(4800, 1, RATE), 1, RATE);
    folder.Write("theme.ogg", ogg);
    // Threads are switched off before the system starts and allowed again only after it has shut
    // down, so the setting holds for the whole run.
    Ogg_Player().SetThreadsAllowed(false);
    Start({{"snd_tone", 102, ogg}});
    Function_FreeAll();
    Audio_RegisterBuiltins();
    const RValue stream = CallNamed("audio_create_stream", {Text("theme.ogg")});
    // Stream ids start at 300000, well away from the asset indices, so one argument can name
    // either a stream or an asset.
    EXPECT_EQ(RealOf(stream), 300000.0);
    const double group = RealOf(CallNamed("audio_create_sync_group", {RValue(1.0)}));
    EXPECT_EQ(group, 0.0);
    // Adding a track answers with its position in the group: the stream becomes track 0 and the
    // asset track 1.
    EXPECT_EQ(RealOf(CallNamed("audio_play_in_sync_group", {RValue(group), stream, RValue(0.0), RValue(0.0)})), 0.0);
    EXPECT_EQ(RealOf(CallNamed("audio_play_in_sync_group", {RValue(group), RValue(0.0), RValue(0.0), RValue(0.0)})), 1.0);
    EXPECT_EQ(RealOf(CallNamed("audio_start_sync_group", {RValue(group)})), 0.0);
    EXPECT_EQ(RealOf(CallNamed("audio_sync_group_is_playing", {RValue(group)})), 1.0);
    // The position is read after a tick and a pulled block of output, because mixing is what moves
    // the tracks forward.
    Audio_Tick();
    engine.PullFloat(1024);
    EXPECT_GT(RealOf(CallNamed("audio_sync_group_get_track_pos", {RValue(group)})), 0.0);
    EXPECT_EQ(RealOf(CallNamed("audio_pause_sync_group", {RValue(group)})), 0.0);
    EXPECT_EQ(RealOf(CallNamed("audio_sync_group_is_paused", {RValue(group)})), 1.0);
    EXPECT_EQ(RealOf(CallNamed("audio_resume_sync_group", {RValue(group)})), 0.0);
    EXPECT_EQ(RealOf(CallNamed("audio_stop_sync_group", {RValue(group)})), 0.0);
    EXPECT_EQ(RealOf(CallNamed("audio_sync_group_debug", {RValue(group)})), 0.0);
    EXPECT_EQ(Ogg_Player().DebugGroup(), 0);
    EXPECT_EQ(RealOf(CallNamed("audio_sync_group_debug", {RValue(-1.0)})), 0.0);
    EXPECT_EQ(RealOf(CallNamed("audio_destroy_sync_group", {RValue(group)})), 0.0);
    // A destroyed group answers -1 for its position, just as a second destroy of the same stream
    // does below.
    EXPECT_EQ(RealOf(CallNamed("audio_sync_group_get_track_pos", {RValue(group)})), -1.0);
    EXPECT_EQ(RealOf(CallNamed("audio_destroy_stream", {stream})), 1.0);
    EXPECT_EQ(RealOf(CallNamed("audio_destroy_stream", {stream})), -1.0);
    // Shutting down here, with the folder object still alive, keeps theme.ogg in place until the
    // system has let go of it.
    Audio_Shutdown();
    Ogg_Player().SetThreadsAllowed(true);
    Function_FreeAll();
}

}  // namespace
