// The global group: the events of lives and health, the room speed of both generations, the
// transition fallback, the room's instances, backgrounds and views with and without a room, the
// typed character, the error state, the captions and the arguments of the running call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Background/Background_TestChunk_test.h"
#include "Files/BuiltInVariable/BuiltIn_World_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Function/Function_DateCalendar.h"
#include "Files/Function/Function_Debug.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/IO/Sandbox.h"
#include "Files/Input/Input_State.h"
#include "Files/Room/Room.h"
#include "Files/Services/GraphicsServices.h"
#include "Files/TimeSource/Run_GameClock.h"
#include "Files/VM/VM_Exec.h"
#include "Files/Value/String.h"
#include "Host/Timing.h"

namespace builtin_test {
namespace {

// Slots in the handler table. SetUp binds the object's event 7/6 to slot 0 and event 7/9 to slot
// 1, so these numbers must match the pairs given to Object.
constexpr int NO_MORE_LIVES_HANDLER = 0;
constexpr int NO_MORE_HEALTH_HANDLER = 1;

// Loads one object whose two events only bump a counter, so a test sees an event fire by reading
// the count. Tests that expect an event create an instance of object 0 first.
class BuiltInGlobalTest : public BuiltInTest {
protected:
    void SetUp() override
    {
        BuiltInTest::SetUp();
        ASSERT_TRUE(LoadObjects(
            {world_test::Object("o", -1, {{7, 6, NO_MORE_LIVES_HANDLER}, {7, 9, NO_MORE_HEALTH_HANDLER}})}));
        // Both lambdas capture the fixture, so the slots may be called only while this test object
        // is alive.
        world_test::HandlerAt(NO_MORE_LIVES_HANDLER) = [this](CInstance*, CInstance*) { ++noMoreLives; };
        world_test::HandlerAt(NO_MORE_HEALTH_HANDLER) = [this](CInstance*, CInstance*) { ++noMoreHealth; };
    }

    // Googletest builds a new fixture for each test, so both counts start at zero without a reset.
    int noMoreLives = 0;
    int noMoreHealth = 0;
};

// Covers the edge at which lives run out: the event belongs to the step from above zero to zero,
// not to the value zero itself.
TEST_F(BuiltInGlobalTest, TheLastLifeTellsEveryInstanceOnce)
{
    Create(0);
    struct Step {
        double before;
        double written;
        int fired;
    };
    // 3 to 0 fires. 0 to 0 and -1 to 0 do not, since no life was left to lose. 1 to 0.4 fires
    // because lives are whole and 0.4 becomes 0. 2 to 1 leaves a life, so nothing fires.
    const Step steps[] = {{3, 0, 1}, {0, 0, 0}, {1, 0.4, 1}, {2, 1, 0}, {-1, 0, 0}};
    for (const Step& step : steps) {
        // The old value is put straight into the global rather than through Write, so that setting
        // up a step cannot fire the event it is about to count.
        g_BuiltInGlobals.lives = static_cast<int32_t>(step.before);
        noMoreLives = 0;
        ASSERT_TRUE(Write("lives", RValue(step.written)));
        EXPECT_EQ(noMoreLives, step.fired) << step.before << " -> " << step.written;
    }
    // The last step wrote 0 over -1 without firing, so a write is stored whether or not the event
    // runs.
    EXPECT_EQ(Number("lives"), 0.0);
}

TEST_F(BuiltInGlobalTest, HealthFiresOnlyWhenItDropsFromAboveZero)
{
    Create(0);
    // The first write fires with no earlier one, which relies on health starting above zero.
    ASSERT_TRUE(Write("health", RValue(0.0)));
    EXPECT_EQ(noMoreHealth, 1);
    ASSERT_TRUE(Write("health", RValue(-5.0)));
    // Going from 0 to -5 is a further drop but not one from above zero, so the count stays at 1.
    // The value is kept as written, not clamped to 0.
    EXPECT_EQ(noMoreHealth, 1);
    EXPECT_EQ(Number("health"), -5.0);
    EXPECT_EQ(noMoreLives, 0);
}

TEST_F(BuiltInGlobalTest, RoomSpeedRefusesNothingPositiveAndFollowsTheGenerationsClock)
{
    // 0.4 is above zero but has no whole part, and the room keeps a whole speed, so the write is
    // refused, reported once and leaves the 30 in place.
    EXPECT_FALSE(Write("room_speed", RValue(0.4)));
    EXPECT_EQ(Reports(), std::vector<std::string>{"Trying to set the room speed to a value <= 0."});
    EXPECT_EQ(m_room->speed, 30);

    // The room's field is an integer and the fraction is cut, not rounded: 59.6 is kept as 59.
    ASSERT_TRUE(Write("room_speed", RValue(59.6)));
    EXPECT_EQ(m_room->speed, 59);
    EXPECT_EQ(Number("room_speed"), 59.0);

    // The current generation keeps its speed in the game clock, which outlives the test, so the
    // whole clock is saved here and put back at the end.
    const GameClock savedClock = g_GameClock;
    GameData_State().currentGeneration = true;
    ASSERT_TRUE(Write("room_speed", RValue(59.6)));
    EXPECT_DOUBLE_EQ(Number("room_speed"), 59.6);
    // The room still holds the 59 of the earlier write, which shows that the second write went to
    // the clock alone.
    EXPECT_EQ(m_room->speed, 59);
    GameData_State().currentGeneration = false;
    g_GameClock = savedClock;
}

TEST_F(BuiltInGlobalTest, TransitionKindLogsTheFallbackAndReadsZero)
{
    ConsoleRecorder consoles;
    // The write counts as successful although the value is dropped: the log line is the only trace
    // of the 5, and the read gives 0.
    ASSERT_TRUE(Write("transition_kind", RValue(5.0)));
    EXPECT_EQ(consoles.Output(),
        std::vector<std::string>{"BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn "
                                 "SV_TransitionKind() .\n"});
    EXPECT_EQ(Number("transition_kind"), 0.0);
    ASSERT_TRUE(Write("transition_steps", RValue(9.0)));
    EXPECT_EQ(Number("transition_steps"), 0.0);
}

TEST_F(BuiltInGlobalTest, InstanceIdsCountTheActiveListFromZero)
{
    // -4 is the answer for every index tried outside the list: 0 while it is empty, and later 2
    // and -1 with two instances in it.
    EXPECT_EQ(Number("instance_id", nullptr, 0), -4.0);
    EXPECT_EQ(Number("instance_count"), 0.0);
    const CInstance* first = Create(0);
    const CInstance* second = Create(0);
    // The list keeps the order of creation here, so index 0 is the first instance made and index 1
    // the second.
    EXPECT_EQ(Number("instance_id", nullptr, 0), first->id);
    EXPECT_EQ(Number("instance_id", nullptr, 1), second->id);
    EXPECT_EQ(Number("instance_id", nullptr, 2), -4.0);
    EXPECT_EQ(Number("instance_id", nullptr, -1), -4.0);
    EXPECT_EQ(Number("instance_count"), 2.0);
}

// At namespace scope because the hook below is a lambda without captures, which cannot reach a
// local or a fixture member.
int s_transformMarks = 0;

TEST_F(BuiltInGlobalTest, ViewRegionsMarkTheTransformEvenWithoutARoom)
{
    // The service table is global, so the whole of it is copied before one hook is replaced and
    // put back at the end.
    const GraphicsServices saved = g_GraphicsServices;
    s_transformMarks = 0;
    g_GraphicsServices.markViewTransformDirty = [] { ++s_transformMarks; };

    ASSERT_TRUE(Write("view_wview", RValue(320.0), nullptr, 2));
    EXPECT_EQ(m_room->views[2].width, 320.0f);
    EXPECT_EQ(Number("view_wview", nullptr, 2), 320.0);
    // Index 8 lies past the last view and falls back to view 0 instead of failing.
    EXPECT_EQ(Number("view_wview", nullptr, 8), m_room->views[0].width);
    // A border is not part of the view's region, so this write leaves the count at the 1 that the
    // width write made.
    ASSERT_TRUE(Write("view_hborder", RValue(7.0), nullptr, 2));
    EXPECT_EQ(s_transformMarks, 1);

    // With no room the write still succeeds and marks the transform, but has nowhere to store the
    // 100. Reads then give fixed values: -1 for the view and room sizes, 0 for the camera and the
    // background width.
    Run_SetCurrentRoom(nullptr);
    ASSERT_TRUE(Write("view_wview", RValue(100.0), nullptr, 2));
    EXPECT_EQ(s_transformMarks, 2);
    EXPECT_EQ(Number("view_wview", nullptr, 2), -1.0);
    EXPECT_EQ(Number("room_width"), -1.0);
    EXPECT_EQ(Number("view_camera"), 0.0);
    EXPECT_EQ(Number("background_width"), 0.0);
    Run_SetCurrentRoom(m_room);
    // Still 320, so the 100 written without a room did not reach this one.
    EXPECT_EQ(m_room->views[2].width, 320.0f);
    g_GraphicsServices = saved;
}

TEST_F(BuiltInGlobalTest, BackgroundIndexesOutsideTheEightSelectBackgroundZero)
{
    // 0.25 and 0.75 are exact in a float, so the values read back as doubles can be compared for
    // equality.
    m_room->backgrounds[0].alpha = 0.25f;
    m_room->backgrounds[3].alpha = 0.75f;
    EXPECT_EQ(Number("background_alpha", nullptr, 9), 0.25);
    EXPECT_EQ(Number("background_alpha", nullptr, 3), 0.75);
    // 0.4 counts as false here, so the flag does not follow a plain test for nonzero.
    ASSERT_TRUE(Write("background_htiled", RValue(0.4), nullptr, 3));
    EXPECT_FALSE(m_room->backgrounds[3].tileHorizontally);
    ASSERT_TRUE(Write("background_index", RValue(2.5), nullptr, 3));
    EXPECT_EQ(m_room->backgrounds[3].index, 2);
}

TEST_F(BuiltInGlobalTest, BackgroundSizesAreThoseOfTheAssetTheRecordNames)
{
    background_test::Chunk chunk({background_test::Tileset("grass")});
    ASSERT_TRUE(chunk.Load());
    // The sizes are set on the asset, not on the room's record. Record 2 names asset 0 and so
    // reads 32 by 16.
    Background_Get(0)->width = 32;
    Background_Get(0)->height = 16;
    m_room->backgrounds[2].index = 0;
    EXPECT_EQ(Number("background_width", nullptr, 2), 32.0);
    EXPECT_EQ(Number("background_height", nullptr, 2), 16.0);
    // Background record 0 names no asset.
    EXPECT_EQ(Number("background_width", nullptr, 9), 0.0);
    // The loaded backgrounds and the generation flag are global, so both are put back for the
    // tests that follow.
    Background_Free();
    GameData_State().currentGeneration = false;
}

TEST_F(BuiltInGlobalTest, RoomCaptionTakesATextAndAnythingElseClearsIt)
{
    RValue caption;
    RValue::InitString(&caption, "Level 1");
    ASSERT_TRUE(Write("room_caption", caption));
    EXPECT_EQ(Text("room_caption"), "Level 1");
    // A number is not turned into text here, unlike in caption_lives, where 3 becomes "3": the
    // room loses its caption and the read gives an empty string.
    ASSERT_TRUE(Write("room_caption", RValue(5.0)));
    EXPECT_FALSE(m_room->hasCaption);
    EXPECT_EQ(Text("room_caption"), "");
}

TEST_F(BuiltInGlobalTest, TheLastCharacterIsACharacterNotAByte)
{
    // The state holds a code point and the read encodes it as UTF-8: 0xE9 comes back as the two
    // bytes C3 A9.
    IO_SetLastChar(0xE9);
    EXPECT_EQ(Text("keyboard_lastchar"), "\xC3\xA9");
    // Writing a number is accepted but ignored, so the character set before stays.
    ASSERT_TRUE(Write("keyboard_lastchar", RValue(0.0)));
    EXPECT_EQ(IO_GetLastChar(), 0xE9);
    RValue typed;
    // Two characters of two bytes each with a t between them. The t also ends the hex escape
    // before it, since it is not a hex digit.
    RValue::InitString(&typed, "\xC3\xA9t\xC3\xA9");
    ASSERT_TRUE(Write("keyboard_lastchar", typed));
    EXPECT_EQ(IO_GetLastChar(), 0xE9);
    RValue empty;
    RValue::InitString(&empty, "");
    // An empty string has no first character, and the state becomes 0 instead of keeping the old
    // one.
    ASSERT_TRUE(Write("keyboard_lastchar", empty));
    EXPECT_EQ(IO_GetLastChar(), 0);
}

TEST_F(BuiltInGlobalTest, ErrorStateReadsAndWritesTheReportersState)
{
    ASSERT_TRUE(Write("error_occurred", RValue(true)));
    EXPECT_EQ(Number("error_occurred"), 1.0);
    // 0.49 reads back as 0, so a small nonzero value clears the state.
    ASSERT_TRUE(Write("error_occurred", RValue(0.49)));
    EXPECT_EQ(Number("error_occurred"), 0.0);

    RValue text;
    RValue::InitString(&text, "broken");
    ASSERT_TRUE(Write("error_last", text));
    // Compares pointers, not text: the reporter holds the very string record that was written,
    // without making a new one.
    EXPECT_EQ(Error_LastRecord(), text.pRefString);
    EXPECT_EQ(Text("error_last"), "broken");
    // A number has no string record to share, so it is stored as its text, "12".
    ASSERT_TRUE(Write("error_last", RValue(12.0)));
    EXPECT_EQ(Text("error_last"), "12");
    // With no record at all the read still gives a string, the empty one.
    Error_SetLastRecord(nullptr);
    EXPECT_EQ(Text("error_last"), "");
}

TEST_F(BuiltInGlobalTest, CaptionsShareTheRecordOfTheStringWritten)
{
    // The start values end in a space, which is part of the text and must survive an edit.
    EXPECT_EQ(Text("caption_score"), "Score: ");
    EXPECT_EQ(Text("caption_lives"), "Lives: ");
    EXPECT_EQ(Text("caption_health"), "Health: ");
    RValue caption;
    RValue::InitString(&caption, "Points ");
    ASSERT_TRUE(Write("caption_score", caption));
    // The same pointer as in the value written, so the caption shares the record. The 3 written to
    // caption_lives below is converted to text first.
    EXPECT_EQ(g_BuiltInGlobals.captionScore, caption.pRefString);
    EXPECT_EQ(Text("caption_score"), "Points ");
    ASSERT_TRUE(Write("caption_lives", RValue(3.0)));
    EXPECT_EQ(Text("caption_lives"), "3");
}

TEST_F(BuiltInGlobalTest, FoldersEndInASeparator)
{
    const std::string saved = Sandbox_State().workingDirectory;
    Sandbox_State().workingDirectory = "/games";
    EXPECT_EQ(Text("working_directory"), "/games/");
    // The separator is added even to an empty folder, which then reads as "/".
    Sandbox_State().workingDirectory = "";
    EXPECT_EQ(Text("working_directory"), "/");
    Sandbox_State().workingDirectory = saved;
    // The program's folder depends on the machine, so only its being non-empty and its last
    // character can be checked.
    const std::string program = Text("program_directory");
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.back(), '/');
}

TEST_F(BuiltInGlobalTest, ConstantsHaveTheirKindsAndBits)
{
    EXPECT_EQ(Read("undefined").Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Read("pointer_null").Kind(), VALUE_PTR);
    EXPECT_EQ(Read("pointer_invalid").v64, -1);
    // NaN compares unequal to everything, itself included, so it needs isnan rather than an
    // equality check.
    EXPECT_TRUE(std::isnan(Number("NaN")));
    EXPECT_TRUE(std::isinf(Number("infinity")));
    const RValue pageSize = Read("font_texture_page_size");
    EXPECT_EQ(pageSize.Kind(), VALUE_INT64);
    // A real is written but v64 reads 1024, so the setter stores a whole number. The bits of the
    // double 1024.0 would read as something far larger.
    ASSERT_TRUE(Write("font_texture_page_size", RValue(1024.0)));
    EXPECT_EQ(Read("font_texture_page_size").v64, 1024);
}

// fps_real is the overlay's measure of the last frame, drawn or not: 1,000,000 over its length.
TEST_F(BuiltInGlobalTest, FpsRealReadsTheRateTheFrameMeasured)
{
    // Static so that the lambdas, which have no captures, can use it. Time moves only when the
    // test or the sleep function adds to it.
    static int64_t now = 0;
    static const TimingClock clock = {[] { return now; }, [](int64_t microseconds) { now += microseconds; }};
    Timing_SetClock(&clock);
    // No overlay is switched on, so this shows that the frame is measured even when nothing is
    // drawn.
    g_DebugOverlayFlags = 0;
    DebugOverlay_BeginFrame();
    // A frame of 20,000 microseconds gives 1,000,000 / 20,000 = 50.
    now += 20000;
    DebugOverlay_Draw();
    EXPECT_EQ(Number("fps_real"), 50.0);
    Timing_SetClock(nullptr);
}

TEST_F(BuiltInGlobalTest, CalendarVariablesReadTheClockInTheDatesZone)
{
    std::tm now{};
    ASSERT_TRUE(Date_GetTimeParts(&now));
    // A read may fall into the next year at midnight of the 31st of December, never further.
    EXPECT_NEAR(Number("current_year"), now.tm_year + 1900, 1.0);
    // Months count from 1 here, while tm_mon counts from 0. Only the range is checked, so a change
    // of month during the test does no harm.
    const double month = Number("current_month");
    EXPECT_GE(month, 1.0);
    EXPECT_LE(month, 12.0);
    const double weekday = Number("current_weekday");
    EXPECT_GE(weekday, 0.0);
    EXPECT_LE(weekday, 6.0);
}

// A running call given two arguments.
class BuiltInArgumentsTest : public BuiltInTest {
protected:
    void SetUp() override
    {
        BuiltInTest::SetUp();
        // Two different values, so that a read shows which argument it came from.
        arguments[0] = RValue(10.0);
        arguments[1] = RValue(11.0);
        run.args = arguments;
        run.argCount = 2;
        g_VMCurrentRun = &run;
    }

    void TearDown() override
    {
        // The global points at a member of this fixture, so it is cleared before the fixture goes
        // away.
        g_VMCurrentRun = nullptr;
        BuiltInTest::TearDown();
    }

    RValue arguments[2];
    VMExec run;
};

TEST_F(BuiltInArgumentsTest, ReadsInsideTheCountAndRaisesOutsideIt)
{
    EXPECT_EQ(Number("argument_count"), 2.0);
    EXPECT_EQ(Number("argument", nullptr, 1), 11.0);
    EXPECT_EQ(Number("argument1"), 11.0);
    // A numbered name past the count quietly reads undefined, while the indexed form below fails.
    // The single report checked at the end belongs to the indexed read.
    EXPECT_EQ(Read("argument2").Kind(), VALUE_UNDEFINED);
    RValue out;
    EXPECT_FALSE(Variable_BuiltIn_Get(nullptr, Id("argument"), 2, &out));
    EXPECT_EQ(Reports(), std::vector<std::string>{"illegal access of argument, argument is not provided to script"});
}

TEST_F(BuiltInArgumentsTest, WritesPastTheCountRaiseTheReadsErrorAndStoreNothing)
{
    ASSERT_TRUE(Write("argument", RValue(5.0), nullptr, 1));
    EXPECT_EQ(arguments[1].val, 5.0);
    ASSERT_TRUE(Write("argument0", RValue(6.0)));
    EXPECT_EQ(arguments[0].val, 6.0);
    EXPECT_FALSE(Write("argument", RValue(7.0), nullptr, 2));
    EXPECT_FALSE(Write("argument", RValue(7.0), nullptr, 15));
    EXPECT_FALSE(Write("argument3", RValue(7.0)));
    // One report for each refused write: indexes 2 and 15, which are valid argument numbers but
    // past the count of 2, and the name argument3.
    EXPECT_EQ(Reports().size(), 3u);
    // Any index outside 0..15 selects argument 0, which the call was given.
    ASSERT_TRUE(Write("argument", RValue(8.0), nullptr, 16));
    EXPECT_EQ(arguments[0].val, 8.0);
    EXPECT_EQ(arguments[1].val, 5.0);
}

}  // namespace
}  // namespace builtin_test
