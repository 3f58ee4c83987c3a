/*
 * Puts small pools, checked and unchecked, through carving, freeing, reuse and Init, and compares
 * the addresses and counters that each step leaves behind. Tests that expect the exact counts of
 * an untouched pool draw one from FreshPool. The others keep one static pool across repeated runs,
 * so what they check holds whatever an earlier run left in it.
 */
#include "Files/Base/MemoryManager_Bucket.h"

#include "Files/Base/MemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

namespace {

constexpr size_t Element = 64;
constexpr size_t Page = 4096;
// 4096 / 64 - 1 = 63, so the first allocation from a new page leaves 62 elements free.
constexpr size_t PerPage = Page / Element - 1;
using CheckedPool = CBucket<Element, Page, true>;
using UncheckedPool = CBucket<Element, Page, false>;

// A pool of its own for each run of a test, so a repeated run starts as the first did. Pools live
// for the rest of the run: their pages stay in the manager's page index.
template <typename Pool>
Pool& FreshPool()
{
    // A deque never moves its elements when it grows at the end. That matters because each page
    // header stores its pool's address, which has to stay valid.
    static std::deque<Pool> pools;
    return pools.emplace_back();
}

TEST(Bucket, FirstPageHandsOutItsElementsFromTheTopDown)
{
    CheckedPool& pool = FreshPool<CheckedPool>();
    auto* first = static_cast<unsigned char*>(pool.Alloc(false));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.FreeCount(), PerPage - 1);
    EXPECT_EQ(pool.HandedOutCount(), 1u);
    // The first 8 bytes are skipped because carving overwrites them with a null link after the
    // fill.
    EXPECT_TRUE(std::all_of(first + sizeof(void*), first + Element, [](unsigned char byte) { return byte == 0x78; }))
        << "a fresh element keeps the page fill past its link";

    std::vector<uintptr_t> elements{reinterpret_cast<uintptr_t>(first)};
    for (size_t index = 1; index < PerPage; ++index) {
        elements.push_back(reinterpret_cast<uintptr_t>(pool.Alloc(true)));
        EXPECT_EQ(elements[index], elements[index - 1] - Element) << "descending, one element apart";
        EXPECT_EQ(elements[index] % Element, 0u);
    }
    const uintptr_t pageStart = elements.back() - Element;  // the lowest element follows the 16-byte header
    EXPECT_GE(elements.back(), pageStart + 16);
    EXPECT_LT(elements.back() - 16 - Element, pageStart + 16);
    EXPECT_EQ(pool.FreeCount(), 0u);

    // Allocation 64: the free list is empty and all 63 elements are carved, so a second page is
    // added.
    EXPECT_NE(pool.Alloc(false), nullptr);
    EXPECT_EQ(pool.FreeCount(), PerPage - 1) << "an empty free list brings a new page";
    EXPECT_TRUE(pool.CheckFreeList());
}

TEST(Bucket, ClearedElementIsZero)
{
    static CheckedPool pool;
    auto* element = static_cast<unsigned char*>(pool.Alloc(true));
    EXPECT_TRUE(std::all_of(element, element + Element, [](unsigned char byte) { return byte == 0; }));
}

TEST(Bucket, CheckedFreeTakesOnlyItsOwnElements)
{
    CheckedPool& pool = FreshPool<CheckedPool>();
    CheckedPool& other = FreshPool<CheckedPool>();
    void* mine = pool.Alloc(false);
    void* theirs = other.Alloc(false);

    // The refused call must leave the counters alone, hence still 62 free on the next line.
    EXPECT_FALSE(pool.Free(theirs));
    EXPECT_EQ(pool.FreeCount(), PerPage - 1);
    EXPECT_TRUE(pool.Free(mine));
    EXPECT_EQ(pool.FreeCount(), PerPage);
    EXPECT_EQ(pool.HandedOutCount(), 0u);
    // The free list is last in, first out, so the element just freed comes back before any further
    // carving.
    EXPECT_EQ(pool.Alloc(false), mine);
    EXPECT_TRUE(other.Free(theirs));
}

TEST(Bucket, UncheckedFreeTrustsItsCallerAndCheckFreeListNoticesStrays)
{
    UncheckedPool& pool = FreshPool<UncheckedPool>();
    alignas(Element) static unsigned char stray[Element];
    // Handing one element out first keeps the handed-out count from dropping below zero when the
    // stray is returned.
    ASSERT_NE(pool.Alloc(false), nullptr);
    EXPECT_TRUE(pool.CheckFreeList());
    EXPECT_TRUE(pool.Free(stray));
    EXPECT_FALSE(pool.CheckFreeList());
}

TEST(Bucket, ManagerFreeReturnsAnElementToItsOwnPool)
{
    static CheckedPool pool;
    void* element = pool.Alloc(false);
    const uint32_t freeBefore = pool.FreeCount();
    // No pool is named here: the owner has to be found from the address alone.
    MemoryManager_Free(element);
    EXPECT_EQ(pool.FreeCount(), freeBefore + 1);
    EXPECT_EQ(pool.Alloc(false), element);
}

TEST(Bucket, InitEmptiesThePool)
{
    static CheckedPool pool;
    void* element = pool.Alloc(false);
    pool.Init();
    EXPECT_EQ(pool.FreeCount(), 0u);
    // Init cleared the page list that the checked Free walks, so the old address matches nothing.
    EXPECT_FALSE(pool.Free(element)) << "the old pages are no longer the pool's";
    EXPECT_NE(pool.Alloc(false), nullptr);
    // The count restarts from the new page alone: 63 added, one taken.
    EXPECT_EQ(pool.FreeCount(), PerPage - 1);
}

TEST(Bucket, ElementSizeIsTheTemplateArgument)
{
    static CBucket<32768, 1048576, true> frames;
    const CBucketBase& base = frames;
    EXPECT_EQ(base.GetElementSize(), 32768u);
}

}  // namespace
