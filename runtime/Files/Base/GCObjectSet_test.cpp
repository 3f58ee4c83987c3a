#include "Files/Base/GCObjectSet.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Distinct object addresses for the set's keys, which it never reads through.
struct alignas(64) Cell {
    char bytes[64];
};
Cell g_Cells[1000];

WZObjectBase* Key(int index) { return reinterpret_cast<WZObjectBase*>(&g_Cells[index]); }

void CountVisit(WZObjectBase* object, void* context)
{
    ++(*static_cast<std::map<WZObjectBase*, int>*>(context))[object];
}

// A visit over a few calls, with removals behind and ahead of it and enough insertions to grow the
// table: were entries moved meanwhile, some would be visited twice or never.
TEST(GCObjectSetTest, VisitSpreadOverCallsSeesEachStartingEntryOnceAndTheChangesAfterItsEnd)
{
    constexpr int STARTING = 300;
    constexpr int ADDED = 500;
    GCObjectSet set;
    set.Init(16);
    for (int i = 0; i < STARTING; ++i)
        set.Insert(Key(i));
    const int capacity = set.Capacity();
    std::map<WZObjectBase*, int> visits;

    set.BeginVisit();
    ASSERT_FALSE(set.VisitSome(CountVisit, &visits, capacity / 2));
    std::map<WZObjectBase*, int> visitsBeforeRemoval = visits;
    for (int i = 0; i < STARTING; i += 3)
        set.Remove(Key(i));
    for (int i = STARTING; i < STARTING + ADDED; ++i)
        set.Insert(Key(i));
    set.Remove(Key(STARTING));
    set.Insert(Key(0));
    EXPECT_TRUE(set.Contains(Key(0)));
    EXPECT_FALSE(set.Contains(Key(3)));
    EXPECT_TRUE(set.Contains(Key(STARTING + 1)));
    EXPECT_FALSE(set.Contains(Key(STARTING)));
    EXPECT_EQ(set.Capacity(), capacity) << "no entry moves during the visit";
    while (!set.VisitSome(CountVisit, &visits, 7)) { }
    EXPECT_FALSE(set.Visiting());

    for (int i = 0; i < STARTING; ++i) {
        int expected = i % 3 == 0 ? visitsBeforeRemoval[Key(i)] : 1;
        EXPECT_EQ(visits[Key(i)], expected) << "starting entry " << i;
    }
    for (int i = STARTING; i < STARTING + ADDED; ++i)
        EXPECT_EQ(visits[Key(i)], 0) << "entered after the start: " << i;
    for (int i = 0; i < STARTING + ADDED; ++i) {
        bool member = i == 0 || (i < STARTING ? i % 3 != 0 : i != STARTING);
        EXPECT_EQ(set.Contains(Key(i)), member) << i;
    }
    EXPECT_EQ(set.Count(), STARTING - STARTING / 3 + 1 + ADDED - 1);
    EXPECT_GT(set.Capacity(), capacity) << "the logged insertions grew it once applied";
    set.Destroy();
}

// A move whose destination cannot hold both sets fills a bigger table over the calls. Changes made to
// either set meanwhile (a removal goes to both, as the collector's removals span the generations) hold
// once it ends.
TEST(GCObjectSetTest, MoveIntoADestinationTooSmallForBothGrowsItOverCallsAndKeepsTheChangesMadeMeanwhile)
{
    GCObjectSet destination;
    GCObjectSet source;
    destination.Init(16);
    source.Init(16);
    for (int i = 0; i < 100; ++i)
        destination.Insert(Key(i));
    for (int i = 100; i < 300; ++i)
        source.Insert(Key(i));
    const int capacity = destination.Capacity();

    source.BeginMoveInto(destination);
    ASSERT_FALSE(source.MoveSomeInto(50));
    for (int removed : {0, 99, 150, 299}) {
        source.Remove(Key(removed));
        destination.Remove(Key(removed));
    }
    destination.Insert(Key(300));
    source.Insert(Key(301));
    EXPECT_TRUE(destination.Contains(Key(300)));
    EXPECT_FALSE(destination.Contains(Key(0)));
    EXPECT_EQ(destination.Capacity(), capacity) << "the old table serves until the bigger one is full";
    int calls = 1;
    while (!source.MoveSomeInto(7))
        ++calls;
    EXPECT_GT(calls, 10);

    for (int i = 0; i < 302; ++i) {
        bool removed = i == 0 || i == 99 || i == 150 || i == 299;
        EXPECT_EQ(destination.Contains(Key(i)), i <= 300 && !removed) << i;
        EXPECT_EQ(source.Contains(Key(i)), i == 301) << i;
    }
    EXPECT_EQ(destination.Count(), 297);
    EXPECT_GT(destination.Capacity(), capacity);
    destination.Destroy();
    source.Destroy();
}

// A set held by a visit well before its move: what enters it in between (and a removal of what it
// held) waits in the log, so only what it held moves and the newcomers stay.
TEST(GCObjectSetTest, MoveOfASetHeldBeforehandMovesOnlyWhatItHeldThen)
{
    GCObjectSet destination;
    GCObjectSet source;
    destination.Init(16);
    source.Init(16);
    for (int i = 0; i < 100; ++i)
        source.Insert(Key(i));
    source.BeginVisit();
    for (int i = 100; i < 150; ++i)
        source.Insert(Key(i));
    source.Remove(Key(0));
    source.BeginMoveInto(destination);
    while (!source.MoveSomeInto(16)) { }

    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(destination.Contains(Key(i)), i > 0 && i < 100) << i;
        EXPECT_EQ(source.Contains(Key(i)), i >= 100) << i;
    }
    EXPECT_EQ(source.Count(), 50);
    destination.Destroy();
    source.Destroy();
}

TEST(GCObjectSetTest, EndingAMoveEarlyFinishesItAndTheDestinationsBiggerTable)
{
    GCObjectSet destination;
    GCObjectSet source;
    destination.Init(16);
    source.Init(16);
    for (int i = 0; i < 200; ++i)
        (i < 100 ? destination : source).Insert(Key(i));
    source.BeginMoveInto(destination);
    ASSERT_FALSE(source.MoveSomeInto(10));
    source.EndVisit();
    EXPECT_FALSE(source.Visiting());
    EXPECT_FALSE(destination.Visiting());
    EXPECT_EQ(source.Count(), 0);
    EXPECT_EQ(destination.Count(), 200);
    destination.Insert(Key(200));
    EXPECT_TRUE(destination.Contains(Key(200))) << "no longer logging";
    destination.Destroy();
    source.Destroy();
}

TEST(GCObjectSetTest, EmptyingDuringAVisitEndsItAndDropsItsLog)
{
    GCObjectSet set;
    set.Init(16);
    set.Insert(Key(0));
    set.BeginVisit();
    set.Insert(Key(1));
    set.Empty();
    EXPECT_FALSE(set.Visiting());
    EXPECT_EQ(set.Count(), 0);
    set.Insert(Key(2));
    EXPECT_TRUE(set.Contains(Key(2)));
    EXPECT_FALSE(set.Contains(Key(1)));
    set.Destroy();
}

}  // namespace
