/*
 * Checks the pointer arrays that delete their items, free raw blocks or leave items alone, and the
 * removal of an entry from an instance list. Tracked items append their id to g_Deleted as they
 * die, so a test can read off which items were destroyed and in what order. The fixture empties
 * that shared log before each test, and Fill stores items whose ids equal their indexes.
 */
#include "Files/Base/PointerArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<int> g_Deleted;

struct Tracked {
    explicit Tracked(int id) : id(id) { }
    // Runs after a derived destructor's body, so a TrackedChild sets its flag before its id is
    // logged.
    virtual ~Tracked() { g_Deleted.push_back(id); }
    int id;
};

// Deleted through the base's virtual destructor: both destructors must run.
struct TrackedChild : Tracked {
    explicit TrackedChild(int id, bool* childDestroyed) : Tracked(id), childDestroyed(childDestroyed) { }
    ~TrackedChild() override { *childDestroyed = true; }
    bool* childDestroyed;
};

class OwningArray : public ::testing::Test {
protected:
    void SetUp() override { g_Deleted.clear(); }

    static void Fill(cArray<Tracked*>& array, int count)
    {
        array.SetLength(static_cast<size_t>(count));
        for (int index = 0; index < count; ++index)
            array[static_cast<size_t>(index)] = new Tracked(index);
    }
};

}  // namespace

TEST_F(OwningArray, ShrinkingDisposesExactlyTheEntriesBeyond)
{
    cOwningArrayDelete<Tracked*> array;
    Fill(array, 5);
    array.SetLength(2);
    // Ids equal indexes, so going from 5 entries to 2 must delete 2, 3 and 4, in ascending order.
    EXPECT_EQ(g_Deleted, (std::vector<int>{2, 3, 4}));
    ASSERT_EQ(array.Length(), 2u);
    EXPECT_EQ(array[0]->id, 0);
    EXPECT_EQ(array[1]->id, 1);

    array.SetLength(6);  // grown entries start empty
    for (size_t index = 2; index < 6; ++index)
        EXPECT_EQ(array[index], nullptr);

    // Drops 2, 3 and 4 from the earlier shrink. The four null entries then add nothing to the log,
    // which leaves only 0 and 1.
    g_Deleted.clear();
    array.SetLength(0);
    EXPECT_EQ(g_Deleted, (std::vector<int>{0, 1}));
    EXPECT_EQ(array.Length(), 0u);
}

TEST_F(OwningArray, DestroyingThroughBaseDeletesItemsWithTheirOwnDestructor)
{
    bool childDestroyed = false;
    // Held through the base type, so the reset below reaches the owning destructor only by virtual
    // dispatch.
    std::unique_ptr<cArray<Tracked*>> array = std::make_unique<cOwningArrayDelete<Tracked*>>();
    array->SetLength(2);
    (*array)[0] = new Tracked(0);
    (*array)[1] = new TrackedChild(7, &childDestroyed);

    array.reset();
    EXPECT_EQ(g_Deleted, (std::vector<int>{0, 7}));
    EXPECT_TRUE(childDestroyed);
}

TEST_F(OwningArray, PlainArrayLeavesItemsAlone)
{
    // A stack object that outlives the inner scope: the array must not delete it, and the log is
    // read before its own destructor adds an id.
    Tracked kept(1);
    {
        cArray<Tracked*> array;
        array.SetLength(3);
        array[0] = &kept;
        // In a plain array, disposing only empties the entry and still reports success.
        EXPECT_TRUE(array.DisposeItem(0));
        EXPECT_EQ(array[0], nullptr);
        // Leaves a non-null entry behind for the array's destructor to pass over.
        array[2] = &kept;
    }
    EXPECT_TRUE(g_Deleted.empty());
}

TEST_F(OwningArray, DisposeOutsideArrayIsRefused)
{
    cOwningArrayDelete<Tracked*> owning;
    cArray<Tracked*> plain;
    EXPECT_FALSE(owning.DisposeItem(0));
    EXPECT_FALSE(plain.DisposeItem(0));
    Fill(owning, 1);
    // With one entry, index 1 is the first one outside.
    EXPECT_FALSE(owning.DisposeItem(1));
    EXPECT_TRUE(owning.DisposeItem(0));
    EXPECT_EQ(owning[0], nullptr);
    EXPECT_EQ(g_Deleted, (std::vector<int>{0}));
}

TEST_F(OwningArray, FreeingArrayReleasesBlocks)
{
    cOwningArrayFree<char*> texts;
    texts.SetLength(3);
    texts[0] = static_cast<char*>(MEM_ALLOC_CLEAR(16));
    texts[2] = static_cast<char*>(MEM_ALLOC_CLEAR(4000));
    // Drops the empty entry 1 as well as the block at 2; entry 0 is left for Clear.
    texts.SetLength(1);
    EXPECT_EQ(texts.Length(), 1u);
    texts.Clear();
    EXPECT_EQ(texts.Length(), 0u);
    texts.SetLength(1);
    texts[0] = static_cast<char*>(MEM_ALLOC_CLEAR(100000));  // freed by the destructor
}

struct RemoveCase {
    std::vector<int> items;
    int removed;
    bool found;
    std::vector<int> left;
};

TEST(InstanceListRemove, KeepsOrderAndCountsWhatIsLeft)
{
    const RemoveCase cases[] = {
        {{1, 2, 3}, 2, true, {1, 3}},
        {{1, 2, 3}, 4, false, {1, 2, 3}},
        {{2, 1, 2, 2, 3}, 2, true, {1, 3}},
        {{2}, 2, true, {}},
        {{}, 2, false, {}},
    };
    for (const RemoveCase& c : cases) {
        std::vector<int> values = c.items;
        std::vector<int*> list;
        // Items equal to the removed value all point at this one variable, because the list is
        // matched by pointer. {2, 1, 2, 2, 3} therefore holds the same pointer three times, and
        // removing it takes the count from 5 to 2.
        int removedValue = c.removed;
        for (int& value : values)
            list.push_back(value == c.removed ? &removedValue : &value);
        int count = static_cast<int>(list.size());
        EXPECT_EQ(InstanceList_Remove(list.data(), count, &removedValue), c.found);
        std::vector<int> left;
        // The vector keeps its size; count, updated by the call, says how many leading entries are
        // still valid.
        for (int index = 0; index < count; ++index)
            left.push_back(*list[static_cast<size_t>(index)]);
        EXPECT_EQ(left, c.left);
    }
}
