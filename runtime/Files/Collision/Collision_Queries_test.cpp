// The collision queries over seeded random rooms: through the tree they answer as a brute-force walk
// with the shape tests; the list decisions and the lazy filling of the tree.

#include "Files/Collision/Collision_Queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "Files/Collision/Collision.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Services/AssetServices.h"

namespace {
using namespace world_test;

// Sprites 0..2: box, precise and rotated masks of different sizes about different origins.
bool SpriteShape(int32_t sprite, float, float, SpriteCollisionShape* out)
{
    // The refusal matches the spriteExists stub, which knows the same three indices. The sizes
    // grow with the index: sprite 0 gets 15 and 11, sprite 2 gets 31 and 19.
    if (sprite < 0 || sprite > 2)
        return false;
    *out = SpriteCollisionShape{0, 0, 15.0f + 8.0f * sprite, 11.0f + 4.0f * sprite, 4 * sprite, 3, sprite, false, {}};
    return true;
}

// A precise answer that depends on the place asked, the same however the query is made.
bool Checkered(float a, float b)
{
    // Cells are 4 units wide and every third diagonal answers no: (9, 5) gives 2 + 1 = 3 and
    // false, (9, 9) gives 2 + 2 = 4 and true. Flooring before the cast keeps the cells equally
    // wide below zero, where a bare cast would merge the two around it.
    return (static_cast<int>(std::floor(a / 4)) + static_cast<int>(std::floor(b / 4))) % 3 != 0;
}

using Set = std::set<CInstance*>;

// The fixture puts the sprite stubs in place and loads three objects, so a query and its
// brute-force twin get their precise answers from the same functions and can differ only in which
// instances they reach.
class QueryTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_AssetServices.spriteExists = [](int32_t sprite) { return sprite >= 0 && sprite <= 2; };
        g_AssetServices.spriteFrameCount = [](int32_t) { return 1; };
        g_AssetServices.spriteCollisionShape = SpriteShape;
        // The answer rests on the corner of the query and ignores the instance, so it does not
        // matter in what order candidates are tested.
        g_AssetServices.spritePreciseRectangle
            = [](int32_t, const CInstance*, float left, float top, float, float) { return Checkered(left, top); };
        g_AssetServices.spritePreciseLine
            = [](int32_t, const CInstance*, float x1, float y1, float, float) { return Checkered(x1, y1); };
        // Adding the two positions makes the answer the same whichever instance of the pair is
        // passed first.
        g_AssetServices.spritePreciseInstances = [](CInstance* first, int32_t, CInstance* second, int32_t, bool) {
            return Checkered(first->x + second->x, first->y + second->y);
        };
        // Objects: wall, mover, and crate, a child of wall.
        ASSERT_TRUE(LoadObjects({Object("wall"), Object("mover"), Object("crate", 0)}));
        CreateColPairs();
    }

    void TearDown() override
    {
        // The service table is global: without the reset these stubs would stay in force for
        // whatever test runs next.
        g_AssetServices = AssetServices{};
        WorldTest::TearDown();
    }

    // 1,000 instances of every kind, angle and scale, a third of them solid.
    void FillRoom(unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> place(0, 2000);
        std::uniform_int_distribution<int> pick(0, 2);
        std::uniform_real_distribution<float> angle(0, 360);
        std::uniform_real_distribution<float> scale(0.5f, 2.0f);
        for (int index = 0; index < 1000; ++index) {
            CInstance* instance = Create(pick(random), place(random), place(random));
            instance->SetSpriteIndex(pick(random));
            // The steps 4, 5 and 3 share no factor, so turned, flipped and solid instances occur
            // in every combination: index 60 is all three, index 4 is only turned.
            if (index % 4 == 0)
                instance->SetImageAngle(angle(random));
            instance->SetImageXScale(scale(random));
            instance->SetImageYScale(index % 5 == 0 ? -scale(random) : scale(random));
            if (index % 3 == 0)
                instance->flags |= INSTANCE_FLAG_SOLID;
            instance->MarkCollisionDirty();
        }
    }

    template <typename Test>
    Set BruteForce(int32_t target, const Test& test)
    {
        Set found;
        for (CInstance* instance = m_room->active.first; instance != nullptr; instance = instance->roomNext) {
            // Liveness and target are checked before the shape test, so the expected set holds
            // only what a query may return.
            if (instance->IsLive() && Collision_MatchesTarget(instance, target) && test(instance))
                found.insert(instance);
        }
        return found;
    }

    // The tree and the room list visit instances in different orders, so matches are compared as
    // sets.
    static Set AsSet(const InstanceMatches& matches) { return Set(matches.begin(), matches.end()); }
};

TEST_F(QueryTest, SeededRoomsAnswerThroughTheTreeAsByABruteForceWalk)
{
    for (const unsigned seed : {1u, 2u}) {
        FillRoom(seed);
        std::mt19937 random(seed + 100);
        // Places reach 50 beyond the range the instances were put in, so queries at and past the
        // edge occur too.
        std::uniform_real_distribution<float> place(-50, 2050);
        // A negative extent gives x2 < x1 or y2 < y1, so corners in reverse order are covered as
        // well.
        std::uniform_real_distribution<float> extent(-120, 120);
        for (int query = 0; query < 60; ++query) {
            const float x1 = place(random);
            const float y1 = place(random);
            const float x2 = x1 + extent(random);
            const float y2 = y1 + extent(random);
            const bool precise = query % 2 == 0;
            for (const int32_t target : {TARGET_ALL, 0, 1, 2}) {
                InstanceMatches rectangle;
                // With a null self and notMe false nobody is skipped, so the walk needs no
                // exclusion either.
                Collision_QueryRectangle(nullptr, x1, y1, x2, y2, target, precise, false, &rectangle);
                ASSERT_EQ(AsSet(rectangle),
                    BruteForce(target,
                        [&](CInstance* candidate) {
                            return Instance_CollisionRectangle(candidate, x1, y1, x2, y2, precise);
                        }))
                    << "rectangle, seed " << seed << " query " << query << " target " << target;

                InstanceMatches line;
                Collision_QueryLine(nullptr, x1, y1, x2, y2, target, precise, false, &line);
                ASSERT_EQ(AsSet(line),
                    BruteForce(target,
                        [&](CInstance* candidate) {
                            return Instance_CollisionLine(candidate, x1, y1, x2, y2, precise);
                        }))
                    << "line, seed " << seed << " query " << query << " target " << target;
            }
            CInstance* mover = m_room->active.first;
            // Query n takes the instance n steps into the room's list, 59 at most, which the 1,000
            // created cover.
            for (int skip = query; skip > 0; --skip)
                mover = mover->roomNext;
            for (const int32_t target : {TARGET_ALL, 0, 2}) {
                InstanceMatches placed;
                // The query runs while the mover still stands at its own place; only afterwards is
                // it moved by hand to compute the expected set.
                mover->InstancePlace(x1, y1, target, &placed);
                const float fromX = mover->x;
                const float fromY = mover->y;
                mover->SetPosition(x1, y1);
                const Set expected = BruteForce(target, [&](CInstance* candidate) {
                    return candidate != mover && Collision_Instance(candidate, mover, true);
                });
                const bool free = std::none_of(expected.begin(), expected.end(),
                    [](const CInstance* candidate) { return (candidate->flags & INSTANCE_FLAG_SOLID) != 0; });
                // The mover goes back before PlaceEmpty and PlaceFree run, since they too must
                // answer for a place the caller does not stand at.
                mover->SetPosition(fromX, fromY);
                ASSERT_EQ(AsSet(placed), expected) << "place, seed " << seed << " query " << query;
                // Only the set for every instance can judge these two: PlaceFree takes no target,
                // and a set narrowed to one object would miss solids of the others.
                if (target == TARGET_ALL) {
                    ASSERT_EQ(mover->PlaceEmpty(x1, y1, TARGET_ALL), expected.empty()) << query;
                    const bool solidFree = std::none_of(expected.begin(), expected.end(),
                        [](const CInstance* c) { return (c->flags & INSTANCE_FLAG_SOLID) != 0; });
                    ASSERT_EQ(mover->PlaceFree(x1, y1), solidFree && free) << query;
                }
                // The place queries must leave the caller where it was, or the following targets
                // would start from a shifted room.
                EXPECT_EQ(mover->x, fromX);
            }
        }
        // The next seed fills an emptied room, and clearing queryAll keeps the first seed's query
        // for every instance from deciding how the second one begins.
        Collision_RebuildTree(true);
        m_room->ClearActive();
        Collision_State().queryAll = false;
    }
}

TEST_F(QueryTest, PlaceFreeOverADeactivatedSolidOnlyIsTrue)
{
    CInstance* wall = Create(0, 0, 0);
    wall->SetSpriteIndex(0);
    wall->flags |= INSTANCE_FLAG_SOLID;
    wall->MarkCollisionDirty();
    CInstance* mover = Create(1, 100, 100);
    mover->SetSpriteIndex(0);
    // The mover stands at (100, 100), far from the wall, so a collision can only come from the
    // place asked about. This answer also proves the setup collides, which gives the later true
    // its meaning.
    EXPECT_FALSE(mover->PlaceFree(2, 2));
    wall->Deactivate();
    EXPECT_TRUE(mover->PlaceFree(2, 2));
    EXPECT_TRUE(mover->PlaceEmpty(2, 2, TARGET_ALL)) << "place_empty ignores deactivated instances";
}

TEST_F(QueryTest, AnObjectWithoutInstancesAnswersAtOnceWithoutTheTree)
{
    CObject* object = nullptr;
    // Object 1 exists but has no instances: the object is still handed out, while its queried flag
    // stays clear because nothing was filled.
    EXPECT_EQ(Collision_PrepareTree(1, &object), TreeDecision::Nothing);
    EXPECT_EQ(object, Object_GetDefinition(1));
    EXPECT_EQ(Object_GetDefinition(1)->flags & OBJECT_FLAG_COLLISION_QUERIED, 0);
    EXPECT_EQ(Collision_PrepareTree(100500, &object), TreeDecision::Lists) << "an instance id walks";

    CInstance* crate = Create(2, 0, 0);
    crate->SetSpriteIndex(0);
    // Wall has no instance of its own here; the crate, an instance of its child, is enough to make
    // the tree the choice.
    EXPECT_EQ(Collision_PrepareTree(0, &object), TreeDecision::Tree);
    EXPECT_NE(Object_GetDefinition(0)->flags & OBJECT_FLAG_COLLISION_QUERIED, 0);
    EXPECT_NE(Object_GetDefinition(2)->flags & OBJECT_FLAG_COLLISION_QUERIED, 0) << "descendants follow";
    EXPECT_NE(crate->flags & INSTANCE_FLAG_IN_COLLISION_TREE, 0u);
}

TEST_F(QueryTest, NearestFurthestAndCount)
{
    CInstance* near = Create(0, 10, 0);
    CInstance* far = Create(2, 100, 0);
    Create(1, 50, 0)->Deactivate();
    // Squared distances from the origin are 100 for near and 10000 for far; the deactivated one at
    // 50 must not enter either comparison.
    EXPECT_EQ(Instance_Nearest(0, 0, TARGET_ALL), near);
    EXPECT_EQ(Instance_Furthest(0, 0, TARGET_ALL), far);
    EXPECT_EQ(Instance_Nearest(0, 0, 1), nullptr) << "deactivated instances do not count";
    EXPECT_EQ(Instance_Nearest(0, 0, near->id), nullptr) << "an instance id gives none";
    EXPECT_EQ(Instance_Count(0), 2) << "with the child";
    EXPECT_EQ(Instance_Count(TARGET_ALL), 2);
    EXPECT_EQ(Instance_Count(far->id), 1);
    EXPECT_EQ(Instance_Count(77), 0);
    // The instance leaves both crate and its parent wall. The mover created earlier is
    // deactivated, so the count of 1 under object 1 is this instance alone.
    far->ChangeObject(1);
    EXPECT_EQ(Instance_Count(0), 1) << "a changed instance counts under its new object only";
    EXPECT_EQ(Instance_Count(1), 1);
}

}  // namespace
