// The gesture recogniser with injected pointers and a fake clock: an object with every gesture event
// under every position records what it receives and the values of event_data.

#include "Files/Input/Input_Gestures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Files/DS/DS_Map.h"
#include "Files/Function/Function_DS.h"
#include "Files/Input/Input_State.h"
#include "Files/Run/Step_World_test.h"
#include "Host/Timing.h"

namespace {

using namespace step_test;

// The number an object's event list gives the gesture type; the kind goes beside it as the event
// number.
constexpr uint32_t GESTURE = 13;
// In microseconds: ten frames make the default dragTime and rotateTime of 160000, and seven
// outlast the doubleTapTime of 100000.
constexpr int64_t FRAME = 16000;

int64_t s_now = 0;
// The second function moves s_now on by the amount asked for instead of waiting, so time in these
// tests passes only when they say so.
const TimingClock FAKE_CLOCK = {[] { return s_now; }, [](int64_t microseconds) { s_now += microseconds; }};

// One event as the handler received it. The values are copied out because the event's map is there
// to read only while the event runs.
struct Seen {
    int kind;
    std::map<std::string, double> values;
    double operator[](const std::string& key) const
    {
        // A missing key gives -12345 rather than 0, so an expected 0, as for rawdiffX, cannot be
        // met by an entry that was never written.
        const auto found = values.find(key);
        return found != values.end() ? found->second : -12345.0;
    }
};

class GesturesTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Timing_SetClock(&FAKE_CLOCK);
        s_now = 0;
        // The recogniser does nothing for game data of another generation.
        GameData_State().currentGeneration = true;
        // Earlier mouse passes of the program may have decided that no object listens.
        Gestures_Shutdown();
        // The tuning is global and one test turns tapCount off, so each test starts again from the
        // defaults.
        Gestures_Tuning() = GestureTuning{};
        // Every point hits the object, so the tests can place pointers without giving it a
        // position or a mask.
        g_EngineFrameServices.collisionPoint = [](CInstance*, float, float, bool) { return true; };
        for (InputMouseDevice& device : IO_State().devices)
            device = InputMouseDevice{};
    }

    void TearDown() override
    {
        // Trackers and the listening decision are global and would otherwise carry over into the
        // next test.
        Gestures_Shutdown();
        for (InputMouseDevice& device : IO_State().devices)
            device = InputMouseDevice{};
        Timing_SetClock(nullptr);
        StepTest::TearDown();
    }

    // An object with every instance gesture event; its handler keeps what each event saw.
    void Listen()
    {
        std::vector<gamedata::ObjectEvent> events;
        // Only the instance numbers 0..12 are listed, not the global ones from 64 up, so a gesture
        // is not recorded a second time under its global number.
        for (int32_t kind = 0; kind <= 12; ++kind)
            events.push_back({GESTURE, kind, 0});
        ASSERT_TRUE(LoadListed({Object("touchable", -1, events)}));
        HandlerAt(0) = [this](CInstance*, CInstance*) {
            Seen event{g_EventContext.number, {}};
            // An event that comes without a map is still recorded, with no values.
            if (const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.eventData))
                for (const DsMapNode* node = map->FindFirst(); node != nullptr; node = map->Next(node))
                    event.values[RValue::GetText(&node->key)] = node->value.val;
            seen.push_back(event);
        };
        Create(0);
    }

    static void Pointer(int device, bool down, int x, int y)
    {
        // Writes the device state directly. Nothing is recognised until the next Frame, so several
        // pointers can be set to change in the same step.
        InputMouseDevice& pointer = IO_State().devices[device];
        pointer.down[0] = down ? 1 : 0;
        pointer.x = x;
        pointer.y = y;
    }

    // One frame later: the pointers as given, then the recogniser's step.
    void Frame(int64_t step = FRAME)
    {
        // The clock moves before the update, so a press set up at time 0 is first seen at 16000.
        s_now += step;
        Gestures_Update();
    }

    std::vector<int> Kinds() const
    {
        // Kept in order of arrival, so comparing the list checks the sequence as well as the
        // kinds.
        std::vector<int> kinds;
        for (const Seen& event : seen)
            kinds.push_back(event.kind);
        return kinds;
    }

    std::vector<Seen> seen;
};

TEST_F(GesturesTest, AQuickTouchIsOneTapInTheFrameOfItsRelease)
{
    Listen();
    Pointer(0, true, 100, 100);
    Frame();
    Frame();
    // Seen at 16000 and again at 32000, the press is far short of the 160000 that would make it a
    // drag.
    EXPECT_TRUE(seen.empty());
    Pointer(0, false, 100, 100);
    Frame();
    ASSERT_EQ(Kinds(), std::vector<int>{GESTURE_TAP});
    EXPECT_EQ(seen[0]["tapcount"], 1.0);
    EXPECT_EQ(seen[0]["rawposX"], 100.0);
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(Kinds(), std::vector<int>{GESTURE_TAP}) << "nothing more";
}

TEST_F(GesturesTest, TwoQuickTapsCountTwoAndMakeADoubleTap)
{
    // With tapCount on, both taps are reported, counted 1 and 2, ahead of the double tap; with it
    // off, only the double tap is raised.
    struct Case {
        bool tapCount;
        std::vector<int> kinds;
        std::vector<double> tapCounts;
    };
    const Case cases[] = {
        {true, {GESTURE_TAP, GESTURE_TAP, GESTURE_DOUBLE_TAP}, {1, 2}},
        {false, {GESTURE_DOUBLE_TAP}, {}},
    };
    Listen();
    for (const Case& c : cases) {
        // Drops the trackers of the case before, so that its taps cannot count towards this one.
        Gestures_Shutdown();
        seen.clear();
        Gestures_Tuning().tapCount = c.tapCount;
        // The second press is seen one frame, 16000, after the first release and at the same
        // point, well within doubleTapTime and doubleTapDistance.
        for (int tap = 0; tap < 2; ++tap) {
            Pointer(0, true, 50, 60);
            Frame();
            Pointer(0, false, 50, 60);
            Frame();
        }
        // Runs 320000 on, past the double-tap time, so an event raised late would show up in the
        // list too.
        for (int frame = 0; frame < 20; ++frame)
            Frame();
        EXPECT_EQ(Kinds(), c.kinds) << c.tapCount;
        std::vector<double> tapCounts;
        for (const Seen& event : seen)
            if (event.kind == GESTURE_TAP)
                tapCounts.push_back(event["tapcount"]);
        EXPECT_EQ(tapCounts, c.tapCounts) << c.tapCount;
    }
}

TEST_F(GesturesTest, HoldingStillStartsADragAndAFastReleaseFlicks)
{
    Listen();
    Pointer(0, true, 200, 200);
    Frame();
    // The press was seen at 16000 and is now 170000 old, over dragTime, so the drag starts on time
    // alone without any movement.
    Frame(170000);
    ASSERT_EQ(Kinds(), std::vector<int>{GESTURE_DRAG_START});
    EXPECT_EQ(seen[0]["rawdiffX"], 0.0);
    EXPECT_EQ(seen[0]["rawdiffY"], 0.0);
    EXPECT_EQ(seen[0]["diffX"], 0.0);
    // 30 pixels in one frame are 0.3125 inch in 0.016 s, about 19.5 inches a second against a
    // flickSpeed of 2.
    Pointer(0, true, 230, 200);
    Frame();
    // Released where it already was, so the flick has to come from the movement before this frame.
    Pointer(0, false, 230, 200);
    Frame();
    ASSERT_EQ(Kinds(), (std::vector<int>{GESTURE_DRAG_START, GESTURE_DRAGGING, GESTURE_DRAG_END, GESTURE_FLICK}));
    EXPECT_EQ(seen[1]["rawdiffX"], 30.0);
    EXPECT_EQ(seen[2]["isflick"], 1.0);
}

TEST_F(GesturesTest, ASlowReleaseIsNoFlick)
{
    Listen();
    Pointer(0, true, 200, 200);
    Frame();
    Frame(170000);
    // One pixel in a frame is about 0.65 inch a second, below the flickSpeed of 2, so the drag
    // ends without a flick.
    Pointer(0, true, 201, 200);
    Frame();
    Pointer(0, false, 201, 200);
    Frame();
    ASSERT_EQ(Kinds(), (std::vector<int>{GESTURE_DRAG_START, GESTURE_DRAGGING, GESTURE_DRAG_END}));
    EXPECT_EQ(seen[2]["isflick"], 0.0);
}

TEST_F(GesturesTest, FingersMovingApartPinchOut)
{
    Listen();
    Pointer(1, true, 300, 200);
    Pointer(2, true, 340, 200);
    Frame();
    // Each finger moves 10 pixels a step, about 0.104 inch and just over pinchDistance. The gap
    // grows from 40 to 60, 80, 100 and 120 while the midpoint stays at 320.
    for (int step = 1; step <= 4; ++step) {
        Pointer(1, true, 300 - 10 * step, 200);
        Pointer(2, true, 340 + 10 * step, 200);
        Frame();
    }
    std::vector<double> absolute;
    bool started = false;
    for (const Seen& event : seen) {
        started = started || event.kind == GESTURE_PINCH_START;
        if (event.kind == GESTURE_PINCH_OUT) {
            EXPECT_GT(event["relativescale"], 1.0);
            absolute.push_back(event["absolutescale"]);
        }
        EXPECT_NE(event.kind, GESTURE_PINCH_IN);
    }
    EXPECT_TRUE(started);
    ASSERT_FALSE(absolute.empty());
    EXPECT_GT(absolute.front(), 1.0);
    // The absolute scale may repeat but must not fall while the gap keeps growing.
    EXPECT_TRUE(std::is_sorted(absolute.begin(), absolute.end()));
    const auto start
        = std::find_if(seen.begin(), seen.end(), [](const Seen& e) { return e.kind == GESTURE_PINCH_START; });
    ASSERT_NE(start, seen.end());
    EXPECT_EQ((*start)["rawmidpointX"], 320.0);
    EXPECT_EQ((*start)["absolutescale"], 1.0);
    // Lifting one of the two fingers is enough to end the pinch, though the other stays down.
    Pointer(1, false, 0, 0);
    Frame();
    Frame();
    EXPECT_EQ(seen.back().kind, GESTURE_PINCH_END);
}

TEST_F(GesturesTest, ATurnAcrossAngleZeroStartsARotationWithoutAJump)
{
    Listen();
    // Finger 2 circles finger 1 at 1000 pixels, 0.6 degrees a frame from 357 (angle 0 is straight
    // down): 6 degrees over 0.16 s start the rotation, which runs from the next frame.
    auto place = [](double degrees) {
        // Sine goes to x and cosine to y because angle 0 points down the window, where y grows.
        const double radians = degrees * 3.14159265358979 / 180.0;
        Pointer(1, true, 400, 300);
        Pointer(2, true, 400 + static_cast<int>(std::lround(1000 * std::sin(radians))),
            300 + static_cast<int>(std::lround(1000 * std::cos(radians))));
    };
    // Step 5 lands on 360, so the raw angle wraps in mid-turn. Step 11 is 6.6 degrees and 176000
    // after the first, past both rotateAngle and rotateTime.
    for (int step = 0; step <= 11; ++step) {
        place(357.0 + 0.6 * step);
        Frame();
    }
    bool started = false;
    for (const Seen& event : seen) {
        started = started || event.kind == GESTURE_ROTATE_START;
        if (event.kind == GESTURE_ROTATING) {
            // A step is 0.6 degrees and rounding to pixels at this radius adds under 0.1, while a
            // missed wrap would give nearly 360.
            EXPECT_LT(std::fabs(event["relativeangle"]), 2.0) << "no jump of a full turn";
        }
    }
    ASSERT_TRUE(started);
    // One more step in case the rotation only started in the last frame of the loop.
    place(357.0 + 0.6 * 12);
    Frame();
    ASSERT_EQ(seen.back().kind, GESTURE_ROTATING);
    EXPECT_LT(std::fabs(seen.back()["relativeangle"]), 2.0);
    std::vector<std::string> keys;
    for (const auto& [key, value] : seen.back().values)
        keys.push_back(key);
    // The map yields its keys sorted, so this list is in that order and must name the whole
    // content of the event's map.
    EXPECT_EQ(keys,
        (std::vector<std::string>{"absoluteangle", "gesture", "guipivotX", "guipivotY", "guiposX1", "guiposX2",
            "guiposY1", "guiposY2", "pivotX", "pivotY", "posX1", "posX2", "posY1", "posY2", "rawpivotX", "rawpivotY",
            "rawposX1", "rawposX2", "rawposY1", "rawposY2", "relativeangle", "touch1", "touch2"}));
}

TEST_F(GesturesTest, WithoutGestureEventsNoTrackerIsMade)
{
    // Its one event is of type 6, not 13, so the held pointer below must leave no tracker behind.
    ASSERT_TRUE(LoadListed({Object("deaf", -1, {{6, 4, 0}})}));
    Pointer(0, true, 10, 10);
    Frame();
    Frame();
    EXPECT_EQ(Gestures_TrackerCount(), 0);
}

TEST_F(GesturesTest, DistancesAreInInchesAndEventNumbersOffsetForGlobals)
{
    EXPECT_FLOAT_EQ(Gesture_Distance(96.0f, 0.0f), 1.0f);
    // 57.6 and 76.8 pixels are 0.6 and 0.8 inch, whose diagonal is 1.
    EXPECT_FLOAT_EQ(Gesture_Distance(57.6f, 76.8f), 1.0f);
    EXPECT_EQ(Gesture_EventNumber(5, false), 5);
    EXPECT_EQ(Gesture_EventNumber(5, true), 69);
    // The range is checked on the kind before the offset counts: 13 gives -1, not 77.
    EXPECT_EQ(Gesture_EventNumber(13, true), -1);
    EXPECT_EQ(Gesture_EventNumber(-1, false), -1);
}

}  // namespace
