// The planners in a room of known obstacles, the grid's search and its cells, and instances following
// real paths through the step's path functions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Files/Collision/Collision.h"
#include "Files/Collision/Collision_Queries.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Motion/Motion_Planners.h"
#include "Files/Path/Path_Main.h"
#include "Files/Services/AssetServices.h"

namespace {
using namespace world_test;

using Points = std::vector<std::pair<float, float>>;

Points PointsOf(int32_t path)
{
    Points points;
    const CPath* route = Path_Get(path);
    for (int k = 0; route != nullptr && k < route->GetNumberOfPoints(); ++k)
        points.emplace_back(route->GetPoint(k).x, route->GetPoint(k).y);
    return points;
}

// Sprite 0: a 32 x 32 wall block; sprite 1: a 4 x 4 mover; both from the position.
bool Blocks(int32_t sprite, float, float, SpriteCollisionShape* out)
{
    if (sprite < 0 || sprite > 1)
        return false;
    const float last = sprite == 0 ? 31.0f : 3.0f;
    *out = SpriteCollisionShape{0, 0, last, last, 0, 0, 0, false, {}};
    return true;
}

class PlannerTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_AssetServices.spriteExists = [](int32_t sprite) { return sprite == 0 || sprite == 1; };
        g_AssetServices.spriteFrameCount = [](int32_t) { return 1; };
        g_AssetServices.spriteCollisionShape = Blocks;
        g_AssetServices.pathLength
            = [](int32_t path) { return Path_Exists(path) ? Path_Get(path)->GetLength() : 0.0f; };
        g_AssetServices.pathPoint = [](int32_t path, float fraction, float* x, float* y, float* speed) {
            const PathSample sample = Path_Get(path)->GetPosition(fraction);
            *x = sample.x;
            *y = sample.y;
            *speed = sample.speed;
        };
        ASSERT_TRUE(LoadObjects({Object("wall"), Object("mover")}));
        CreateColPairs();
        Path_FreeAll();
    }
    void TearDown() override
    {
        Motion_PotentialSettings(30, 10, 3, true);
        Grid_FreeAll();
        Path_FreeAll();
        g_AssetServices = AssetServices{};
        WorldTest::TearDown();
    }

    // A room with one solid wall block at (100, 30), and the mover at (0, 50).
    CInstance* RoomWithWall()
    {
        CInstance* wall = Create(0, 100, 30);
        wall->SetSpriteIndex(0);
        wall->flags |= INSTANCE_FLAG_SOLID;
        wall->MarkCollisionDirty();
        CInstance* mover = Create(1, 0, 50);
        mover->SetSpriteIndex(1);
        return mover;
    }

    static bool InWall(float x, float y) { return x + 3 >= 100 && x <= 131 && y + 3 >= 30 && y <= 61; }
};

TEST_F(PlannerTest, DirectionsAreCounterClockwiseWithYDown)
{
    const struct {
        float x, y, want;
    } cases[] = {{10, 0, 0}, {0, 10, 270}, {-10, 0, 180}, {0, -10, 90}, {0, 0, 0}, {10, -10, 45}, {10, 10, 315}};
    for (const auto& c : cases)
        EXPECT_NEAR(Motion_Direction(0, 0, c.x, c.y), c.want, 1e-4) << c.x << ", " << c.y;
}

TEST_F(PlannerTest, TheStraightPlannerStopsAtTheWallAndThePotentialPlannerGoesRound)
{
    CInstance* mover = RoomWithWall();
    const int32_t path = Path_Add();
    EXPECT_FALSE(Motion_LinearPath(mover, path, 200, 50, 4, TARGET_ALL, false));
    const Points straight = PointsOf(path);
    ASSERT_GE(straight.size(), 2u);
    EXPECT_EQ(straight.front(), (std::pair<float, float>{0, 50}));
    EXPECT_LT(straight.back().first, 100.0f);
    EXPECT_GT(straight.back().first, 92.0f);
    EXPECT_FALSE(Path_Get(path)->GetClosed());
    // Planning leaves the instance where it was.
    EXPECT_EQ(mover->x, 0.0f);
    EXPECT_EQ(mover->y, 50.0f);

    EXPECT_TRUE(Motion_PotentialPath(mover, path, 200, 50, 4, 4, TARGET_ALL, false));
    const Points round = PointsOf(path);
    EXPECT_EQ(round.back(), (std::pair<float, float>{200, 50}));
    for (const auto& [x, y] : round)
        EXPECT_FALSE(InWall(x, y)) << x << ", " << y;
    EXPECT_EQ(mover->x, 0.0f);

    // Only another object's instances count for the _object forms: the mover passes through.
    EXPECT_TRUE(Motion_LinearPath(mover, path, 200, 50, 4, 1, true));

    // A step towards a goal within reach answers true even when the goal is blocked; the mover stays.
    mover->SetPosition(96, 26);
    EXPECT_TRUE(Motion_LinearStep(mover, 99, 28, 4, TARGET_ALL, false));
    EXPECT_EQ(mover->x, 96.0f);
    EXPECT_FALSE(Motion_LinearStep(mover, 96, 126, 4, TARGET_ALL, false));
    EXPECT_EQ(mover->y, 30.0f);
    EXPECT_EQ(mover->direction, 270.0f);

    // A missing path, a step of 0 and a factor below 1 plan nothing.
    EXPECT_FALSE(Motion_LinearPath(mover, 9, 200, 50, 4, TARGET_ALL, false));
    EXPECT_FALSE(Motion_LinearPath(mover, path, 200, 50, 0, TARGET_ALL, false));
    EXPECT_FALSE(Motion_PotentialPath(mover, path, 200, 50, 4, 0.5f, TARGET_ALL, false));
    EXPECT_EQ(PointsOf(path).back(), (std::pair<float, float>{200, 50}));
}

TEST_F(PlannerTest, APlanOfTinyStepsTowardsAFarGoalEnds)
{
    CInstance* mover = RoomWithWall();
    const int32_t path = Path_Add();
    EXPECT_FALSE(Motion_LinearPath(mover, path, 0, 1e9f, 1e-3f, TARGET_ALL, false));
    EXPECT_FALSE(Motion_PotentialPath(mover, path, 0, 1e9f, 1e-3f, 2, TARGET_ALL, false));
    EXPECT_FALSE(Motion_LinearPath(mover, path, NAN, 0, 4, TARGET_ALL, false));
    EXPECT_FALSE(Motion_PotentialPath(mover, path, 0, INFINITY, 4, 2, TARGET_ALL, false));
    EXPECT_EQ(mover->y, 50.0f);
}

TEST_F(PlannerTest, PotentialStepsTurnAwayFromTheWall)
{
    CInstance* mover = RoomWithWall();
    mover->SetPosition(88, 40);
    // Straight on, the wall is within three steps; the nearest free directions are 50 degrees off, the
    // one below tried first, and a turn of 90 allows them.
    Motion_PotentialSettings(90, 10, 3, true);
    mover->SetDirection(0);
    EXPECT_FALSE(Motion_PotentialStep(mover, 200, 40, 4, TARGET_ALL, false));
    EXPECT_NEAR(mover->direction, 310.0f, 1e-3);
    EXPECT_NEAR(mover->x, 88 + 4 * std::cos(50 * 3.1415927f / 180), 1e-3);
    // A turn of at most 1 degree (the settings are raised to 1): facing away, only 179 and 181 are open.
    Motion_PotentialSettings(0, 0, 0, false);
    mover->SetPosition(88, 40);
    mover->SetDirection(180);
    EXPECT_FALSE(Motion_PotentialStep(mover, 200, 40, 4, TARGET_ALL, false));
    EXPECT_NEAR(mover->direction, 181.0f, 1e-3);
    EXPECT_LT(mover->x, 88.0f);
    // Boxed in with no turn on the spot: nothing moves.
    mover->SetPosition(96, 40);
    mover->SetDirection(0);
    EXPECT_FALSE(Motion_PotentialStep(mover, 200, 40, 4, TARGET_ALL, false));
    EXPECT_EQ(mover->x, 96.0f);
    EXPECT_EQ(mover->direction, 0.0f);
    Motion_PotentialSettings(30, 10, 3, true);
    EXPECT_FALSE(Motion_PotentialStep(mover, 200, 40, 4, TARGET_ALL, false));
    EXPECT_EQ(mover->direction, 30.0f) << "turns on the spot";
    EXPECT_TRUE(Motion_PotentialStep(mover, mover->x, mover->y - 3, 4, TARGET_ALL, false));
}

TEST_F(PlannerTest, TheGridSearchFindsTheBreadthFirstRoute)
{
    const int32_t grid = Grid_Create(0, 0, 3, 3, 32, 32);
    Grid_MarkCell(grid, 1, 0, true);
    Grid_MarkCell(grid, 1, 1, true);
    const int32_t path = Path_Add();
    ASSERT_TRUE(Grid_FindPath(grid, path, 16, 16, 80, 16, false));
    EXPECT_EQ(PointsOf(path), (Points{{16, 16}, {16, 48}, {16, 80}, {48, 80}, {80, 80}, {80, 48}, {80, 16}}));
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y)
            EXPECT_EQ(Grid_GetCell(grid, x, y), x == 1 && y < 2 ? -1 : 0);
    // Diagonal steps pass only between two free cells: none here, one on an open grid.
    ASSERT_TRUE(Grid_FindPath(grid, path, 16, 16, 80, 16, true));
    EXPECT_EQ(PointsOf(path).size(), 7u);
    const int32_t open = Grid_Create(0, 0, 3, 3, 32, 32);
    ASSERT_TRUE(Grid_FindPath(open, path, 16, 16, 90, 70, true));
    EXPECT_EQ(PointsOf(path), (Points{{16, 16}, {48, 48}, {90, 70}}));

    // A start on a forbidden cell or outside, or no route: false, and the path as it was.
    const Points before = PointsOf(path);
    EXPECT_FALSE(Grid_FindPath(grid, path, 48, 16, 80, 16, false));
    EXPECT_FALSE(Grid_FindPath(grid, path, 96, 16, 80, 16, false));
    Grid_MarkCell(grid, 1, 2, true);
    EXPECT_FALSE(Grid_FindPath(grid, path, 16, 16, 80, 16, true));
    EXPECT_EQ(PointsOf(path), before);
    EXPECT_FALSE(Grid_FindPath(grid, 99, 16, 16, 16, 80, false));
    // Cell centres far out in the room are worked out without overflow.
    const int32_t far = Grid_Create(2000000000, 0, 4, 1, 100000000, 8);
    ASSERT_TRUE(Grid_FindPath(far, path, 2.01e9f, 4, 2.35e9f, 4, false));
    EXPECT_EQ(PointsOf(path).size(), 4u);
    EXPECT_FLOAT_EQ(PointsOf(path)[1].first, 2.15e9f);
    EXPECT_EQ(Grid_GetCell(grid, 0, 2), 0);
}

TEST_F(PlannerTest, GridCellsRectanglesAndSlots)
{
    const int32_t first = Grid_Create(0, 0, 4, 4, 32, 32);
    EXPECT_EQ(Grid_Create(0, 0, 2, 2, 8, 8), 1);
    EXPECT_EQ(Grid_Create(0, 0, 2, 2, 8, 8), 2);
    Grid_Destroy(1);
    EXPECT_EQ(Grid_Create(0, 0, 2, 2, 8, 8), 1);
    int32_t maxIndex = 0, tableSize = 0;
    EXPECT_EQ(Grid_Count(&maxIndex, &tableSize), 3);
    EXPECT_EQ(maxIndex, 2);

    Grid_MarkRectangle(first, -10, 0, 5, 5, true);
    EXPECT_EQ(Grid_GetCell(first, 0, 0), -1);
    EXPECT_EQ(Grid_GetCell(first, 1, 0), 0);
    Grid_MarkRectangle(first, 200, 200, 40, 40, true);
    EXPECT_EQ(Grid_GetCell(first, 1, 1), -1);
    EXPECT_EQ(Grid_GetCell(first, 3, 3), -1);
    Grid_MarkRectangle(first, NAN, 0, 5, 5, false);
    Grid_MarkRectangle(first, -500, -500, -100, -100, false);
    EXPECT_EQ(Grid_GetCell(first, 0, 0), -1);
    Grid_ClearAll(first);
    EXPECT_EQ(Grid_GetCell(first, 3, 3), 0);
    EXPECT_EQ(Grid_GetCell(first, 4, 0), -1);
    EXPECT_EQ(Grid_GetCell(9, 0, 0), -1);

    // An instance's box forbids the cells it covers.
    CInstance* wall = Create(0, 40, 40);
    wall->SetSpriteIndex(0);
    Grid_AddInstance(first, wall, false);
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t y = 0; y < 4; ++y)
            EXPECT_EQ(Grid_GetCell(first, x, y), x >= 1 && x <= 2 && y >= 1 && y <= 2 ? -1 : 0) << x << ", " << y;
}

TEST_F(PlannerTest, GridsOfNoCellsOrTooManyAreRefusedWithALine)
{
    ConsoleRecorder consoles;
    const struct {
        int32_t columns, rows, cellWidth;
    } cases[] = {{0, 10, 8}, {10, -1, 8}, {31623, 31623, 8}, {65536, 65536, 8}, {4, 4, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Grid_Create(0, 0, c.columns, c.rows, c.cellWidth, 8), -1) << c.columns;
    }
    EXPECT_EQ(consoles.Debug().size(), 5u);
    EXPECT_NE(consoles.Debug().front().find("is refused"), std::string::npos);
    int32_t maxIndex = 0, tableSize = 0;
    EXPECT_EQ(Grid_Count(&maxIndex, &tableSize), 0);
    EXPECT_EQ(tableSize, 0);
}

TEST_F(PlannerTest, GridsCopyIntoDsGridsOfTheirSize)
{
    const int32_t grid = Grid_Create(0, 0, 2, 3, 8, 8);
    Grid_MarkCell(grid, 1, 2, true);
    CDS_Grid* copy = new CDS_Grid(2, 3);
    const int32_t same = g_DsGrids.Add(copy);
    const int32_t other = g_DsGrids.Add(new CDS_Grid(3, 3));
    Grid_ToDsGrid(grid, same);
    EXPECT_EQ(copy->Cell(1, 2)->val, -1.0);
    EXPECT_EQ(copy->Cell(0, 2)->val, 0.0);
    Grid_ToDsGrid(grid, other);
    Grid_ToDsGrid(grid, 99);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "Error, grid sizes do not match (mp_grid_to_ds_grid) ", "Invalid source or destination grid"}));
    DS_FreeAll();
}

TEST_F(PlannerTest, InstancesFollowRealPathsByTheirEndActions)
{
    // Straight and open from (0, 0) to (100, 0); the second path slows to half speed at its end.
    const int32_t even = Path_Add(), slowing = Path_Add();
    for (const int32_t path : {even, slowing}) {
        Path_Get(path)->SetClosed(false);
        Path_Get(path)->AddPoint(0, 0, 100);
        Path_Get(path)->AddPoint(100, 0, path == even ? 100.0f : 50.0f);
    }
    struct Case {
        const char* name;
        int32_t path;
        int32_t endAction;
        std::vector<std::pair<float, bool>> steps;  // x and whether the step reached an end
    };
    const Case cases[] = {
        {"stop", even, 0, {{30, false}, {60, false}, {90, false}, {100, true}, {100, false}}},
        {"restart", even, 1, {{30, false}, {60, false}, {90, false}, {0, true}, {30, false}}},
        {"continue", even, 2, {{30, false}, {60, false}, {90, false}, {100, true}, {130, false}}},
        {"reverse", even, 3, {{30, false}, {60, false}, {90, false}, {100, true}, {70, false}}},
        // At 0.3 the point speed is 85: the next step is 30 x 0.85.
        {"point speeds scale the step", slowing, 0, {{30, false}, {55.5f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* instance = Create(1, 300, 300);
        instance->StartPath(c.path, 30, 1, 0, false, c.endAction);
        EXPECT_EQ(instance->x, 0.0f) << "an absolute path starts at its start";
        for (const auto& [x, ended] : c.steps) {
            EXPECT_EQ(instance->AdvancePath(), ended) << x;
            EXPECT_NEAR(instance->x, x, 1e-3);
        }
    }
}

}  // namespace
