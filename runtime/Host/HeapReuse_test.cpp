#include "Host/HeapReuse.h"
#include "Host/HeapReuse_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <thread>

namespace {

// A block of megabytes comes from the heap, not a mapping of its own, and once freed the heap keeps
// it for the next one.
TEST(HeapReuse, ABlockOfMegabytesIsKeptForTheNextOne)
{
    if (!C_LIBRARY_HEAP)
        GTEST_SKIP() << "the heap here is a sanitizer's";
    Heap_KeepLargeFreedBlocks();
    constexpr size_t BYTES = 12 << 20;
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(BYTES);
    ASSERT_NE(block, nullptr);
    // The block seen as used, so the compiler cannot leave out the allocation and its free.
    asm volatile("" : : "r"(block) : "memory");
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    const size_t freeBefore = mallinfo2().fordblks;
    std::free(block);
    EXPECT_GE(mallinfo2().fordblks, freeBefore + BYTES);
}

// A prefault's end stops its touching: the tests that look at the touched pages let it finish first,
// waiting until the process holds the pages (or a minute has passed: a loaded machine runs the
// prefault's thread late).
void LetTheTouchFinish(size_t residentBefore, size_t bytes)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (ResidentAnonymousKilobytes() < residentBefore + bytes / 1024 * 9 / 10
        && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The pages a prefault touched stay in memory, kept by the heap for the next blocks, once it ends.
TEST(HeapReuse, APrefaultLeavesItsPagesInTheHeapForTheNextBlocks)
{
    if (!C_LIBRARY_HEAP)
        GTEST_SKIP() << "the heap here is a sanitizer's";
    Heap_KeepLargeFreedBlocks();
    malloc_trim(0);  // the heap's free pages handed back, so the prefault finds none in memory
    constexpr size_t BYTES = 20 << 20;
    const size_t residentBefore = ResidentAnonymousKilobytes();
    const size_t mappedBefore = mallinfo2().hblkhd;
    {
        HeapPrefault prefault(BYTES);
        LetTheTouchFinish(residentBefore, BYTES);
    }
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "from the heap, not mappings of their own";
    EXPECT_GE(ResidentAnonymousKilobytes(), residentBefore + BYTES / 1024 * 9 / 10) << "touched and kept";
    const size_t heapBefore = mallinfo2().arena;
    void* block = std::malloc(BYTES / 2);
    EXPECT_EQ(mallinfo2().arena, heapBefore) << "the next block is taken from the freed ones";
    std::free(block);
}

}  // namespace
