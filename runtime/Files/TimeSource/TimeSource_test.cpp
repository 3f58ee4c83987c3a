/*
 * Drives time sources through the script builtins and checks when they fire and what their states,
 * getters and error lines say. Most tests create sources under a root, start them, let frames pass
 * and compare the log of fired callbacks with the expected names in order. Some look into a source
 * directly for its elapsed time or period, which the builtins give only in converted units. The
 * destruction tests run code inside a callback, because an update in progress only marks sources
 * and removes them later. The last test follows a method callback through a full collection.
 */
#include "Files/TimeSource/TimeSource.h"

#include <cmath>

#include "Files/TimeSource/TimeSource_test.h"

namespace {
using namespace time_source_test;

// ---- Firing ----

TEST_F(TimeSourceTest, ASecondsSourceFiresInTheFrameNearestItsExpiryOrInTheFirstAtOrAfterIt)
{
    struct Case {
        int expiry;
        int firingFrame;
        int64_t elapsedAfter;
    };
    // Period 500'000, frames of 400'000. After frame 1 the nearest mode is 100'000 short, while
    // the next frame would overshoot by 300'000, so it fires early and keeps 400'000 - 500'000 =
    // -100'000. The other mode waits for 800'000 in frame 2 and keeps 800'000 % 500'000 = 300'000.
    const Case cases[] = {{0, 1, -100'000}, {1, 2, 300'000}};
    for (const Case& test : cases) {
        // The source repeats without end, so the one from the first case has to go before the
        // second case reads the log.
        TimeSources_Reset();
        Fired().clear();
        const double id = Create(TIME_SOURCE_REAL_ROOT, 0.5, 0, "half", -1, test.expiry);
        Call("time_source_start", {Id(id)});
        int firedIn = 0;
        // The loop ends at the first firing, so elapsed is read before another tick changes it.
        for (int frame = 1; frame <= 2 && firedIn == 0; ++frame) {
            Frame(400'000);
            if (!Fired().empty())
                firedIn = frame;
        }
        EXPECT_EQ(firedIn, test.firingFrame) << "expiry " << test.expiry;
        EXPECT_EQ(Source(id)->elapsed, test.elapsedAfter) << "expiry " << test.expiry;
    }
}

TEST_F(TimeSourceTest, FrameSourcesCountOnePerStepWhateverTheFramesLength)
{
    const double id = Create(TIME_SOURCE_GAME_ROOT, 3, 1, "third", -1);
    Call("time_source_start", {Id(id)});
    // One microsecond, five seconds and ten microseconds each count as one frame. The third tick
    // reaches the period of 3, and 3 % 3 leaves elapsed at 0.
    for (int64_t length : {int64_t{1}, 5 * SECOND, int64_t{10}})
        Frame(length);
    EXPECT_EQ(Fired(), std::vector<std::string>{"third"});
    EXPECT_EQ(Source(id)->elapsed, 0);
}

TEST_F(TimeSourceTest, TheGameTimeRootTakesTheStepsTimeAndTheRealTimeRootTheFramesTime)
{
    const double real = Create(TIME_SOURCE_REAL_ROOT, 1, 0, "real", -1);
    const double game = Create(TIME_SOURCE_GAME_ROOT, 1, 0, "game", -1);
    Call("time_source_start", {Id(real)});
    Call("time_source_start", {Id(game)});
    TimeSources_AddRealTime(SECOND);
    // The real-time source has a whole second pending from the call above and fires. The game-time
    // source is given only the half second of the step, so it stays half a period short.
    TimeSources_StepPass(SECOND / 2);
    EXPECT_EQ(Fired(), std::vector<std::string>{"real"});
    EXPECT_EQ(Source(game)->elapsed, SECOND / 2);
}

TEST_F(TimeSourceTest, AOneShotSourceStopsWithNothingRemainingAndStartingItReloadsOneRepetition)
{
    const double id = Create(TIME_SOURCE_REAL_ROOT, 1, 1, "once");
    Call("time_source_start", {Id(id)});
    Frame(1);
    // The second frame finds the source stopped: it neither counts nor fires again.
    Frame(1);
    EXPECT_EQ(Fired(), std::vector<std::string>{"once"});
    EXPECT_EQ(Call("time_source_get_state", {Id(id)}).val, 3.0);
    // Firing the last repetition sets elapsed to the period, so nothing remains.
    EXPECT_EQ(Call("time_source_get_time_remaining", {Id(id)}).val, 0.0);
    EXPECT_EQ(Call("time_source_get_reps_remaining", {Id(id)}).val, 0.0);
    Call("time_source_start", {Id(id)});
    EXPECT_EQ(Call("time_source_get_reps_remaining", {Id(id)}).val, 1.0);
    Frame(1);
    EXPECT_EQ(Fired().size(), 2u);
    // Starting again reloads the remaining repetitions but does not clear the completed ones, so
    // the two runs add up.
    EXPECT_EQ(Call("time_source_get_reps_completed", {Id(id)}).val, 2.0);
}

TEST_F(TimeSourceTest, CallbacksGetTheirOwnCopyOfTheArguments)
{
    RValue arguments = MakeArray({MakeString("copied")});
    const double id
        = Call("time_source_create", {Id(TIME_SOURCE_REAL_ROOT), RValue(1.0), RValue(1.0), m_callback, arguments}).val;
    RValue changed = MakeString("changed");
    // The caller's array changes after the source was created. A source that shared the array
    // would log "changed".
    Array_SetElement(&arguments, &changed, 0);
    // Configure adds a count before cloning and the clone takes one away, so the caller's array is
    // back at 1.
    EXPECT_EQ(arguments.pRefArray->referenceCount, 1) << "the caller's array keeps its references";
    Call("time_source_start", {Id(id)});
    Frame(1);
    EXPECT_EQ(Fired(), std::vector<std::string>{"copied"});
}

// ---- States ----

TEST_F(TimeSourceTest, PauseResumeAndStartReachEveryDescendant)
{
    const double parent = Create(TIME_SOURCE_GAME_ROOT, 1, 0, "parent");
    const double child = Create(parent, 1, 0, "child");
    const double grandchild = Create(child, 1, 0, "grandchild");
    auto State = [this](double id) { return Call("time_source_get_state", {Id(id)}).val; };

    Call("time_source_start", {Id(parent)});
    EXPECT_EQ(State(grandchild), 1.0) << "starting makes every descendant active";
    // Pausing the child also pauses the grandchild, so the pause of the parent that follows finds
    // both already paused and changes only the parent.
    Call("time_source_pause", {Id(child)});
    Call("time_source_pause", {Id(parent)});
    EXPECT_EQ(State(parent), 2.0);
    EXPECT_EQ(State(grandchild), 2.0);
    Call("time_source_resume", {Id(parent)});
    // No source remembers which call paused it, so one resume at the top wakes the whole tree.
    EXPECT_EQ(State(child), 1.0) << "resuming reaches those paused on their own";
    Call("time_source_stop", {Id(parent)});
    // Every source here is active with a repetition left, which is what Stop needs to change a
    // state.
    EXPECT_EQ(State(grandchild), 3.0);
    Call("time_source_reset", {Id(parent)});
    EXPECT_EQ(State(child), 0.0);
    // The game-time root has a state of its own and can be paused, unlike the other two roots.
    Call("time_source_pause", {Id(TIME_SOURCE_GAME_ROOT)});
    EXPECT_EQ(State(TIME_SOURCE_GAME_ROOT), 2.0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TimeSourceTest, TheRootsRefuseWhatTheyCannotDo)
{
    struct Case {
        const char* builtin;
        std::vector<RValue> arguments;
        const char* message;
    };
    // Root 0 is a plain source without a state, so starting and pausing it are refused. Root 1 has
    // a state but still cannot be stopped, reset, configured or destroyed. Id 2 is tried through
    // call_cancel, the builtin that reaches the call-later tree.
    const Case cases[] = {
        {"time_source_start", {Id(0)}, "Error: Cannot change the state of a stateless built-in time source\n"},
        {"time_source_pause", {Id(0)}, "Error: Cannot change the state of a stateless built-in time source\n"},
        {"time_source_stop", {Id(1)}, "Error: Cannot stop a built-in time source\n"},
        {"time_source_reset", {Id(0)}, "Error: Cannot reset a built-in time source\n"},
        {"time_source_reconfigure", {Id(1), RValue(1.0), RValue(0.0), m_callback},
            "Error: Cannot reset a built-in time source\n"},
        {"time_source_destroy", {Id(1)}, "Error: Cannot destroy a built-in time source\n"},
        {"call_cancel", {Id(2)}, "Error: Cannot destroy a built-in time source\n"},
    };
    for (const Case& test : cases) {
        // Each case must produce exactly one line, so the lines of the previous case are dropped
        // first.
        m_consoles.Clear();
        Call(test.builtin, test.arguments);
        EXPECT_EQ(m_consoles.Debug(), std::vector<std::string>{test.message}) << test.builtin;
    }
    // The refused calls left the game-time root active.
    EXPECT_EQ(Call("time_source_get_state", {Id(TIME_SOURCE_GAME_ROOT)}).val, 1.0);
}

// ---- Queries ----

TEST_F(TimeSourceTest, GettersAnswerInTheSourcesUnitsAndUndefinedForRootsAndEndlessRepetitions)
{
    // The parent counts seconds and repeats without end, the children count frames; that covers
    // both units and both answers for the remaining repetitions.
    const double parent = Create(TIME_SOURCE_REAL_ROOT, 2.5, 0, "parent", -1);
    const double first = Create(parent, 4, 1, "first", 3);
    const double second = Create(parent, 4, 1, "second");
    // Kept as 2'500'000 microseconds and divided back to exactly 2.5.
    EXPECT_EQ(Call("time_source_get_period", {Id(parent)}).val, 2.5);
    EXPECT_EQ(Call("time_source_get_period", {Id(first)}).val, 4.0);
    EXPECT_EQ(Call("time_source_get_units", {Id(first)}).val, 1.0);
    EXPECT_EQ(Call("time_source_get_reps_remaining", {Id(first)}).val, 3.0);
    EXPECT_EQ(Call("time_source_get_reps_remaining", {Id(parent)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("time_source_get_parent", {Id(first)}).val, parent);
    EXPECT_EQ(Call("time_source_get_parent", {Id(parent)}).val, 0.0);
    EXPECT_EQ(Call("time_source_get_period", {Id(TIME_SOURCE_REAL_ROOT)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("time_source_get_state", {Id(TIME_SOURCE_REAL_ROOT)}).Kind(), VALUE_UNDEFINED);
    const RValue children = Call("time_source_get_children", {Id(parent)});
    ASSERT_EQ(children.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_Length(children.pRefArray), 2);
    // Children are appended when they are adopted, so the array follows the order of creation.
    EXPECT_EQ(children.pRefArray->items[0].val, first);
    EXPECT_EQ(children.pRefArray->items[1].val, second);
    EXPECT_EQ(Call("time_source_exists", {Id(second)}).Kind(), VALUE_BOOL);
    EXPECT_EQ(Call("time_source_exists", {Id(second)}).val, 1.0);
    EXPECT_EQ(parent, 3.0) << "the first source of a script gets id 3";
}

TEST_F(TimeSourceTest, AnUnknownIdWritesTheIndexErrorAndAnswersNothing)
{
    EXPECT_EQ(Call("time_source_get_period", {Id(42)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("time_source_get_children", {Id(42)}).Kind(), VALUE_UNDEFINED);
    // A source cannot be created under a parent that is not found; the answer is -1 instead of an
    // id.
    EXPECT_EQ(Create(42, 1, 0, "orphan"), -1.0);
    EXPECT_EQ(Call("time_source_exists", {Id(42)}).val, 0.0);
    // Three lines for four calls: the two getters and the creation write one each, while asking
    // whether an id exists is no error.
    EXPECT_EQ(m_consoles.Debug(), std::vector<std::string>(3, IndexError(42)));
    EXPECT_EQ(Call("time_source_exists", {Id(TIME_SOURCE_CALL_LATER_ROOT)}).val, 0.0)
        << "the call-later root is not reached by id";
}

TEST_F(TimeSourceTest, TempoConversions)
{
    // Both conversions divide 60 by their argument: 60 / 120 = 0.5 and 60 / 0.25 = 240. A length
    // of 0 gives infinity and not an error.
    EXPECT_EQ(Call("time_bpm_to_seconds", {RValue(120.0)}).val, 0.5);
    EXPECT_EQ(Call("time_seconds_to_bpm", {RValue(0.25)}).val, 240.0);
    EXPECT_TRUE(std::isinf(Call("time_seconds_to_bpm", {RValue(0.0)}).val));
}

// ---- Configuration ----

TEST_F(TimeSourceTest, ConfigurationChecksReportInTheirOrderAndTheSourceIsNotCreated)
{
    struct Case {
        std::vector<RValue> arguments;  // after the parent id
        std::vector<std::string> reports;
        std::vector<std::string> debugLines;
    };
    const RValue text = MakeString("nothing to call");
    // Each case breaks one setting. Wrong units are the only one with two reports, since Configure
    // raises the error and CheckPeriod writes its line and raises it again. -1 is missing from the
    // bad repetition values because it stands for endless.
    const Case cases[] = {
        {{RValue(1.0), RValue(2.0), m_callback},
            {"Illegal time source unit type: 2", "Illegal time source unit type: 2"},
            {"Error: Time source units were invalid and so the period could not be validated.\n"}},
        {{RValue(1.0), RValue(0.0), text}, {"Time source callback must be a method or function"}, {}},
        {{RValue(1.0), RValue(0.0), m_callback, RValue(1.0)}, {"Time source callback arguments must be an array"}, {}},
        {{RValue(1.0), RValue(0.0), m_callback, MakeArray({}), RValue(0.0)},
            {"Illegal time source repetition value: 0"}, {}},
        {{RValue(1.0), RValue(0.0), m_callback, MakeArray({}), RValue(-2.0)},
            {"Illegal time source repetition value: -2"}, {}},
        {{RValue(1.0), RValue(0.0), m_callback, MakeArray({}), RValue(1.0), RValue(2.0)},
            {"Illegal time source expiry type: 2"}, {}},
    };
    for (const Case& test : cases) {
        Reports().clear();
        m_consoles.Clear();
        std::vector<RValue> arguments{Id(TIME_SOURCE_REAL_ROOT)};
        arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
        EXPECT_EQ(Call("time_source_create", arguments).val, -1.0);
        EXPECT_EQ(Reports(), test.reports);
        std::vector<std::string> lines = test.debugLines;
        // The creation adds its own line after those of the checks.
        lines.push_back("Error: Failed to create the time source\n");
        EXPECT_EQ(m_consoles.Debug(), lines);
    }
    // None of the failed creations left a source in a tree.
    EXPECT_EQ(TimeSources_Count(), 0);
    Reports().clear();
    // With three arguments the call is refused for their number, before any setting is looked at.
    EXPECT_EQ(Call("time_source_create", {Id(0), RValue(1.0), RValue(0.0)}).val, -1.0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"time_source_create: 4-7 arguments are required"});
}

TEST_F(TimeSourceTest, PeriodsAreClippedAndRoundedWithAWarning)
{
    struct Case {
        double period;
        int units;
        int64_t kept;
        const char* warning;
    };
    // 0 seconds is raised to 1e-6, which is 1 microsecond, and 2.7 frames are cut to 2. The huge
    // period is limited without a warning, because only periods that are too short or not whole
    // are announced. A period that is not a number takes the path of one that is too low.
    const Case cases[] = {
        {0.0, 0, 1, "Warning: Second-based time source period was too low and will be clipped (min: 1e-6).\n"},
        {0.5, 1, 1, "Warning: Frame-based time source period was too low and will be clipped (min: 1).\n"},
        {2.7, 1, 2, "Warning: Non-integral period for a frame-based time source will be converted to an integer.\n"},
        {1e300, 0, 0x7FFFFFFFFFFFFC00, nullptr},
        {std::nan(""), 1, 1, "Warning: Frame-based time source period was too low and will be clipped (min: 1).\n"},
    };
    for (const Case& test : cases) {
        m_consoles.Clear();
        const double id = Create(TIME_SOURCE_REAL_ROOT, test.period, test.units, "clipped");
        // A clipped period does not make the creation fail.
        ASSERT_GE(id, 0.0) << test.period;
        EXPECT_EQ(Source(id)->period, test.kept) << test.period;
        EXPECT_EQ(m_consoles.Debug(),
            test.warning != nullptr ? std::vector<std::string>{test.warning} : std::vector<std::string>{})
            << test.period;
    }
}

TEST_F(TimeSourceTest, ReconfiguringPutsTheTreeBackInTheInitialState)
{
    // Both repeat without end, so the child still has repetitions when starting the parent makes
    // it active again.
    const double parent = Create(TIME_SOURCE_REAL_ROOT, 1, 1, "parent", -1);
    const double child = Create(parent, 1, 1, "child", -1);
    Call("time_source_start", {Id(parent)});
    Frame(1);
    Call("time_source_reconfigure", {Id(parent), RValue(2.0), RValue(1.0), m_callback, MakeArray({MakeString("new")})});
    EXPECT_EQ(Call("time_source_get_state", {Id(child)}).val, 0.0);
    EXPECT_EQ(Call("time_source_get_period", {Id(parent)}).val, 2.0);
    Call("time_source_start", {Id(parent)});
    // Drops what the frame before the reconfiguration logged.
    Fired().clear();
    Frame(1);
    Frame(1);
    // In the first frame the child reaches its period of 1 while the parent stands at 1 of 2. In
    // the second both are due, and a source fires before its children are updated, so "new" comes
    // before the last "child".
    EXPECT_EQ(Fired(), (std::vector<std::string>{"child", "new", "child"}));
}

// ---- Destruction ----

TEST_F(TimeSourceTest, ASourceDestroyedInItsOwnCallbackIsAbsentAtOnceAndRemovedAfterTheCallback)
{
    const double id = Create(TIME_SOURCE_REAL_ROOT, 1, 1, "self");
    Call("time_source_start", {Id(id)});
    bool existedInside = true;
    int countInside = -1;
    DuringCallback() = [&] {
        // An update is in progress here, so this marks the source and deletes nothing. The lookup
        // by id passes over a marked source, while the count of descendants still includes it.
        Call("time_source_destroy", {Id(id)});
        existedInside = Call("time_source_exists", {Id(id)}).val != 0.0;
        countInside = TimeSources_Count();
    };
    Frame(1);
    EXPECT_FALSE(existedInside);
    EXPECT_EQ(countInside, 1) << "only marked while its callback runs";
    // The update checks the mark again after the callback and removes the source in the same pass.
    EXPECT_EQ(TimeSources_Count(), 0);
}

// A callback that destroys a sibling whose callback is not running: the deletion waits for the end of
// the update, so the update never meets a freed source (the sanitizer build would see one).
TEST_F(TimeSourceTest, ACallbackThatDestroysItsSiblingsLeavesTheUpdateWhole)
{
    const double first = Create(TIME_SOURCE_REAL_ROOT, 1, 1, "first", -1);
    const double second = Create(TIME_SOURCE_REAL_ROOT, 1, 1, "second", -1);
    const double third = Create(TIME_SOURCE_REAL_ROOT, 1, 1, "third", -1);
    for (double id : {first, second, third})
        Call("time_source_start", {Id(id)});
    bool thirdExisted = true;
    DuringCallback() = [&] {
        if (Fired().back() != "second")
            return;
        // The update has already passed the first source, so only the sweep at the end of the pass
        // removes it. The third is still to come: the update meets its mark and removes it without
        // firing.
        Call("time_source_destroy", {Id(first)});
        Call("time_source_destroy", {Id(third)});
        thirdExisted = Call("time_source_exists", {Id(third)}).val != 0.0;
    };
    Frame(1);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(thirdExisted);
    // Only the second source, whose callback did the destroying, is left.
    EXPECT_EQ(TimeSources_Count(), 1);
    EXPECT_NE(Source(second), nullptr);
}

TEST_F(TimeSourceTest, DestroyingATreeFromInsideOneOfItsCallbacksWaitsForTheUpdate)
{
    const double parent = Create(TIME_SOURCE_GAME_ROOT, 1, 1, "parent", -1);
    const double child = Create(parent, 1, 1, "child", -1);
    Create(child, 1, 1, "grandchild", -1);
    // Starting the parent makes all three levels active, so each of them is due in the first
    // frame.
    Call("time_source_start", {Id(parent)});
    DuringCallback() = [&] {
        if (Fired().back() == "child")
            Call("time_source_destroy", {Id(parent), RValue(true)});
    };
    Frame(1);
    // The parent fires before its children are updated, and the child's callback then marks the
    // whole tree. The grandchild is due as well but is removed unfired; the child and the parent
    // follow as the update returns from each level.
    EXPECT_EQ(Fired(), (std::vector<std::string>{"parent", "child"}));
    EXPECT_EQ(TimeSources_Count(), 0);
}

TEST_F(TimeSourceTest, DestroyingWithoutTheTreeFlagNeedsASourceWithoutChildren)
{
    const double parent = Create(TIME_SOURCE_REAL_ROOT, 1, 0, "parent");
    const double child = Create(parent, 1, 0, "child");
    // Without the second argument a source that has children is refused and nothing changes.
    Call("time_source_destroy", {Id(parent)});
    EXPECT_EQ(m_consoles.Debug(),
        std::vector<std::string>{"Error: Cannot destroy the time source (index " + std::to_string(int(parent))
            + ") until its children have been destroyed\n"});
    // From the bottom up it works: once the child is gone the parent has no children left.
    Call("time_source_destroy", {Id(child)});
    Call("time_source_destroy", {Id(parent)});
    EXPECT_EQ(TimeSources_Count(), 0);
}

TEST_F(TimeSourceTest, DestroyingTheRealTimeRootsTreeDeletesEveryChildAndKeepsTheRoot)
{
    const double parent = Create(TIME_SOURCE_REAL_ROOT, 1, 0, "a");
    Create(parent, 1, 0, "b");
    Create(TIME_SOURCE_REAL_ROOT, 1, 0, "c");
    const double kept = Create(TIME_SOURCE_GAME_ROOT, 1, 0, "d");
    // A root answers itself as its parent, so the removal passes the root to its own RemoveChild,
    // which deletes every child and keeps the root.
    Call("time_source_destroy", {Id(TIME_SOURCE_REAL_ROOT), RValue(true)});
    EXPECT_TRUE(TimeSources_RealRoot().children.empty());
    EXPECT_EQ(Call("time_source_exists", {Id(TIME_SOURCE_REAL_ROOT)}).val, 1.0);
    EXPECT_EQ(Call("time_source_exists", {Id(kept)}).val, 1.0);
    // Only the source under the game-time root is left; the trees do not affect each other.
    EXPECT_EQ(TimeSources_Count(), 1);
}

// ---- call_later ----

TEST_F(TimeSourceTest, CallLaterFiresOnceAndGoesOrLoopsUntilCancelled)
{
    const double once = Call("call_later", {RValue(2.0), RValue(1.0), m_callback}).val;
    const double loop = Call("call_later", {RValue(1.0), RValue(1.0), m_callback, RValue(true)}).val;
    // call_later draws from the same id counter as time_source_create, so its first source gets 3
    // as well.
    EXPECT_EQ(once, 3.0);
    Frame(1);
    Frame(1);
    // The loop fires in both frames and the one-shot, with a period of 2 frames, in the second: 2
    // + 1 = 3.
    EXPECT_EQ(Fired().size(), 3u);
    EXPECT_EQ(TimeSources_Count(), 1) << "the one-shot removed itself";
    // No update is running, so the source is deleted at once and the next frame has nothing to
    // fire.
    Call("call_cancel", {Id(loop)});
    Frame(1);
    EXPECT_EQ(Fired().size(), 3u);
    EXPECT_EQ(TimeSources_Count(), 0);
}

TEST_F(TimeSourceTest, TheTwoFamiliesOfIdsDoNotReachEachOthersSources)
{
    const double created = Create(TIME_SOURCE_REAL_ROOT, 1, 0, "created");
    const double later = Call("call_later", {RValue(1.0), RValue(0.0), m_callback}).val;
    // call_cancel does not find sources made by time_source_create, and time_source_destroy does
    // not find those made by call_later. Each call writes the index error for the id it was given,
    // and both sources stay.
    Call("call_cancel", {Id(created)});
    Call("time_source_destroy", {Id(later)});
    EXPECT_EQ(m_consoles.Debug(),
        (std::vector<std::string>{IndexError(static_cast<int>(created)), IndexError(static_cast<int>(later))}));
    EXPECT_EQ(TimeSources_Count(), 2);
}

// ---- The collector ----

TEST_F(TimeSourceTest, AMethodCallbackLivesAsLongAsItsSourceRefersToIt)
{
    RValue method;
    method.pObj = Method_CreateNative(LogCall, -1, false);
    method.kind = VALUE_OBJECT;
    WZObjectBase* held = method.pObj;
    const double id = Call("time_source_create", {Id(0), RValue(1.0), RValue(1.0), method}).val;
    // Gives up the test's own reference, so from here on the source's proxy is what keeps the
    // method through the collection.
    method = RValue();
    WZObjectBase* proxy = Source(id)->callbackProxy;
    ASSERT_NE(proxy, nullptr);
    // The proxy has to be in the root container, as nothing else marks it for the source.
    EXPECT_TRUE(g_pObjectContainer->objects.Contains(proxy));
    GC_CollectFull();
    EXPECT_GE(held->tableSlot, 0) << "the proxy marked the method";
    Call("time_source_start", {Id(id)});
    // The method can still be called after the collection.
    Frame(1);
    EXPECT_EQ(Fired(), std::vector<std::string>{"*"});

    // Outside an update this deletes the source immediately, and its destructor takes the proxy
    // out of the root container.
    Call("time_source_destroy", {Id(id)});
    EXPECT_FALSE(g_pObjectContainer->objects.Contains(proxy)) << "the proxy left the roots with its source";
}

}  // namespace
