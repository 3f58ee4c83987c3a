// The update phases: their order, instances made during a pass, the room-change stop at phase
// boundaries, destroys applied after the phase, and the image animation.

#include "Files/Function/Function_CallByName_test.h"
#include "Files/Function/Function_Time.h"
#include "Files/Graphics/Graphics_ColourBuiltins.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Step_World_test.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/Services.h"
#include "Files/TimeSource/TimeSource.h"
#include "Files/Value/Struct.h"
#include "Files/Variable/BuiltIn_State.h"

namespace {
using namespace step_test;

// Objects below list their events as {type, subtype, handler number}: {STEP, 1, 0} is the begin
// step run by handler 0. Subtype 0 is the step itself and 2 the end step.
constexpr uint32_t ALARM = 2;
constexpr uint32_t STEP = 3;
constexpr uint32_t OTHER = 7;

TEST_F(StepTest, InstanceMadeInBeginStepMissesThatBeginStepButGetsTheLaterPasses)
{
    // Object 0 makes an object-1 instance in its begin step; object 1 logs its three step events.
    ASSERT_TRUE(LoadListed(
        {Object("spawner", -1, {{STEP, 1, 0}}), Object("child", -1, {{STEP, 1, 1}, {STEP, 0, 1}, {STEP, 2, 1}})}));
    CInstance* made = nullptr;
    HandlerAt(0) = [&](CInstance*, CInstance*) {
        // Only the first begin step makes a child. Without this guard the second update would make
        // another one, and the log could no longer show a single instance getting its three
        // events.
        if (made == nullptr)
            made = CreateDuringPass(1);
    };
    LogWith(1);
    Create(0);

    Run_Update();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ran, (std::vector<Ran>{{made->id, STEP, STEP_ROW_NORMAL}, {made->id, STEP, STEP_ROW_END}}));

    ran.clear();
    Run_Update();
    EXPECT_EQ(ran,
        (std::vector<Ran>{
            {made->id, STEP, STEP_ROW_BEGIN}, {made->id, STEP, STEP_ROW_NORMAL}, {made->id, STEP, STEP_ROW_END}}));
}

// The begin step and the alarm share handler 0, and the callback logs a marker of its own, so the
// order of one log shows where the time sources ran.
TEST_F(StepTest, TimeSourcesFireBetweenTheBeginStepAndTheAlarms)
{
    ASSERT_TRUE(LoadListed({Object("o", -1, {{STEP, 1, 0}, {ALARM, 0, 0}})}));
    LogWith(0);
    CInstance* instance = Create(0);
    // A count of 1 runs out in the first update, so the alarm event falls in the same step as the
    // callback.
    instance->alarm[0] = 1;
    // The native callback is a lambda without captures, so it reaches the fixture's log through a
    // static pointer that is set again on each run.
    static std::vector<Ran>* s_ran = nullptr;
    s_ran = &ran;
    Function_FreeAll();
    Time_InitFunctions();
    TimeSources_Reset();
    RValue callback;
    callback.pObj = Method_CreateNative(
        [](RValue&, CInstance*, CInstance*, int, RValue*) {
            s_ran->push_back({-1, -1, -1});
        },
        0, false);
    callback.kind = VALUE_OBJECT;
    const RValue result = CallBuiltinByName("call_later", {RValue(1.0), RValue(1.0), callback});
    ASSERT_GE(result.val, 0.0);

    Run_Update();
    EXPECT_EQ(ran, (std::vector<Ran>{{instance->id, STEP, STEP_ROW_BEGIN}, {-1, -1, -1}, {instance->id, ALARM, 0}}));
    TimeSources_Reset();
    Function_FreeAll();
}

// The sequences' calls among the step events, logged as {-1, entry, subtype}: 0 a room event of the
// sequences, 1 the sequence pass, 2 the sprites' messages.
std::vector<Ran>* s_sequenceCalls = nullptr;

TEST_F(StepTest, TheSequencesRunAtTheirPointsAmongTheStepEvents)
{
    ASSERT_TRUE(LoadListed({Object("o", -1, {{STEP, STEP_ROW_BEGIN, 0}, {STEP, STEP_ROW_NORMAL, 0}, {STEP, STEP_ROW_END, 0}})}));
    LogWith(0);
    CInstance* instance = Create(0);
    s_sequenceCalls = &ran;
    AnimationServices sequences;
    sequences.sequenceRoomEvent = [](int type, int subtype) {
        // Room events of other types are ignored, so only those tied to the three step events
        // enter the log.
        if (type == STEP)
            s_sequenceCalls->push_back({-1, 0, subtype});
    };
    sequences.updateSequences = [] { s_sequenceCalls->push_back({-1, 1, 0}); };
    sequences.deliverSequenceMessages = [] { s_sequenceCalls->push_back({-1, 2, 0}); };
    Services_Put(g_AnimationServices, sequences);

    Run_Update();
    const int32_t id = instance->id;
    // The room event comes before the instances' event in each of the three step phases. The
    // sequence pass precedes the normal step, and the messages, delivered in Motion, fall between
    // the step and the end step.
    EXPECT_EQ(ran,
        (std::vector<Ran>{{-1, 0, STEP_ROW_BEGIN}, {id, STEP, STEP_ROW_BEGIN}, {-1, 1, 0}, {-1, 0, STEP_ROW_NORMAL},
            {id, STEP, STEP_ROW_NORMAL}, {-1, 2, 0}, {-1, 0, STEP_ROW_END}, {id, STEP, STEP_ROW_END}}));
}

// Counts runs of Particles, the last phase, which fires no instance event and so would not show in
// the log.
int s_particleUpdates = 0;

TEST_F(StepTest, PendingRoomChangeEndsTheUpdateAtTheNextPhaseBoundary)
{
    // Every phase's event logs; the one of the case also asks for a room change. Later events of
    // the same phase are held back by the dispatch filter, later phases do not run at all.
    const std::vector<gamedata::ObjectEvent> events
        = {{STEP, 1, 0}, {ALARM, 0, 0}, {STEP, 0, 0}, {OTHER, 1, 0}, {STEP, 2, 0}};
    ASSERT_TRUE(LoadListed({Object("o", -1, events)}));
    struct Case {
        int type;
        int subtype;
        size_t eventsRun;
        int particleUpdates;
    };
    // eventsRun counts the asking event too. A change asked in the alarm gives 2, the begin step
    // and the alarm, with no particle update; one asked in the end step gives all 5, and the
    // particles are still skipped.
    const Case cases[] = {
        {STEP, STEP_ROW_BEGIN, 1, 0}, {ALARM, 0, 2, 0}, {STEP, STEP_ROW_NORMAL, 3, 0},
        {OTHER, OTHER_INTERSECT_BOUNDARY, 4, 0}, {STEP, STEP_ROW_END, 5, 0},
        {-1, -1, 5, 1},  // no change asked: every phase and the particles run
    };
    g_AnimationServices.updateParticleSystems = [] { ++s_particleUpdates; };
    for (const Case& test : cases) {
        ran.clear();
        s_particleUpdates = 0;
        g_RoomChangeCode = ROOM_CHANGE_NONE;
        HandlerAt(0) = [&](CInstance* self, CInstance*) {
            Log(self);
            if (g_EventContext.type == test.type && g_EventContext.number == test.subtype)
                g_RoomChangeCode = 2;
        };
        // Outside the room, so the boundary event fires; the alarm fires in this step.
        CInstance* instance = Create(0, -10, -10);
        instance->alarm[0] = 1;

        Run_Update();
        ASSERT_EQ(ran.size(), test.eventsRun) << test.type << "/" << test.subtype;
        EXPECT_EQ(s_particleUpdates, test.particleUpdates) << test.type << "/" << test.subtype;
        // Each case has to start with no pending change and an empty room. An instance left over
        // would log its events as well and upset the next count.
        g_RoomChangeCode = ROOM_CHANGE_NONE;
        instance->Destroy();
        m_room->ProcessDeferredDestroys(false);
    }
}

int s_draws = 0;
int s_keyboardPasses = 0;

TEST_F(StepTest, RoomChangeAskedInAnAlarmSkipsInputEventsAndDrawing)
{
    ASSERT_TRUE(LoadListed({Object("o", -1, {{ALARM, 0, 0}, {STEP, 0, 1}})}));
    HandlerAt(0) = [](CInstance*, CInstance*) { g_RoomChangeCode = 1; };
    LogWith(1);
    g_GraphicsServices.drawRoom = [] { ++s_draws; };
    g_PlatformServices.keyboardEvents = [] { ++s_keyboardPasses; };
    s_draws = s_keyboardPasses = 0;
    // The alarm phase comes before the keyboard phase, so a change asked here must leave both
    // counters at 0 and keep handler 1's step event from running.
    Create(0)->alarm[0] = 1;

    DoAStep();
    EXPECT_EQ(s_keyboardPasses, 0);
    EXPECT_EQ(s_draws, 0);
    EXPECT_TRUE(ran.empty());

    // With the request withdrawn the next step runs in full. The alarm has already fired and is
    // not set again, so handler 0 asks for nothing and one step event is logged.
    g_RoomChangeCode = ROOM_CHANGE_NONE;
    DoAStep();
    EXPECT_EQ(s_keyboardPasses, 1);
    EXPECT_EQ(s_draws, 1);
    EXPECT_EQ(ran.size(), 1u);
}

// The built-in's switch is the one the step reads: it once set a flag nothing read.
TEST_F(StepTest, DrawEventsSwitchedOffDrawNoRoomUntilSwitchedOn)
{
    g_GraphicsServices.drawRoom = [] { ++s_draws; };
    s_draws = 0;
    // Registers the colour and drawing built-ins, so that the call by name below finds the switch.
    Colour_InitFunctions();
    CallBuiltinByName("draw_enable_drawevent", {RValue(0.0)});
    DoAStep();
    EXPECT_EQ(s_draws, 0);
    CallBuiltinByName("draw_enable_drawevent", {RValue(1.0)});
    DoAStep();
    EXPECT_EQ(s_draws, 1);
    // Puts the draw state back, so the switching done here does not carry over into later tests.
    Draw_ResetStateForTests();
}

TEST_F(StepTest, EveryStepMovesTheCursorSpriteOnByOneImage)
{
    // Starting from 5 shows that a step adds to the frame and does not set it: two steps give 7.
    // The global is put back to 0 at the end.
    g_BuiltInGlobals.cursorFrame = 5;
    DoAStep();
    DoAStep();
    EXPECT_EQ(g_BuiltInGlobals.cursorFrame, 7);
    g_BuiltInGlobals.cursorFrame = 0;
}

TEST_F(StepTest, FrozenInactiveWindowReadsInputButRunsNoEvent)
{
    ASSERT_TRUE(LoadListed({Object("o", -1, {{STEP, 0, 0}})}));
    LogWith(0);
    static int inputUpdates;
    inputUpdates = 0;
    g_PlatformServices.inputUpdate = [] { ++inputUpdates; };
    // The option and the lost focus are set together to freeze the step. SetUp resets both
    // records, so nothing is undone at the end.
    Options_State().game.flags |= OPTION_FREEZE_WHEN_INACTIVE;
    Window_State().focused = false;
    Create(0);

    DoAStep();
    EXPECT_EQ(inputUpdates, 1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(StepTest, DestroyAskedDuringAPhaseIsAppliedAfterIt)
{
    // The first instance destroys the second in its begin step; the second is still listed for the
    // rest of that phase (and gets no event), and gone from the room when the step events run.
    ASSERT_TRUE(LoadListed(
        {Object("killer", -1, {{STEP, 1, 0}, {STEP, 0, 1}}), Object("victim", -1, {{STEP, 1, 2}, {STEP, 0, 2}})}));
    CInstance* victim = nullptr;
    int listedDuringPhase = -1;
    int listedInNextPhase = -1;
    HandlerAt(0) = [&](CInstance*, CInstance*) {
        victim->Destroy();
        listedDuringPhase = m_room->active.count;
    };
    HandlerAt(1) = [&](CInstance*, CInstance*) { listedInNextPhase = m_room->active.count; };
    // Handler 2 serves both of the victim's events, so the empty log proves that it got neither
    // the begin step of this phase nor the later step.
    LogWith(2);
    Create(0);
    victim = Create(1);

    Run_Update();
    EXPECT_EQ(listedDuringPhase, 2);
    EXPECT_EQ(listedInNextPhase, 1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(StepTest, ObjectChangedTwiceInAPhaseIsRefiledOnce)
{
    ASSERT_TRUE(LoadListed({Object("a", -1, {{STEP, 1, 0}}), Object("b"), Object("c", -1, {{STEP, 0, 1}})}));
    // The instance goes from object 0 through 1 to 2 inside one event, before the deferred work
    // runs, so the change list has to cope with the same instance twice.
    HandlerAt(0) = [](CInstance* self, CInstance*) {
        self->ChangeObject(1);
        self->ChangeObject(2);
    };
    LogWith(1);
    CInstance* instance = Create(0);

    Run_Update();
    EXPECT_TRUE(g_Instances.changedObjects.IsEmpty());
    EXPECT_EQ(Object_GetDefinition(2)->ownInstances.Count(), 1);
    EXPECT_EQ(Object_GetDefinition(0)->ownInstances.Count(), 0);
    // Refiled before the step pass, so the instance gets its new object's step event.
    EXPECT_EQ(ran, (std::vector<Ran>{{instance->id, STEP, STEP_ROW_NORMAL}}));
}

TEST_F(StepTest, ResizeEventRunsFirstAndOnce)
{
    // Type 8 is the draw event, the one ApplyResize performs with the subtype DRAW_RESIZE.
    ASSERT_TRUE(LoadListed({Object("o", -1, {{8, DRAW_RESIZE, 0}, {STEP, 1, 0}})}));
    LogWith(0);
    CInstance* instance = Create(0);
    Window_State().resized = true;

    Run_Update();
    // The second update finds the flag cleared, so it adds just a begin step: three entries in
    // all, with the resize first.
    Run_Update();
    EXPECT_FALSE(Window_State().resized);
    EXPECT_EQ(ran,
        (std::vector<Ran>{{instance->id, 8, DRAW_RESIZE}, {instance->id, STEP, STEP_ROW_BEGIN},
            {instance->id, STEP, STEP_ROW_BEGIN}}));
}

TEST_F(StepTest, MotionAddsTheSpeedAndKeepsThePreviousPosition)
{
    ASSERT_TRUE(LoadListed({Object("o")}));
    CInstance* instance = Create(0, 10, 20);
    instance->hspeed = 3;
    instance->vspeed = -2;

    // The first update moves (10, 20) by (3, -2) to (13, 18). The second records that as the
    // previous position before it moves on, so x becomes 16.
    Run_Update();
    EXPECT_FLOAT_EQ(instance->x, 13);
    EXPECT_FLOAT_EQ(instance->y, 18);
    Run_Update();
    EXPECT_FLOAT_EQ(instance->xprevious, 13);
    EXPECT_FLOAT_EQ(instance->yprevious, 18);
    EXPECT_FLOAT_EQ(instance->x, 16);
}

// ---- Image animation ----

int s_frames = 4;

class AnimationTest : public StepTest {
protected:
    void SetUp() override
    {
        // Has to come first: the base SetUp clears the services, which would drop the sprite
        // functions set below. With those, sprite 0 is the only one that exists and it has
        // s_frames images.
        StepTest::SetUp();
        ASSERT_TRUE(LoadListed({Object("o", -1, {{OTHER, OTHER_ANIMATION_END, 0}})}));
        LogWith(0);
        g_AssetServices.spriteExists = [](int32_t sprite) { return sprite == 0; };
        g_AssetServices.spriteFrameCount = [](int32_t) { return s_frames; };
    }
};

TEST_F(AnimationTest, IndexWrapsAtTheFrameCountWithTheAnimationEnd)
{
    struct Case {
        int32_t sprite;
        float index;
        float speed;
        float expectedIndex;
        size_t animationEnds;
    };
    // With 4 images, 3.5 + 1 = 4.5 wraps to 0.5, and 0 - 1 wraps back to 3; both count as an
    // animation end. A sum that stays inside the range, such as 2.5 + 0.25, fires nothing.
    const Case cases[] = {
        {0, 3.5f, 1, 0.5f, 1},
        {0, 0, -1, 3, 1},
        {0, 1, 1, 2, 0},
        {0, 2.5f, 0.25f, 2.75f, 0},
        // Without a sprite there are no frames: the index grows and no animation ends.
        {-1, 0, 1, 1, 0},
        {-1, 7, 1, 8, 0},
    };
    for (const Case& test : cases) {
        ran.clear();
        CInstance* instance = Create(0);
        instance->sprite_index = test.sprite;
        instance->image_index = test.index;
        instance->image_speed = test.speed;
        // Called directly and not through Run_Update, so no other phase can touch the index or the
        // log.
        Instance_AnimateImage(instance);
        EXPECT_FLOAT_EQ(instance->image_index, test.expectedIndex) << test.index << " by " << test.speed;
        EXPECT_EQ(ran.size(), test.animationEnds) << test.index << " by " << test.speed;
    }
}

TEST_F(AnimationTest, SpriteSpeedPerSecondFollowsTheGameClock)
{
    GameData_State().currentGeneration = true;
    // Answering false for perGameFrame makes 15 a rate per second, so one call moves the index by
    // 15 / fps; at 60 steps a second that would be 0.25.
    g_AssetServices.spriteSpeed = [](int32_t, bool* perGameFrame) {
        *perGameFrame = false;
        return 15.0f;
    };
    CInstance* instance = Create(0);
    instance->sprite_index = 0;
    instance->image_speed = 1;
    const double fps = GameClock_GetFPS(&g_GameClock);
    Instance_AnimateImage(instance);
    EXPECT_NEAR(instance->image_index, 15.0 / fps, 1e-5);
    GameData_State().currentGeneration = false;
}
}  // namespace
