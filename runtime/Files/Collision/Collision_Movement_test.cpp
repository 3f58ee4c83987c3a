// Movement commands over a stand-in sprite table (sprite 0: a 16 x 16 box from the position).

#include "Files/Collision/Collision_Movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/Collision/Collision.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Services/AssetServices.h"

namespace {
using namespace world_test;

class MovementTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        UseBoxSprite(16);
        // The order fixes the indices, wall 0 and mover 1, which Wall, Mover and the move target
        // below rely on.
        ASSERT_TRUE(LoadObjects({Object("wall"), Object("mover")}));
        CreateColPairs();
    }

    void TearDown() override
    {
        g_AssetServices = AssetServices{};
        WorldTest::TearDown();
    }

    CInstance* Wall(float x, float y)
    {
        CInstance* wall = Create(0, x, y);
        wall->SetSpriteIndex(0);
        // Needed for the moves that ask for solid instances alone; without it the mover would pass
        // through.
        wall->flags |= INSTANCE_FLAG_SOLID;
        wall->MarkCollisionDirty();
        return wall;
    }

    CInstance* Mover(float x, float y)
    {
        CInstance* mover = Create(1, x, y);
        mover->SetSpriteIndex(0);
        return mover;
    }
};

TEST_F(MovementTest, ContactWithoutALimitMovesUpTo1000StepsAndStopsAtAWall)
{
    CInstance* mover = Mover(0, 0);
    // A limit of 0 stands for 1000 steps of one unit, hence exactly 1000.
    mover->MoveContact(0, 0, false);
    EXPECT_EQ(mover->x, 1000.0f);

    CInstance* blocked = Mover(0, 100);
    Wall(40, 100);
    blocked->MoveContact(0, 0, false);
    // The mover is 16 wide, so at 24 its right side is at 40, where the wall starts. Touching is
    // not meeting, and one step more would overlap.
    EXPECT_EQ(blocked->x, 24.0f) << "touching the wall";
    blocked->MoveContact(0, 5, false);
    EXPECT_EQ(blocked->x, 24.0f);
}

TEST_F(MovementTest, OutsideMovesOnlyFromABlockedPlace)
{
    CInstance* mover = Mover(0, 0);
    mover->MoveOutside(0, 0, true);
    EXPECT_EQ(mover->x, 0.0f) << "a free position does nothing";
    Wall(10, 0);
    // The wall now covers 10 to 26 and the mover 0 to 16. Going left it is free once its right
    // side is at 10, which is x = -6, well before 50 steps.
    mover->MoveOutside(180, 50, true);
    EXPECT_EQ(mover->x, -6.0f);
}

TEST_F(MovementTest, BounceOffAWallOnlyToTheRightNegatesHspeedAlone)
{
    Wall(20, 0);
    CInstance* mover = Mover(0, 0);
    // Moving 6 right gives a box from 6 to 22, which meets the wall at 20. Moving 20 down puts the
    // box below the wall, so that axis is free.
    mover->SetHSpeed(6);
    mover->SetVSpeed(20);
    mover->Bounce(false, false);
    EXPECT_EQ(mover->hspeed, -6.0f);
    EXPECT_EQ(mover->vspeed, 20.0f);

    CInstance* free = Mover(0, 200);
    free->SetHSpeed(3);
    free->SetVSpeed(3);
    free->Bounce(false, false);
    EXPECT_EQ(free->hspeed, 3.0f) << "nothing in the way";
    free->Bounce(true, false);
    // Speeds of 3 and 3 point down to the right, 315 degrees. The search rounds this to tens, but
    // with no try blocked the rounded value is not written back.
    EXPECT_EQ(free->direction, 315.0f) << "the advanced bounce keeps a free direction";
}

TEST_F(MovementTest, TowardsPointSnapAndWrap)
{
    CInstance* mover = Mover(10, 10);
    // The offset (3, 4) has length 5 and is doubled to reach speed 10.
    mover->MoveTowardsPoint(13, 14, 10);
    EXPECT_FLOAT_EQ(mover->hspeed, 6.0f);
    EXPECT_FLOAT_EQ(mover->vspeed, 8.0f);

    mover->SetPosition(37, -21);
    // 37 is nearest to 2 cells of 16; the vertical cell size of 0 leaves y alone.
    mover->MoveSnap(16, 0);
    EXPECT_EQ(mover->x, 32.0f);
    EXPECT_EQ(mover->y, -21.0f);

    m_room->width = 300;
    m_room->height = 200;
    mover->SetPosition(-1, 250);
    Instance_MoveWrap(mover, true, false, 0);
    // -1 + 300 with no margin; y lies outside the room as well but was not asked for.
    EXPECT_EQ(mover->x, 299.0f);
    EXPECT_EQ(mover->y, 250.0f);
    Instance_MoveWrap(mover, false, true, 10);
    // 250 is beyond 200 + 10 and goes back by 200 + 20.
    EXPECT_EQ(mover->y, 30.0f);
}

TEST_F(MovementTest, RandomPlaceIsFreeOrTheInstanceStays)
{
    m_room->width = 64;
    m_room->height = 64;
    CInstance* mover = Mover(500, 500);
    Instance_MoveRandom(mover, 16, 16);
    // The room is 64 wide and the box 16, so 48 is the furthest place that keeps the box inside.
    EXPECT_LE(mover->x, 48.0f);
    EXPECT_EQ(static_cast<int>(mover->x) % 16, 0);
    // A wall over the whole room: every try is occupied.
    CInstance* cover = Wall(-10, -10);
    // Scaled by 10 the wall runs from -10 to 150 on both axes, over the room of 64 and some way
    // past it.
    cover->SetImageXScale(10);
    cover->SetImageYScale(10);
    mover->SetPosition(500, 500);
    Instance_MoveRandom(mover, 0, 0);
    EXPECT_EQ(mover->x, 500.0f);
}

TEST_F(MovementTest, MoveAndCollideSlidesAndListsEachWallOnce)
{
    CInstance* mover = Mover(0, 0);
    std::vector<CInstance*> met;
    Instance_MoveAndCollide(mover, MoveAndCollide{0, 0}, &met);
    EXPECT_TRUE(met.empty());
    EXPECT_EQ(mover->x, 0.0f);

    CInstance* wall = Wall(30, -100);
    // Makes the wall 320 high, from -100 to 220, too tall to slide round.
    wall->SetImageYScale(20);
    MoveAndCollide move;
    move.dx = 40;
    move.dy = 0;
    move.target = 0;
    move.iterations = 8;
    // Steps are 40 / 8 = 5 long. The mover reaches 10, is blocked at 15, and slides diagonally by
    // about 3.54 to 13.54. The next tries all meet the same wall, which must still be listed once.
    Instance_MoveAndCollide(mover, move, &met);
    EXPECT_EQ(met, std::vector<CInstance*>{wall});
    EXPECT_LE(mover->x, 14.0f) << "stopped before the wall";
    EXPECT_GT(mover->x, 0.0f);

    CInstance* limited = Mover(0, 300);
    // This mover starts at y 300, below the wall's end at 220, so the limit alone holds it at 5.
    move.maxX = 5;
    met.clear();
    Instance_MoveAndCollide(limited, move, &met);
    EXPECT_EQ(limited->x, 5.0f) << "clamped around the start";
}

}  // namespace
