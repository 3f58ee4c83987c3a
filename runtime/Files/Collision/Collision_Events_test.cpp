// The collision pass over a stand-in sprite table (one 16 x 16 box mask): who is in the tree, pairs
// found once per step from alternating sides, solid instances held back, NaN boxes kept out.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/Collision/Collision.h"
#include "Files/Collision/Collision_Queries.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Services/AssetServices.h"

namespace {
using namespace world_test;

// Object takes its events as {COLLISION, index of the other object, handler index}: {COLLISION, 1,
// 0} runs handler 0 when an instance meets one of object 1.
constexpr uint32_t COLLISION = 4;

// Returning true keeps the tree search going, so the vector ends up with each entry that the
// search reports.
bool CollectAll(CInstance* instance, void* context)
{
    static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
    return true;
}

class CollisionEventsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        UseBoxSprite(16);
    }

    void TearDown() override
    {
        g_AssetServices = AssetServices{};
        WorldTest::TearDown();
    }

    // Objects read, then marked as the room start does.
    void Load(const ObjectList& objects)
    {
        // A failed ASSERT leaves Load alone, not the test that called it; the test body then goes
        // on without marked collision pairs.
        ASSERT_TRUE(LoadObjects(objects));
        CreateColPairs();
    }

    CInstance* Placed(int32_t objectIndex, float x, float y)
    {
        CInstance* instance = Create(objectIndex, x, y);
        // Sprite 0 is the box mask. An instance whose mask sprite does not exist is passed over
        // when the tree is filled, so the tests need this before they look at the tree.
        instance->SetSpriteIndex(0);
        return instance;
    }

    static std::vector<CInstance*> TreeEntries()
    {
        std::vector<CInstance*> entries;
        int32_t hits = 0;
        // The area reaches far beyond the places the tests use, so the search stands for a listing
        // of the whole tree.
        Collision_Tree()->Search({-1e9f, -1e9f, 1e9f, 1e9f}, &hits, CollectAll, &entries);
        return entries;
    }
};

// The boxes run from 0 to 16 and from 8 to 24 on both axes, so they overlap through all four
// steps. Neither instance has a speed, which leaves the order of the pair as the thing that
// changes.
TEST_F(CollisionEventsTest, OverlappingPairMeetsOncePerStepFromAlternatingSides)
{
    Load({Object("a", -1, {{COLLISION, 1, 0}}), Object("b", -1, {{COLLISION, 0, 1}})});
    CInstance* a = Placed(0, 0, 0);
    CInstance* b = Placed(1, 8, 8);
    std::vector<std::string> log;
    HandlerAt(0) = [&](CInstance* self, CInstance* other) {
        // A wrong partner gives "?" and a wrong self adds "!", so the exact strings looked up
        // below also prove which instance played which part.
        log.push_back(std::string("a meets ") + (other == b ? "b" : "?") + (self == a ? "" : "!"));
    };
    HandlerAt(1) = [&](CInstance* self, CInstance* other) {
        log.push_back(std::string("b meets ") + (other == a ? "a" : "?") + (self == b ? "" : "!"));
    };
    CInstance* firstOfPair[4];
    for (CInstance*& first : firstOfPair) {
        // Cleared for each step, so the size of 2 means one event for each side in this step and
        // not a running total.
        log.clear();
        HandleCollision();
        ASSERT_EQ(Collision_State().pairs.size(), 1u);
        first = Collision_State().pairs[0].first;
        EXPECT_EQ(log.size(), 2u);
        // The two lines are looked up without regard to order, since the side that comes first
        // changes from step to step.
        EXPECT_NE(std::find(log.begin(), log.end(), "a meets b"), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), "b meets a"), log.end());
    }
    // Steps 0 and 2 must agree, steps 1 and 3 must agree, and the two groups must differ: strict
    // alternation, which a single comparison could not show.
    EXPECT_NE(firstOfPair[0], firstOfPair[1]);
    EXPECT_EQ(firstOfPair[0], firstOfPair[2]);
    EXPECT_EQ(firstOfPair[1], firstOfPair[3]);
}

TEST_F(CollisionEventsTest, SolidMoverEndsAtItsPreviousPlaceAndItsEventSeesItThere)
{
    Load({Object("mover", -1, {{COLLISION, 1, 0}}), Object("wall")});
    CInstance* wall = Placed(1, 40, 0);
    wall->flags |= INSTANCE_FLAG_SOLID;
    // The flag is written straight into the instance, so it has to be marked by hand for the
    // collision code to look at it again.
    wall->MarkCollisionDirty();
    CInstance* mover = Placed(0, 20, 0);
    mover->SetHSpeed(10);
    // Plays a step in which the mover went from 20 to 30. Its box now runs from 30 to 46 and
    // overlaps the wall's, which starts at 40.
    mover->xprevious = 20;
    mover->SetPosition(30, 0);
    float seenX = -1;
    HandlerAt(0) = [&](CInstance* self, CInstance*) { seenX = self->x; };
    HandleCollision();
    // The handler runs after the mover was put back, so it reads 20 and not the overlapping 30.
    // Trying the speed of 10 again leads to 30 and the wall once more, hence 20 at the end too.
    EXPECT_EQ(seenX, 20.0f);
    EXPECT_EQ(mover->x, 20.0f) << "the retried motion still meets the wall";
    EXPECT_EQ(wall->x, 40.0f);
}

// The first three instances share one place, so what tells them apart is their object's part in
// collision events and not where they are.
TEST_F(CollisionEventsTest, OnlyCollidingInstancesEnterTheTree)
{
    Load({Object("plain"), Object("listener", -1, {{COLLISION, 2, 0}}), Object("target")});
    CInstance* plain = Placed(0, 0, 0);
    CInstance* listener = Placed(1, 0, 0);
    CInstance* target = Placed(2, 0, 0);
    // Same object as the instance that stays out: being solid is enough to enter the tree,
    // whatever the object's events are.
    CInstance* solid = Placed(0, 50, 0);
    solid->flags |= INSTANCE_FLAG_SOLID;
    solid->MarkCollisionDirty();
    Collision_RefreshTree();
    const auto inTree
        = [](const CInstance* instance) { return (instance->flags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0; };
    EXPECT_FALSE(inTree(plain));
    EXPECT_TRUE(inTree(listener));
    EXPECT_TRUE(inTree(target)) << "the target of a collision event";
    EXPECT_TRUE(inTree(solid));
    EXPECT_EQ(TreeEntries().size(), 3u);

    // The object is marked as a query would mark it. A rebuild with false keeps such marks and so
    // lets the plain instance in; a rebuild with true drops them and puts it out again.
    Object_GetDefinition(0)->MarkCollisionQueried();
    Collision_RebuildTree(false);
    EXPECT_TRUE(inTree(plain)) << "named by a query";
    Collision_RebuildTree(true);
    EXPECT_FALSE(inTree(plain)) << "query marks reset";
    EXPECT_TRUE(inTree(solid));
}

TEST_F(CollisionEventsTest, NaNBoxStaysOutOfTheTreeAndLeavesNothingBehind)
{
    // The object collides with itself, so both instances qualify for the tree and the box alone
    // decides.
    Load({Object("o", -1, {{COLLISION, 0, 0}})});
    CInstance* kept = Placed(0, 100, 100);
    CInstance* lost = Placed(0, 0, 0);
    Collision_RefreshTree();
    ASSERT_EQ(TreeEntries().size(), 2u);
    // The root of -1 is NaN. Comparisons with NaN are false, so a box made from it has no place in
    // a tree ordered by coordinates.
    lost->SetPosition(std::sqrt(-1.0f), 0);
    Collision_RefreshTree();
    EXPECT_EQ(lost->flags & INSTANCE_FLAG_IN_COLLISION_TREE, 0u);
    EXPECT_EQ(TreeEntries(), std::vector<CInstance*>{kept});
    // The instance has no tree entry by now, and its removal must not take the other one's entry
    // with it.
    lost->Destroy();
    m_room->ProcessDeferredDestroys(false);
    EXPECT_EQ(TreeEntries(), std::vector<CInstance*>{kept});
    HandleCollision();
}

TEST_F(CollisionEventsTest, DestroyedInstanceLeavesTheTreeAndBothLists)
{
    Load({Object("o", -1, {{COLLISION, 0, 0}})});
    CInstance* gone = Placed(0, 0, 0);
    Collision_RefreshTree();
    // The refresh put the instance in the tree; moving it then links it to the refresh list and
    // the event list as well. Its destruction therefore has three places to clear.
    gone->SetPosition(3, 3);
    ASSERT_TRUE(gone->treeRefreshLink.IsLinked());
    ASSERT_TRUE(gone->collisionEventLink.IsLinked());
    gone->Destroy();
    // Destroy leaves the removal to this call, so the tree and the lists are looked at after it.
    m_room->ProcessDeferredDestroys(false);
    EXPECT_TRUE(TreeEntries().empty());
    EXPECT_TRUE(Collision_State().refreshList.IsEmpty());
    EXPECT_TRUE(Collision_State().eventList.IsEmpty());
}

TEST_F(CollisionEventsTest, CollisionPairsMarkBothObjects)
{
    Load({Object("a", -1, {{COLLISION, 2, 0}}), Object("b"), Object("c")});
    EXPECT_NE(Object_GetDefinition(0)->flags & OBJECT_FLAG_HAS_COLLISION_EVENTS, 0);
    // The object between the two by index is named by no event and has none, so it must stay
    // unmarked.
    EXPECT_EQ(Object_GetDefinition(1)->flags & OBJECT_FLAG_HAS_COLLISION_EVENTS, 0);
    EXPECT_NE(Object_GetDefinition(2)->flags & OBJECT_FLAG_HAS_COLLISION_EVENTS, 0);
    // The key packs both object indices into 64 bits, here 2 in the high half and 0 in the low
    // half.
    EXPECT_EQ(Collision_State().pairSet.count((uint64_t{2} << 32) | 0), 1u);
}

}  // namespace

namespace {

TEST_F(CollisionEventsTest, ManagedInstancesMeetInTheManagedPassWhileExcluded)
{
    gamedata::ObjectDefinition managed = Object("managed", -1, {{COLLISION, 1, 0}});
    managed.managed = true;
    Load({managed, Object("plain")});
    ASSERT_NE(Object_GetDefinition(0)->flags & OBJECT_FLAG_MANAGED, 0);
    CInstance* a = Placed(0, 0, 0);
    // The instance carries its own managed flag beside the object's, and the exclusion mask is
    // tested against the instance's.
    a->flags |= INSTANCE_FLAG_MANAGED;
    Placed(1, 4, 4);
    int events = 0;
    HandlerAt(0) = [&](CInstance*, CInstance*) { ++events; };

    Collision_ExcludeManagedInstances();
    // Excluding rebuilds the tree at once, so the flag is gone before a step has run.
    EXPECT_EQ(a->flags & INSTANCE_FLAG_IN_COLLISION_TREE, 0u);
    for (int step = 1; step <= 2; ++step) {
        HandleCollision();
        EXPECT_TRUE(Collision_State().pairs.empty()) << "the tree holds no managed instance";
        // One event for each step although the tree pass finds no pair, so these come from the
        // separate managed pass.
        EXPECT_EQ(events, step);
    }
    Collision_IncludeManagedInstances();
    EXPECT_NE(a->flags & INSTANCE_FLAG_IN_COLLISION_TREE, 0u);
    HandleCollision();
    // Two events while excluded and one after: back in the tree, the instance must not be handled
    // by both passes, which would give 4.
    EXPECT_EQ(events, 3);
}

}  // namespace
