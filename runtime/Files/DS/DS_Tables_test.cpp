/*
 * Checks how the tables hand out ids and how destroying one container spreads to those it names.
 * The tests use the global tables and expect exact ids and lengths, so they need tables of length
 * 0 at the start. Nested references are made by hand, as a real holding the id with a mark set in
 * its kind.
 */
#include "Files/DS/DS_Tables.h"

#include <pthread.h>

#include "Files/DS/DS_Fixture_test.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Stack.h"
#include "Files/DS/DS_Value.h"

namespace {

class DsTablesTest : public DsFixture { };

TEST_F(DsTablesTest, DestroyedIdIsReusedAndTheLengthKeepsItsHighWaterMark)
{
    EXPECT_EQ(g_DsLists.Add(new CDS_List), 0);
    EXPECT_EQ(g_DsLists.Add(new CDS_List), 1);
    g_DsLists.Destroy(0);
    EXPECT_EQ(g_DsLists.Add(new CDS_List), 0);

    // The first stack allocates 16 slots and the seventeenth grows the array to 32. Destroying
    // them all lowers the live count to 0 but not the length.
    for (int i = 0; i < 17; ++i)
        g_DsStacks.Add(new CDS_Stack);
    EXPECT_EQ(g_DsStacks.length, 17);
    EXPECT_EQ(g_DsStacks.capacity, 32);
    for (int i = 0; i < 17; ++i)
        g_DsStacks.Destroy(i);
    int maxId = 0;
    int length = 0;
    EXPECT_EQ(DsStack_Census(&maxId, &length), 0);
    EXPECT_EQ(maxId, -1);
    EXPECT_EQ(length, 17);
}

// A list that names itself, and two maps that name each other, are destroyed once without a crash.
TEST_F(DsTablesTest, CyclesOfNestedContainersAreDestroyedOnce)
{
    int listId = g_DsLists.Add(new CDS_List);
    RValue self(static_cast<double>(listId));
    self.kind |= DS_MARK_LIST;
    g_DsLists.slots[listId]->Add(&self);
    // The list is marked as clearing when it meets its own id, so the cascade passes over it.
    g_DsLists.slots[listId]->Clear();
    EXPECT_TRUE(g_DsLists.Valid(listId)) << "clearing a list does not destroy the list itself";
    g_DsLists.slots[listId]->Add(&self);
    // Here the slot is emptied before the delete, so the list's own id finds nothing.
    g_DsLists.Destroy(listId);
    EXPECT_FALSE(g_DsLists.Valid(listId));

    int first = g_DsMaps.Add(new CDS_Map);
    int second = g_DsMaps.Add(new CDS_Map);
    RValue key = Text("other");
    RValue toSecond(static_cast<double>(second)), toFirst(static_cast<double>(first));
    toSecond.kind |= DS_MARK_MAP;
    toFirst.kind |= DS_MARK_MAP;
    g_DsMaps.slots[first]->Add(&key, &toSecond);
    g_DsMaps.slots[second]->Add(&key, &toFirst);
    // Clearing the first map destroys the second, whose value names the first again. The first is
    // still clearing, so it survives, empty.
    g_DsMaps.slots[first]->Clear();
    EXPECT_FALSE(g_DsMaps.Valid(second));
    EXPECT_TRUE(g_DsMaps.Valid(first));
    EXPECT_EQ(g_DsMaps.slots[first]->Size(), 0);
}

// A chain of lists nested far deeper than a small stack could follow a frame a level is destroyed
// whole, on a thread with such a stack.
TEST_F(DsTablesTest, DeeplyNestedContainersAreDestroyedWithoutRecursion)
{
    constexpr int DEPTH = 20000;
    // Static, so the lambda can use it without a capture; only a captureless lambda converts to
    // the function pointer that pthread_create takes.
    static int outer;
    outer = g_DsMaps.Add(new CDS_Map);
    int inner = g_DsLists.Add(new CDS_List);
    RValue key = Text("chain");
    RValue first(static_cast<double>(inner));
    first.kind |= DS_MARK_LIST;
    g_DsMaps.slots[outer]->Add(&key, &first);
    // Starts at 1 because the first list already exists, which makes DEPTH lists in all.
    for (int level = 1; level < DEPTH; ++level) {
        const int next = g_DsLists.Add(new CDS_List);
        RValue link(static_cast<double>(next));
        link.kind |= DS_MARK_LIST;
        g_DsLists.slots[inner]->Add(&link);
        inner = next;
    }
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 262144 bytes over 20000 levels leave about 13 bytes a level, too little for a stack frame
    // each.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t destroyer;
    ASSERT_EQ(pthread_create(
                  &destroyer, &attributes,
                  [](void*) -> void* {
                      g_DsMaps.Destroy(outer);
                      return nullptr;
                  },
                  nullptr),
        0);
    // The census below may only run once the other thread has finished destroying.
    pthread_join(destroyer, nullptr);
    pthread_attr_destroy(&attributes);
    int maxId = 0;
    int length = 0;
    EXPECT_EQ(DsList_Census(&maxId, &length), 0);
    EXPECT_EQ(length, DEPTH);
}

}  // namespace
