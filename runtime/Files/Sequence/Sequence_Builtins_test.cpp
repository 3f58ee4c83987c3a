// The sequence, track, keyframe and curve built-ins with their edge cases: wrong kinds, wrong counts,
// indexes out of range, and what the game data's own objects refuse.

#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Sequence/Sequence_Builtins.h"

#include <gtest/gtest.h>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_test.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {

using builtin_calls::Call;
using builtin_calls::ObjectValue;
using builtin_calls::RealOf;
using builtin_calls::Text;
using builtin_calls::TextOf;

// Built on ErrorRecorder, so a runtime error lands in Reports() and the test can go on to check
// both the result and the message.
class SequenceBuiltinTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        // The recorder is set up first and torn down last, so it covers the whole life of the
        // sequences and data structures.
        ErrorRecorder::SetUp();
        // Describing a keyframe creates a map in the data-structure tables, so their lock has to
        // be ready before a test body runs.
        DS_InitLock();
    }
    void TearDown() override
    {
        // Sequences and maps live in global tables, so what a test leaves behind has to go here or
        // the next test would find it.
        Sequences_Shutdown();
        DS_FreeAll();
        ErrorRecorder::TearDown();
    }
    // Calling back() on an empty list is undefined, so no report reads as an empty string and a
    // comparison with an expected message just fails.
    static std::string LastError() { return Reports().empty() ? std::string() : Reports().back(); }
    static CSequence* NewSequence() { return static_cast<CSequence*>(Call(F_Sequence_Create).pObj); }
    // For supported types only: on others the built-in answers the number -1, which must not be
    // used as an object pointer.
    static CSequenceBaseTrack* NewTrack(int32_t type)
    {
        return static_cast<CSequenceBaseTrack*>(Call(F_Sequence_Track_New, {RValue(double(type))}).pObj);
    }
    // A track of the type with one keyframe of one key.
    static CSequenceBaseTrack* KeyedTrack(int32_t type, CTrackKeyBase** key)
    {
        CSequenceBaseTrack* track = NewTrack(type);
        *key = static_cast<CTrackKeyBase*>(Call(F_Sequence_Keyframedata_New, {RValue(double(type))}).pObj);
        // Needs a track type that has a keyframe store. A group track's store is null, so
        // TRACK_GROUP can't be passed to this helper.
        track->store->AddKeyframe(3, 2, true, false, {{0, *key}});
        return track;
    }
};

// Call runs a handler directly, without the registry, so the argument counts tested here are
// checked by the handlers themselves.
TEST_F(SequenceBuiltinTest, SettersStoreWhatThePartsSayAndGettersAnswerMissingSequencesWithMinusOne)
{
    CSequence* sequence = NewSequence();
    const RValue s = ObjectValue(sequence);
    // A negative speed is held at zero: -5 is stored as 0.
    Call(F_Sequence_Fps, {s, RValue(-5.0)});
    EXPECT_EQ(sequence->playbackSpeed, 0.0f);
    // The fraction is dropped, not rounded: 2.7 becomes 2, where rounding would give 3.
    Call(F_Sequence_Length, {s, RValue(2.7)});
    EXPECT_EQ(sequence->length, 2.0f);
    // The sequence is passed by id here, by struct above and by name below, so all three argument
    // forms are covered.
    Call(F_Sequence_Loopmode, {RValue(double(sequence->id)), RValue(7.0)});
    EXPECT_EQ(sequence->loopMode, 7) << "stored unchanged";
    EXPECT_EQ(TextOf(Call(F_Sequence_Get_Name, {s})), "") << "no name reads as an empty string";
    Call(F_Sequence_Name, {s, Text("seq_walk")});
    EXPECT_EQ(RealOf(Call(F_Sequence_Get_Length, {Text("seq_walk")})), 2) << "found by name";
    // No sequence has the id 99. The name getter then answers the number -1, which a script can
    // tell apart from the empty string of an unnamed sequence.
    EXPECT_EQ(RealOf(Call(F_Sequence_Get_Name, {RValue(99.0)})), -1);
    EXPECT_EQ(RealOf(Call(F_Sequence_Get_Fps, {RValue(99.0)})), -1);
    EXPECT_EQ(RealOf(Call(F_Sequence_Get_Length, {s, s})), -1);
    EXPECT_EQ(LastError(), "sequence_get_length() - wrong number of arguments");
    Call(F_Sequence_Length, {s});
    EXPECT_EQ(LastError(), "sequence_length() - wrong number of arguments");
    EXPECT_EQ(RealOf(Call(F_Sequence_Exists, {s})), 1);
    // A struct of the wrong kind is a plain "no" with 0, while a call without arguments is an
    // error with -1.
    EXPECT_EQ(RealOf(Call(F_Sequence_Exists, {ObjectValue(new CCurvePoint())})), 0) << "a struct of another kind";
    EXPECT_EQ(RealOf(Call(F_Sequence_Exists, {})), -1);
    EXPECT_EQ(LastError(), "sequence_exists() - requires a sequence ID or struct");
    Call(F_Sequence_Get, {RValue(42.0)});
    EXPECT_EQ(LastError(), "sequence_get() - specified sequence not valid");

    // The flag is set by hand to stand for a sequence loaded with the game. Destroying it must
    // report an error and leave it in the table; once the flag is cleared, the same call succeeds.
    sequence->fromGameData = true;
    Call(F_Sequence_Destroy, {s});
    EXPECT_EQ(LastError(), "sequence_destroy() - can't delete a sequence created in the IDE");
    EXPECT_TRUE(Sequence_Exists(sequence->id));
    sequence->fromGameData = false;
    Call(F_Sequence_Destroy, {s});
    EXPECT_FALSE(Sequence_Exists(sequence->id));
    Call(F_Sequence_Destroy, {RValue(double(sequence->id))});
    EXPECT_EQ(LastError(), "sequence_destroy() - specified sequence not valid");
}

TEST_F(SequenceBuiltinTest, NewTracksKeyframesAndKeysOfEachTypeAndTheUnsupportedOnes)
{
    // Tracks and keyframes don't support the same types: 15 is refused here, but
    // sequence_keyframe_new accepts it further down, and 12 is refused by both.
    for (const double type : {12.0, 15.0, 16.0, 19.0, 0.0}) {
        EXPECT_EQ(RealOf(Call(F_Sequence_Track_New, {RValue(type)})), -1) << type;
        EXPECT_EQ(LastError(), "Unsupported track type");
    }
    EXPECT_EQ(RealOf(Call(F_Sequence_Keyframe_New, {RValue(12.0)})), -1);
    EXPECT_EQ(LastError(), "Unsupported keyframe type");
    EXPECT_EQ(RealOf(Call(F_Sequence_Keyframedata_New, {RValue(8.0)})), -1);
    EXPECT_EQ(LastError(), "Unsupported keyframe type");
    // Cleared so that front() below is the first report of the next call, whether or not that call
    // goes on to report more.
    Reports().clear();
    Call(F_Sequence_Track_New, {});
    EXPECT_EQ(Reports().front(), "sequencetrack_new() - requires a type parameter");

    // Type 15 must give a keyframe whose key kind is the message event. It is asserted non-null
    // first because the next lines read through the pointer.
    const auto* message = Call(F_Sequence_Keyframe_New, {RValue(15.0)}).pObj;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->objectKind, OBJECT_KIND_KEYFRAME);
    EXPECT_EQ(static_cast<const Keyframe*>(message)->keyKind, KEY_MESSAGE_EVENT);
    // Graphic, instance, particle and text tracks share the class SequenceTrack, and only their
    // key classes differ; real and colour tracks have a class of their own as well.
    const struct {
        int32_t type;
        const char* trackClass;
        const char* keyClass;
    } kinds[] = {
        {TRACK_GRAPHIC, "SequenceTrack", "SequenceGraphicKeyframeData"},
        {TRACK_REAL, "SequenceRealTrack", "SequenceRealKeyframeData"},
        {TRACK_COLOUR, "SequenceColourTrack", "SequenceColourKeyframeData"},
        {TRACK_INSTANCE, "SequenceTrack", "SequenceInstanceKeyframeData"},
        {TRACK_PARTICLE, "SequenceTrack", "SequenceParticleKeyframeData"},
        {TRACK_TEXT, "SequenceTrack", "SequenceTextKeyframeData"},
    };
    for (const auto& kind : kinds) {
        // Adds the track type to a failure message, which would otherwise not tell which pass of
        // the loop failed.
        SCOPED_TRACE(kind.type);
        CTrackKeyBase* key = nullptr;
        const CSequenceBaseTrack* track = KeyedTrack(kind.type, &key);
        EXPECT_STREQ(track->classText, kind.trackClass);
        EXPECT_STREQ(key->classText, kind.keyClass);
        EXPECT_EQ(key->objectKind, OBJECT_KIND_TRACK_KEY);
    }
    // A group track is created like the others but has no keyframe store, so code that walks
    // tracks must test store for null.
    EXPECT_EQ(NewTrack(TRACK_GROUP)->store, nullptr);
    EXPECT_STREQ(NewTrack(TRACK_CLIP_MASK)->classText, "SequenceClipMaskTrack");
}

TEST_F(SequenceBuiltinTest, AKeyframeIsDescribedByAMapOfItsTypesEntries)
{
    CTrackKeyBase* key = nullptr;
    CSequenceBaseTrack* nested = KeyedTrack(TRACK_SEQUENCE, &key);
    const RValue t = ObjectValue(nested);
    // The track holds one keyframe, so 0 is the only valid index; -1 and 1 fall just outside on
    // either side.
    EXPECT_EQ(RealOf(Call(F_Sequence_Track_Get_Keyframe, {t, RValue(-1.0)})), -1);
    EXPECT_EQ(RealOf(Call(F_Sequence_Track_Get_Keyframe, {t, RValue(1.0)})), -1) << "past the keyframes";
    // The answer is the id of a data-structure map, not a struct, so the map is looked up in
    // g_DsMaps. A sequence track's keyframe fills 5 entries and a text track's 9.
    const int32_t id = static_cast<int32_t>(RealOf(Call(F_Sequence_Track_Get_Keyframe, {t, RValue(0.0)})));
    ASSERT_NE(g_DsMaps.Get(id), nullptr);
    EXPECT_EQ(g_DsMaps.Get(id)->Size(), 5);
    CSequenceBaseTrack* text = KeyedTrack(TRACK_TEXT, &key);
    const int32_t textId
        = static_cast<int32_t>(RealOf(Call(F_Sequence_Track_Get_Keyframe, {RValue(double(text->id)), RValue(0.0)})));
    ASSERT_NE(g_DsMaps.Get(textId), nullptr);
    EXPECT_EQ(g_DsMaps.Get(textId)->Size(), 9);
    // This track does hold a keyframe at index 0, so the -1 comes from the track's type and not
    // from the index.
    EXPECT_EQ(RealOf(Call(F_Sequence_Track_Get_Keyframe, {ObjectValue(KeyedTrack(TRACK_SPRITE_FRAMES, &key)),
                  RValue(0.0)})),
        -1)
        << "sprite-frame keyframes are not described";

    CSequenceBaseTrack* real = NewTrack(TRACK_REAL);
    for (int i = 0; i < 3; ++i)
        real->AddOwnedCurve(AnimCurveManager::CreateCurve());
    EXPECT_EQ(sequence_test::Reals(Call(F_Sequence_Track_Get_Animcurves, {ObjectValue(real)})).size(), 3u);
    // With no track found the count is 0, where the type getter below answers -1 for a struct that
    // isn't a track.
    EXPECT_EQ(RealOf(Call(F_Sequence_Track_Get_Numkeyframes, {RValue(-7.0)})), 0) << "no track";
    EXPECT_EQ(RealOf(Call(F_Sequence_Track_Get_Numkeyframes, {t})), 1);
    EXPECT_EQ(RealOf(Call(F_Sequence_Track_Get_Type, {ObjectValue(new CCurvePoint())})), -1) << "not a track";
}

TEST_F(SequenceBuiltinTest, CurveBuiltinsFindChannelsByNumberAndName)
{
    CAnimCurve* curve = static_cast<CAnimCurve*>(Call(F_Animcurve_Create).pObj);
    ASSERT_NE(curve, nullptr);
    auto* x = static_cast<CAnimCurveChannel*>(Call(F_Animcurve_Channel_New).pObj);
    auto* y = static_cast<CAnimCurveChannel*>(Call(F_Animcurve_Channel_New).pObj);
    // animcurve_channel_new takes no arguments, so the names the lookups depend on are set
    // directly on the channels.
    x->name.Set("x");
    y->name.Set("y");
    // The order given here fixes the channel numbers: x is 0 and y is 1, which is why looking up
    // "y" further down answers 1.
    curve->SetChannels({x, y});
    const RValue c = ObjectValue(curve);
    EXPECT_EQ(Call(F_Animcurve_Get_Channel, {c, Text("y")}).pObj, y);
    // Cleared so that the emptiness check covers only the lookup of the unknown name.
    Reports().clear();
    EXPECT_EQ(RealOf(Call(F_Animcurve_Get_Channel, {c, Text("z")})), -1);
    EXPECT_TRUE(Reports().empty()) << "a name no channel has is no error";
    // Unlike an unknown name, a number past the two channels is reported as an error.
    Call(F_Animcurve_Get_Channel, {c, RValue(5.0)});
    EXPECT_EQ(LastError(), "animcurve_get_channel() - specified channel index out of range");
    Call(F_Animcurve_Get_Channel, {ObjectValue(x), RValue(0.0)});
    EXPECT_EQ(LastError(), "animcurve_get_channel() - invalid object specified as curve object (either null or wrong type)");
    EXPECT_EQ(RealOf(Call(F_Animcurve_Get_Channel_Index, {RValue(double(curve->id)), Text("y")})), 1);

    // A channel with a single point of value 4 has nothing to interpolate towards, so evaluating
    // it at 0.5 gives 4.
    auto* point = static_cast<CCurvePoint*>(Call(F_Animcurve_Point_New).pObj);
    point->value = 4;
    x->SetPoints({point});
    EXPECT_EQ(RealOf(Call(F_Animcurve_Channel_Evaluate, {ObjectValue(x), RValue(0.5)})), 4);
    // A curve is not accepted in place of its channel, and the failed result is 0 here, not the -1
    // of the lookups.
    EXPECT_EQ(RealOf(Call(F_Animcurve_Channel_Evaluate, {c, RValue(0.5)})), 0);
    EXPECT_EQ(LastError(), "animcurvechannel_evaluate() - first parameter is not valid animation curve channel");

    EXPECT_EQ(RealOf(Call(F_Animcurve_Exists, {c})), 1);
    // Existing means being in the curve table: a curve made with plain new was never entered, so
    // it counts as missing although the object is real.
    EXPECT_EQ(RealOf(Call(F_Animcurve_Exists, {ObjectValue(new CAnimCurve())})), 0) << "a curve of no table";
    curve->fromGameData = true;
    Call(F_Animcurve_Destroy, {c});
    EXPECT_EQ(LastError(), "animcurve_destroy() - can't delete a curve created in the IDE");
    curve->fromGameData = false;
    Call(F_Animcurve_Destroy, {c});
    EXPECT_EQ(RealOf(Call(F_Animcurve_Exists, {c})), 0);
    Call(F_Animcurve_Get, {RValue(double(curve->id))});
    EXPECT_EQ(LastError(), "animcurve_get() - specified curve not valid");
}

// Uses no fixture, since it touches only the function registry.
TEST(SequenceRegisterTest, BothFamiliesRegisterWithTheirArgumentCounts)
{
    Sequence_RegisterBuiltins();
    // The names and counts are written out again instead of expanding the tables, so a changed
    // count or a renamed row fails here. A row added to a table has to be added here by hand to be
    // checked.
    const std::pair<const char*, int> expected[] = {{"sequence_create", 0}, {"sequence_destroy", 1},
        {"sequence_exists", 1}, {"sequence_get", 1}, {"sequence_length", 2}, {"sequence_fps", 2},
        {"sequence_loopmode", 2}, {"sequence_name", 2}, {"sequence_get_length", 1}, {"sequence_get_fps", 1},
        {"sequence_get_loopmode", 1}, {"sequence_get_name", 1}, {"sequence_get_tracks", 1},
        {"sequence_get_objects", 1}, {"sequence_instance_override_object", 3}, {"sequence_track_get_name", 1},
        {"sequence_track_get_type", 1}, {"sequence_track_get_numkeyframes", 1}, {"sequence_track_get_tracks", 1},
        {"sequence_track_get_animcurves", 1}, {"sequence_track_get_keyframe", 2}, {"sequence_track_new", 1},
        {"sequence_keyframe_new", 1}, {"sequence_keyframedata_new", 1}, {"animcurve_create", 0},
        {"animcurve_destroy", 1}, {"animcurve_exists", 1}, {"animcurve_get", 1}, {"animcurve_get_channel", 2},
        {"animcurve_get_channel_index", 2}, {"animcurve_channel_evaluate", 2}, {"animcurve_channel_new", 0},
        {"animcurve_point_new", 0}};
    for (const auto& [name, count] : expected) {
        // A negative index means the name isn't registered, and the count would then say nothing,
        // hence the assertion before the comparison.
        const RegisteredBuiltin registered = Function_Registered(name);
        ASSERT_GE(registered.index, 0) << name;
        EXPECT_EQ(registered.argumentCount, count) << name;
    }
    // The registry is global, so it is emptied again for the tests that follow.
    Function_FreeAll();
}

}  // namespace
