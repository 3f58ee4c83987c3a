// The play head under each loop mode, and the message and moment keyframes a step crosses.

#include "Files/Sequence/Sequence_Playback.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/Base/GCWorld_test.h"
#include "Files/Value/Struct.h"
#include "Files/Sequence/Sequence.h"
#include "Files/WorldFunction/Function_Method.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Update.h"

namespace {

// Gives each test a fresh world with one sequence and one instance. The queues are shared by the
// whole program, so they are emptied both before and after a test.
class SequencePlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GCWorld_Start();
        sequence = SequenceManager::CreateSequence();
        instance = SequenceManager::CreateInstance();
        Sequence_MessageQueue().clear();
        Sequence_MomentQueue().clear();
    }
    void TearDown() override
    {
        // The entries point at the stores and instances, so they go before the objects they name.
        Sequence_MessageQueue().clear();
        Sequence_MomentQueue().clear();
        Sequences_Shutdown();
        GCWorld_End();
    }
    // A new sequence and instance in place of the old.
    void Renew()
    {
        // Dropping both objects also drops the keys, the finished flag and the speed scale that an
        // earlier case left behind.
        SequenceManager::FreeSequence(sequence);
        SequenceManager::FreeInstance(instance);
        sequence = SequenceManager::CreateSequence();
        instance = SequenceManager::CreateInstance();
    }
    // A sequence moving `perStep` frames each step (speed type 1).
    void Play(int32_t loopMode, float length, float perStep, float head, float direction = 1)
    {
        sequence->loopMode = loopMode;
        sequence->length = length;
        sequence->playbackSpeed = perStep;
        // With type 1 the playback speed is used as it stands, so the 60 that the tests pass as
        // game speed has no effect on these steps.
        sequence->playbackSpeedType = 1;
        instance->headPosition = head;
        instance->headDirection = direction;
    }
    // The frames of the moments one more step queues.
    std::vector<float> StepMoments()
    {
        // Emptying the queue first makes the returned frames those of this step alone.
        Sequence_MomentQueue().clear();
        SequenceInstance_Advance(instance, *sequence, 3, 60);
        std::vector<float> frames;
        for (const SequenceQueuedKeyframe& entry : Sequence_MomentQueue())
            frames.push_back(entry.store->FrameAt(entry.index));
        return frames;
    }
    void AddMoments(std::vector<float> frames)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        for (float frame : frames)
            ASSERT_TRUE(sequence->moments->AddKeyframe(frame, 0, false, false, {{0, TrackKey_Create(KEY_MOMENT)}}));
    }
    CSequence* sequence = nullptr;
    CSequenceInstance* instance = nullptr;
};

TEST_F(SequencePlaybackTest, TheHeadFollowsTheLoopModeStepByStep)
{
    // The number of expected heads sets how many steps a case takes; finished is compared after
    // the last one.
    struct HeadCase {
        const char* name;
        int32_t loopMode;
        float length, perStep, head, direction, scale;
        std::vector<float> heads;       // after each step
        std::vector<float> directions;  // after each step
        bool finished;
    };
    // In the last case 9 + 15 = 24 covers the length of 10 twice, leaving the head at 4 and moving
    // forwards again. With a speed scale of -1 the head goes from 0.5 to -0.5 and wraps to 9.5,
    // while the stored direction stays 1.
    const HeadCase cases[] = {
        {"play once stops at the end", SEQUENCE_PLAY_ONCE, 10, 1, 8.5f, 1, 1, {9.5f, 10, 10}, {1, 1, 1}, true},
        {"play once backwards from 0 ends at once", SEQUENCE_PLAY_ONCE, 10, 1, 0, -1, 1, {0}, {-1}, true},
        {"play once forwards from 0 plays", SEQUENCE_PLAY_ONCE, 10, 1, 0, 1, 1, {1, 2}, {1, 1}, false},
        {"loop wraps past the end", SEQUENCE_LOOP, 10, 1, 8.5f, 1, 1, {9.5f, 0.5f, 1.5f}, {1, 1, 1}, false},
        {"loop wraps below 0", SEQUENCE_LOOP, 10, 1, 0.5f, -1, 1, {9.5f, 8.5f}, {-1, -1}, false},
        {"a negative speed scale plays backwards", SEQUENCE_LOOP, 10, 1, 0.5f, 1, -1, {9.5f, 8.5f}, {1, 1}, false},
        {"ping-pong bounces at the end", SEQUENCE_PING_PONG, 10, 1, 9.5f, 1, 1, {9.5f, 8.5f}, {-1, -1}, false},
        {"ping-pong bounces at 0", SEQUENCE_PING_PONG, 10, 1, 0.5f, -1, 1, {0.5f, 1.5f}, {1, 1}, false},
        {"ping-pong over a whole length", SEQUENCE_PING_PONG, 10, 15, 9, 1, 1, {4}, {1}, false},
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.loopMode, c.length, c.perStep, c.head, c.direction);
        instance->speedScale = c.scale;
        // The same instance serves every case, and a finished flag left by a play-once case would
        // keep the next head from moving.
        instance->finished = false;
        for (size_t step = 0; step < c.heads.size(); ++step) {
            SequenceInstance_Advance(instance, *sequence, 0, 60);
            EXPECT_FLOAT_EQ(instance->headPosition, c.heads[step]) << "step " << step;
            EXPECT_EQ(instance->headDirection, c.directions[step]) << "step " << step;
        }
        EXPECT_EQ(instance->finished, c.finished);
    }
}

TEST_F(SequencePlaybackTest, ASpeedInFramesPerSecondIsDividedByTheGameSpeed)
{
    // 30 frames per second at a game speed of 60 is 0.5 a step, so 59.75 becomes 60.25 and is
    // clamped to 60. Stopping at the end sets wrapped as well as finished.
    Play(SEQUENCE_PLAY_ONCE, 60, 30, 59.75f);
    sequence->playbackSpeedType = 0;
    SequenceInstance_Advance(instance, *sequence, 0, 60);
    EXPECT_TRUE(instance->finished);
    EXPECT_EQ(instance->headPosition, 60) << "0.5 a step, clamped at the end";
    EXPECT_TRUE(instance->wrapped);
}

TEST_F(SequencePlaybackTest, EachCrossedKeyframeIsQueuedOnceInTheOrderMet)
{
    struct CrossCase {
        const char* name;
        int32_t loopMode;
        float length, perStep, head, direction;
        std::vector<float> moments;
        std::vector<std::vector<float>> queuedPerStep;
    };
    // In the first case the step from 8.5 to 9.5 leaves out the key at its end. The next one
    // reaches 10.5, wraps to 0.5 and meets 9.5 and 9.9 on the way to the end, then 0. The
    // ping-pong key at 10 is left out on the way up and taken on the way back. The play-once key
    // at 10 is taken because a range ending on the length includes it.
    const CrossCase cases[] = {
        {"a loop's wrap meets the keys before the end, then those from 0", SEQUENCE_LOOP, 10, 1, 8.5f, 1,
            {0, 9.5f, 9.9f}, {{}, {9.5f, 9.9f, 0}, {}}},
        {"a key at the new head is met by the next step", SEQUENCE_LOOP, 10, 1, 4, 1, {5}, {{}, {5}, {}}},
        {"one step over several keys meets them all", SEQUENCE_LOOP, 10, 4, 0.5f, 1, {1, 2, 3, 6}, {{1, 2, 3}, {6}}},
        {"backwards, the keys come in reverse", SEQUENCE_LOOP, 10, 4, 4.5f, -1, {1, 2, 3}, {{3, 2, 1}, {}}},
        {"ping-pong meets the end key once", SEQUENCE_PING_PONG, 10, 1, 8.5f, 1, {10}, {{}, {10}, {}, {}}},
        {"play once meets the key at its end, and a finished instance no more", SEQUENCE_PLAY_ONCE, 10, 1, 9.5f, 1,
            {10}, {{10}, {}}},
    };
    for (const CrossCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys and a finished flag from the case before would change what this one queues.
        Renew();
        Play(c.loopMode, c.length, c.perStep, c.head, c.direction);
        AddMoments(c.moments);
        for (size_t step = 0; step < c.queuedPerStep.size(); ++step)
            EXPECT_EQ(StepMoments(), c.queuedPerStep[step]) << "step " << step;
    }
}

// The calls a moment's method received, by self.
std::vector<WZObjectBase*>& MomentCalls()
{
    // The recorder is a plain function with no place for captured state, so the calls are kept in
    // a static list that tests clear before use.
    static std::vector<WZObjectBase*> calls;
    return calls;
}

void RecordMoment(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    // The sequence instance arrives under the self type of native functions; it is only kept as a
    // pointer to compare, not used as a CInstance.
    MomentCalls().push_back(reinterpret_cast<WZObjectBase*>(self));
}

TEST_F(SequencePlaybackTest, AMomentRunsItsMethodOnceForEachCrossingWithTheInstanceAsSelf)
{
    Play(SEQUENCE_LOOP, 10, 3, 8, 1);
    auto* key = static_cast<CMomentEventKey*>(TrackKey_Create(KEY_MOMENT));
    RValue method;
    method.pObj = Method_CreateNative(RecordMoment, 0, false);
    method.kind = VALUE_OBJECT;
    key->AddValue("event", &method, 0);
    ASSERT_TRUE(sequence->moments->AddKeyframe(1, 0, false, false, {{0, key}}));
    AddMoments({2});  // a moment without a method does nothing
    MomentCalls().clear();
    for (int step = 0; step < 4; ++step) {
        // Each step empties the queue first, so running the moments here cannot repeat those of an
        // earlier step.
        StepMoments();
        Sequence_RunMoments();
    }
    // Heads 8 -> 1 (wrapped; a key at the new head waits for the next step), 1 -> 4 (meets 1 and 2), 4 -> 7, 7 -> 0.
    ASSERT_EQ(MomentCalls().size(), 1u);
    EXPECT_EQ(MomentCalls()[0], instance);
}

TEST_F(SequencePlaybackTest, AtGameStartEventFunctionsAndMomentNamesBecomeMethods)
{
    Function_Add("method", F_Method, 2, 0);
    Function_Add("on_moment", RecordMoment, 0, 0);
    int function = -1;
    ASSERT_TRUE(Function_Find("on_moment", &function));
    // Two event numbers share one function, but only the one for the step event is checked below.
    sequence->eventFunctions = {{3, function}, {9, function}};
    for (const char* name : {"on_moment", "no_such_function"}) {
        auto* key = static_cast<CMomentEventKey*>(TrackKey_Create(KEY_MOMENT));
        key->eventName.Set(name);
        // The current count serves as the frame, which puts the two keys at 0 and 1.
        ASSERT_TRUE(sequence->moments->AddKeyframe(float(sequence->moments->GetKeyframeCount()), 0, false, false, {{0, key}}));
    }
    EXPECT_TRUE(Sequences_Prepare());
    EXPECT_EQ(sequence->FindMember("event_step")->Kind(), VALUE_OBJECT) << "event function 3 is the step method";
    EXPECT_EQ(sequence->FindMember("event_create")->Kind(), VALUE_REAL) << "the others stay -1";
    const std::vector<Keyframe*>& moments = sequence->moments->Keyframes();
    const auto eventOf = [&](size_t i) { return moments[i]->FirstChannelKey()->FindMember("event"); };
    EXPECT_EQ(eventOf(0)->Kind(), VALUE_OBJECT);
    EXPECT_EQ(eventOf(1)->ToReal(), -1) << "a name that finds no function leaves the event";
    // The name is dropped for both keys, whether or not a function was found for it.
    for (Keyframe* keyframe : moments)
        EXPECT_EQ(static_cast<CMomentEventKey*>(keyframe->FirstChannelKey())->eventName.Get(), nullptr);

    // The step from 0 to 1 includes its start and leaves out its end, so it meets the bound moment
    // at 0 and not the unbound one at 1.
    Play(SEQUENCE_LOOP, 10, 1, 0);
    MomentCalls().clear();
    EXPECT_EQ(StepMoments(), (std::vector<float>{0}));
    Sequence_RunMoments();
    EXPECT_EQ(MomentCalls(), (std::vector<WZObjectBase*>{instance})) << "the bound moment runs on the instance";
    // The functions registered above are not removed by the fixture, so the test frees them
    // itself.
    Function_FreeAll();
}

}  // namespace
