// The event passes: alarms, outside-room and boundary events, view regions and view events, time
// lines and the asynchronous dispatch.

#include <cmath>
#include <span>

#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/DS/DS_Map.h"
#include "Files/Function/Function_DS.h"
#include "Files/Run/Run_Events_Views.h"
#include "Files/Run/Step_World_test.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/TimeLine/TimeLine_Script_test.h"

namespace {
using namespace step_test;

// Event types as the objects below list them and as ran records them: alarm 5 of an instance shows
// up as {id, 2, 5}.
constexpr uint32_t ALARM = 2;
constexpr uint32_t OTHER = 7;

// ---- Alarms ----

TEST_F(StepTest, AlarmFiresTheFrameItCountsDownToZero)
{
    // The object listens to alarm 3 alone, so an entry in ran can only come from the slot that
    // each case sets.
    ASSERT_TRUE(LoadListed({Object("o", -1, {{ALARM, 3, 0}})}));
    LogWith(0);
    struct Case {
        int32_t alarm;
        int firesInFrame;  // 0: never in 5 frames
        int32_t after;
    };
    // A start of 3 reaches zero and fires in frame 3, then drops to -1 in the next frame. A start
    // of 0 drops to -1 without an event, -1 stays put, and 9 is still at 4 after five frames.
    const Case cases[] = {{-1, 0, -1}, {0, 0, -1}, {1, 1, -1}, {3, 3, -1}, {9, 0, 4}};
    for (const Case& test : cases) {
        CInstance* instance = Create(0);
        instance->alarm[3] = test.alarm;
        int firedIn = 0;
        for (int frame = 1; frame <= 5; ++frame) {
            // Cleared before each pass so that a filled ran belongs to this frame. firedIn keeps
            // the last frame that fired, so a second firing later on would also fail the case.
            ran.clear();
            HandleAlarm();
            if (!ran.empty())
                firedIn = frame;
        }
        EXPECT_EQ(firedIn, test.firesInFrame) << "alarm " << test.alarm;
        EXPECT_EQ(instance->alarm[3], test.after) << "alarm " << test.alarm;
        instance->Destroy();
        // The removal is completed here; otherwise the next case's passes would still have this
        // instance to count down.
        m_room->ProcessDeferredDestroys(false);
    }
}

TEST_F(StepTest, InstanceMadeInAnAlarmIsNotCountedDownThatFrame)
{
    // Object 0's alarm 0 makes an object-1 instance whose alarm 5 is set to 1.
    ASSERT_TRUE(LoadListed({Object("maker", -1, {{ALARM, 0, 0}}), Object("made", -1, {{ALARM, 5, 1}})}));
    CInstance* made = nullptr;
    // The new instance goes out through the captured variable, because the test needs its id and
    // alarm after the pass.
    HandlerAt(0) = [&](CInstance*, CInstance*) {
        made = CreateDuringPass(1);
        made->alarm[5] = 1;
    };
    // Only the made object's handler logs, so the maker's own alarm leaves no entry in ran.
    LogWith(1);
    Create(0)->alarm[0] = 1;

    HandleAlarm();
    ASSERT_NE(made, nullptr);
    // Still 1, so the pass that created the instance left it alone. Counted in the same pass it
    // would have reached zero and fired at once.
    EXPECT_EQ(made->alarm[5], 1);
    EXPECT_TRUE(ran.empty());
    // The second pass takes the alarm from 1 to 0, which is when its event is due.
    HandleAlarm();
    EXPECT_EQ(ran, (std::vector<Ran>{{made->id, ALARM, 5}}));
}

// ---- Outside room and boundary ----

class RoomEdgeTest : public StepTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the room it provides is resized next.
        StepTest::SetUp();
        m_room->width = 100;
        m_room->height = 80;
        ASSERT_TRUE(
            LoadListed({Object("o", -1, {{OTHER, OTHER_OUTSIDE_ROOM, 0}, {OTHER, OTHER_INTERSECT_BOUNDARY, 0}})}));
        LogWith(0);
        // Sprite 0 is 10 x 10 about the position.
        g_AssetServices.spriteExists = [](int32_t sprite) { return sprite == 0; };
        // With origin 5 and last pixel 9, the box of an instance at x runs from x - 5 to x + 4,
        // and likewise for y. At x = 104 that is 99 to 108, which still meets a room 100 wide.
        g_AssetServices.spriteCollisionShape = [](int32_t sprite, float, float, SpriteCollisionShape* out) {
            *out = SpriteCollisionShape{};
            out->right = out->bottom = 9;
            out->originX = out->originY = 5;
            return sprite == 0;
        };
    }

    // One step of a sequence: where the instance goes, and how many events of each kind the single
    // pass after it must raise.
    struct Move {
        float x, y;
        int outside, boundary;
    };

    // Makes the moves in order on the instance: each gives the outside-room and boundary events listed.
    void ExpectMoves(CInstance* instance, std::span<const Move> moves)
    {
        // The order matters, because the outside-room event depends on whether the instance was
        // already outside after the move before.
        for (const Move& move : moves)
            EXPECT_EQ(MoveAndCount(instance, move.x, move.y), std::make_pair(move.outside, move.boundary))
                << move.x << ", " << move.y;
    }

    // Moves the instance and runs the pass: how many outside-room and boundary events it got.
    std::pair<int, int> MoveAndCount(CInstance* instance, float x, float y)
    {
        instance->x = x;
        instance->y = y;
        // The position is written straight into the fields, so the bounding box is marked stale by
        // hand; a pass that used the old box would judge the previous place.
        instance->flags |= INSTANCE_FLAG_BBOX_DIRTY;
        ran.clear();
        HandleOther();
        // Subtype 0 is the outside-room event and subtype 1 the boundary event, the two that the
        // object listens to.
        return {static_cast<int>(std::count_if(ran.begin(), ran.end(), [](const Ran& r) { return r.subtype == 0; })),
            static_cast<int>(std::count_if(ran.begin(), ran.end(), [](const Ran& r) { return r.subtype == 1; }))};
    }
};

// Without a sprite the position alone decides, and the far edges belong to the room. The outside
// event marks the change from inside to outside: (10, 81) raises it, (50, 90) does not since the
// instance is already out, and (-1, 40) raises it again after the return to (100, 0). The boundary
// event repeats for as long as the position is out.
TEST_F(RoomEdgeTest, PositionWithoutSpriteLeavesOnceAndCrossesEveryStep)
{
    // In order, on one instance.
    const Move moves[] = {
        {10, 10, 0, 0}, {10, 80, 0, 0},  // y = room height is inside
        {10, 81, 1, 1},                  // leaves: outside once, boundary every step
        {50, 90, 0, 1}, {100, 0, 0, 0},  // back inside at the corner
        {-1, 40, 1, 1},                  // leaves again
    };
    ExpectMoves(Create(0), moves);
}

TEST_F(RoomEdgeTest, SpriteBoxDecidesWithTheBoundingBox)
{
    // Traced along x: at 3 the box covers -2 to 7 and crosses the left edge, and at 106 it covers
    // 101 to 110 and has left the room.
    const Move moves[] = {
        {50, 40, 0, 0}, {3, 40, 0, 1},  // box crosses the left edge: boundary, still in the room
        {104, 40, 0, 1},                // box still reaches x = 99
        {106, 40, 1, 1},                // box wholly right of the room
        {50, -6, 0, 1},                 // box back in, crossing the top
    };
    CInstance* instance = Create(0);
    // The stubbed services know sprite 0 only; it is set before the first pass so that every move
    // is judged by the box.
    instance->sprite_index = 0;
    ExpectMoves(instance, moves);
}

// ---- Views ----

ViewRegion Rectangle(int left, int top, int right, int bottom)
{
    // rotated keeps its default of false, so the region is judged by its rectangle and its empty
    // edge arrays play no part.
    ViewRegion region;
    region.left = left;
    region.top = top;
    region.right = right;
    region.bottom = bottom;
    return region;
}

TEST(ViewRegion, UnrotatedViewIsItsRoundedRectangle)
{
    CRoom room;
    // 10.4 rounds down to 10 and 19.6 up to 20; adding the size of 100 by 50 gives a right side of
    // 110 and a bottom of 70.
    room.views[2].x = 10.4f;
    room.views[2].y = 19.6f;
    room.views[2].width = 100;
    room.views[2].height = 50;
    const ViewRegion region = View_ComputeRegion(room, 2);
    EXPECT_FALSE(region.rotated);
    EXPECT_EQ(
        (std::vector<int>{region.left, region.top, region.right, region.bottom}), (std::vector<int>{10, 20, 110, 70}));
}

TEST(ViewRegion, RotatedViewKeepsItsCornersAndBoundingRectangle)
{
    CRoom room;
    room.views[0].x = 0;
    room.views[0].y = 0;
    room.views[0].width = 100;
    room.views[0].height = 100;
    room.views[0].angle = 45;
    const ViewRegion region = View_ComputeRegion(room, 0);
    ASSERT_TRUE(region.rotated);
    // A square turned by 45 degrees about (50, 50) reaches 50 * sqrt(2) from the centre.
    const int reach = static_cast<int>(50 + 50 * std::sqrt(2.0f));
    // The reach is 120.7, cut to 120 above, so a tolerance of 1 accepts a region that is truncated
    // as well as one that is rounded.
    EXPECT_NEAR(region.right, reach, 1);
    EXPECT_NEAR(region.bottom, reach, 1);
    EXPECT_NEAR(region.left, 100 - reach, 1);
    // The centre is in view; the view's own unrotated corner is not.
    EXPECT_FALSE(View_IsOutside(region, {50, 50, 50, 50}));
    // The point (1, 1) lies within the bounding rectangle, whose left side is near -20, so only
    // the test against the rotated edges can put it outside.
    EXPECT_TRUE(View_IsOutside(region, {1, 1, 1, 1}));
}

TEST(ViewRegion, OutsideAndBoundaryTests)
{
    // The diamond with corners (50, 0), (100, 50), (50, 100), (0, 50) as a rotated region.
    const float xs[4] = {50, 100, 50, 0};
    const float ys[4] = {0, 50, 100, 50};
    // A point is in this diamond when its distances from 50 in x and in y add up to no more than
    // 50.
    const ViewRegion diamond = View_RegionFromCorners(xs, ys);
    const ViewRegion square = Rectangle(0, 0, 100, 100);
    struct Case {
        const char* what;
        const ViewRegion* region;
        ViewBox box;
        bool outside;
        bool boundary;
    };
    // Touching counts as boundary because the box is then not strictly inside. For the diamond,
    // the edge at the upper left is the line x + y = 50: the box from 2 to 10 has sums up to 20
    // and lies wholly beyond it, while the box from 20 to 30 has sums from 40 to 60 and crosses
    // it.
    const Case cases[] = {
        {"strictly inside", &square, {10, 10, 20, 20}, false, false},
        {"touching the right edge", &square, {90, 10, 100, 20}, false, true},
        {"straddling the left edge", &square, {-5, 10, 5, 20}, false, true},
        {"beyond the bottom", &square, {10, 101, 20, 120}, true, false},
        {"point inside", &square, {50, 50, 50, 50}, false, false},
        {"point beyond", &square, {-1, 50, -1, 50}, true, false},
        {"diamond centre", &diamond, {45, 45, 55, 55}, false, false},
        {"in the rectangle's corner, off the diamond", &diamond, {2, 2, 10, 10}, true, false},
        {"across the diamond's edge", &diamond, {20, 20, 30, 30}, false, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(View_IsOutside(*test.region, test.box), test.outside) << test.what;
        EXPECT_EQ(View_IntersectsBoundary(*test.region, test.box), test.boundary) << test.what;
    }
}

TEST_F(StepTest, ViewEventsFireOnlyForVisibleViewsOfAnEnabledRoom)
{
    ASSERT_TRUE(
        LoadListed({Object("o", -1, {{OTHER, OTHER_OUTSIDE_VIEW + 0, 0}, {OTHER, OTHER_OUTSIDE_VIEW + 3, 0}})}));
    LogWith(0);
    m_room->views[0] = RoomView{};
    m_room->views[0].visible = true;
    // View 3 is a copy of view 0 moved to x = 1000, so position is all that separates them: the
    // instance at (320, 240) is in view 0 and left of view 3.
    m_room->views[3] = m_room->views[0];
    m_room->views[3].x = 1000;
    CInstance* instance = Create(0, 320, 240);

    // The first pass runs with visible views but before the room enables them, which shows that a
    // view's own flag is not enough.
    HandleOther();
    EXPECT_TRUE(ran.empty()) << "views disabled";
    m_room->viewsEnabled = true;
    HandleOther();
    // A second pass without any move shows that the view event repeats, unlike the outside-room
    // event, which comes once for each departure.
    HandleOther();
    // Outside view 3 on every step; inside view 0.
    EXPECT_EQ(ran, (std::vector<Ran>{{instance->id, OTHER, 43}, {instance->id, OTHER, 43}}));
}

// ---- Time lines ----

class TimeLineTest : public StepTest {
protected:
    // The moment script is linked before any time line is made, since the moments added later
    // refer to it.
    void SetUp() override
    {
        StepTest::SetUp();
        ASSERT_TRUE(LoadListed({Object("o")}));
        ASSERT_TRUE(program.Link());
        TimeLine_Init();
    }

    void TearDown() override
    {
        // Undone in reverse: the time lines go first, because their moments refer to the script
        // that is unlinked next.
        TimeLine_Init();
        program.Unlink();
        StepTest::TearDown();
    }

    // Time line 0 with a script moment at each step.
    static void MakeTimeLine(const std::vector<int32_t>& steps)
    {
        // Emptying the list first lets the new line take index 0, the index that the tests give
        // their instances.
        TimeLine_Init();
        const int32_t index = TimeLine_Add();
        for (int32_t step : steps)
            TimeLine_Get(index)->InsertScriptMoment(step, timeline_test::MOMENT_SCRIPT);
    }

    // The steps of the moments that ran since the last call.
    static std::vector<int32_t> Performed()
    {
        std::vector<int32_t> steps;
        for (const timeline_test::Seen& seen : timeline_test::SeenMoments())
            steps.push_back(seen.context.number);
        // Reading also empties the record, so each call reports only what ran after the call
        // before it.
        timeline_test::SeenMoments().clear();
        return steps;
    }

    timeline_test::MomentScriptLink program;
};

TEST_F(TimeLineTest, MomentsPassedOverRunInOrder)
{
    struct Case {
        const char* what;
        std::vector<int32_t> moments;
        float position;
        float speed;
        bool loop;
        std::vector<std::vector<int32_t>> perFrame;
        float finalPosition;
    };
    // Going forwards, a frame runs the moments from its position up to but not including position
    // plus speed: at speed 2 the first frame covers 0 and 1 and the second covers 2, ending at 4.
    // Going backwards from 2 it likewise starts with the moment it stands on and ends at -1.
    // Without looping the position runs on past the last moment; with looping the third frame
    // starts over at 0.
    const Case cases[] = {
        {"speed 1", {0, 1}, 0, 1, false, {{0}, {1}, {}}, 3},
        {"speed 2", {0, 1, 2}, 0, 2, false, {{0, 1}, {2}}, 4},
        {"backwards", {0, 1, 2}, 2, -1, false, {{2}, {1}, {0}}, -1},
        {"looping", {0, 1}, 0, 1, true, {{0}, {1}, {0}}, 1},
        {"standing", {0, 1}, 1, 0, false, {{0}, {}}, 1},
    };
    for (const Case& test : cases) {
        MakeTimeLine(test.moments);
        CInstance* instance = Create(0);
        instance->flags |= INSTANCE_FLAG_TIMELINE_RUNNING | (test.loop ? INSTANCE_FLAG_TIMELINE_LOOP : 0);
        // Held by reference, so that the last check reads the position which the passes have
        // written.
        PathTimelineState& state = instance->Path();
        state.timeline_index = 0;
        state.timeline_position = test.position;
        state.timeline_speed = test.speed;
        // Drops anything recorded earlier, so the first frame is compared with its own moments
        // only.
        Performed();
        for (size_t frame = 0; frame < test.perFrame.size(); ++frame) {
            Run_TimeLines();
            EXPECT_EQ(Performed(), test.perFrame[frame]) << test.what << ", frame " << frame + 1;
        }
        EXPECT_FLOAT_EQ(state.timeline_position, test.finalPosition) << test.what;
        instance->Destroy();
        // The old instance has to be gone before the next case, or its running time line would add
        // moments to that case's frames.
        m_room->ProcessDeferredDestroys(false);
    }
}

TEST_F(TimeLineTest, MomentThatMovesThePositionKeepsItsMove)
{
    MakeTimeLine({0, 1, 2, 3});
    // The action runs inside the pass, while the time line is being advanced, which is the
    // situation under test.
    timeline_test::MomentAction() = [](CInstance* self) { self->pathState->timeline_position = 3; };
    CInstance* instance = Create(0);
    instance->flags |= INSTANCE_FLAG_TIMELINE_RUNNING;
    instance->Path().timeline_index = 0;

    Run_TimeLines();
    Run_TimeLines();
    // Moments 1 and 2 are skipped. Had the pass stored its own advanced position over the move,
    // moment 1 would have come next; had it added the speed to the new position, moment 3 would
    // have been missed.
    EXPECT_EQ(Performed(), (std::vector<int32_t>{0, 3}));
}

// ---- Asynchronous events ----

TEST_F(StepTest, PostedMapsRaiseTheirEventsInOrderAtTheNextPassAndGoAfter)
{
    ASSERT_TRUE(LoadListed({Object("listener", -1, {{OTHER, 72, 0}, {OTHER, 70, 0}})}));
    std::vector<int32_t> seen;
    // The map id is noted while the event runs, because it is reset once the pass is over.
    HandlerAt(0) = [&](CInstance* self, CInstance*) {
        Log(self);
        seen.push_back(Async_CurrentMapIds.asyncLoad);
    };
    CInstance* instance = Create(0);
    const int first = DsMap_CreateWithPairs(0, nullptr);
    const int second = DsMap_CreateWithPairs(0, nullptr);
    // Subtype 72 is posted before 70, so the expected order below is that of posting and not of
    // the event numbers.
    Async_QueueMapEvent(first, 72);
    Async_QueueMapEvent(second, 70);
    EXPECT_TRUE(ran.empty());

    Run_AsyncEvents();
    EXPECT_EQ(ran, (std::vector<Ran>{{instance->id, OTHER, 72}, {instance->id, OTHER, 70}}));
    EXPECT_EQ(seen, (std::vector<int32_t>{first, second}));
    EXPECT_EQ(Async_CurrentMapIds.asyncLoad, -1);
    // The maps belong to the queue once posted: the pass destroys them after their events, so the
    // poster must neither keep nor free them.
    EXPECT_EQ(DsMap_Get(first), nullptr);
    EXPECT_EQ(DsMap_Get(second), nullptr);
    ran.clear();
    // A second pass finds nothing, so a posted event is raised once.
    Run_AsyncEvents();
    EXPECT_TRUE(ran.empty());
}

TEST_F(StepTest, APostedBufferIsFreedWithItsMap)
{
    const int buffer = Buffer_Create(8, buffer_fixed, 1);
    Async_QueueMapEventWithBuffer(DsMap_CreateWithPairs(0, nullptr), 70, buffer);
    // -1 names no buffer: the one made next survives.
    Async_QueueMapEventWithBuffer(DsMap_CreateWithPairs(0, nullptr), 70, -1);
    // Posting alone frees nothing; the buffer lasts until the pass that handles its map. No
    // listener is loaded in this test, so the release does not depend on an event being handled.
    EXPECT_NE(Buffer_Get(buffer), nullptr);
    Run_AsyncEvents();
    EXPECT_EQ(Buffer_Get(buffer), nullptr);
}

TEST_F(StepTest, EveryKindOfRequestTakesTheNextId)
{
    const int first = Async_QueueMapEvent(DsMap_CreateWithPairs(0, nullptr), 70)->id;
    // Submitted between two map events, so a numbering of its own for buffer requests would break
    // both checks that follow.
    const int save = BufferAsync_Submit(true, nullptr, "default", false);
    EXPECT_EQ(Async_QueueMapEvent(DsMap_CreateWithPairs(0, nullptr), 70)->id, first + 2);
    EXPECT_EQ(save, first + 1);
    // The pass takes the two posted maps out of the queue and frees them.
    Run_AsyncEvents();
}

TEST_F(StepTest, AMapPostedByAnAsynchronousEventWaitsForTheNextPass)
{
    ASSERT_TRUE(LoadListed({Object("listener", -1, {{OTHER, 70, 0}})}));
    bool postedAgain = false;
    // The guard posts one further map only. Without it each pass would post another, and the last
    // pass could not come up empty.
    HandlerAt(0) = [&](CInstance* self, CInstance*) {
        Log(self);
        if (!postedAgain)
            Async_QueueMapEvent(DsMap_CreateWithPairs(0, nullptr), 70);
        postedAgain = true;
    };
    Create(0);
    Async_QueueMapEvent(DsMap_CreateWithPairs(0, nullptr), 70);
    Run_AsyncEvents();
    // ran is not cleared between the passes, so the sizes are running totals: 1, then 2, then
    // still 2.
    EXPECT_EQ(ran.size(), 1u);
    Run_AsyncEvents();
    EXPECT_EQ(ran.size(), 2u);
    // Nothing is left for a later pass.
    Run_AsyncEvents();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(StepTest, EventsOutsideTheAsynchronousRangeDispatchNothing)
{
    // The listener does have an event for subtype 65, so an empty ran is due to the dispatch and
    // not to a missing event.
    ASSERT_TRUE(LoadListed({Object("listener", -1, {{OTHER, 65, 0}})}));
    LogWith(0);
    Create(0);
    // Subtypes outside the asynchronous range, and 65, dispatch nothing.
    EXPECT_EQ(Run_AsyncDispatch(65), 5);
    EXPECT_EQ(Run_AsyncDispatch(59), -1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(StepTest, AsynchronousEventRunsWhileARoomChangeIsPending)
{
    ASSERT_TRUE(LoadListed({Object("listener", -1, {{OTHER, 62, 0}})}));
    LogWith(0);
    Create(0);
    // Set before the dispatch, so the event runs with the room change already requested.
    g_RoomChangeCode = 4;
    Run_AsyncDispatch(62);
    EXPECT_EQ(ran.size(), 1u);
}
}  // namespace
