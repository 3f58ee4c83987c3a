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
