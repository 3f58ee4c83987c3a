#include "Host/HeapReuse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>

namespace {

// A block of megabytes comes from the heap, not a mapping of its own, and once freed the heap keeps
// it for the next one.
TEST(HeapReuse, ABlockOfMegabytesIsKeptForTheNextOne)
{
    Heap_KeepLargeFreedBlocks();
    constexpr size_t BYTES = 12 << 20;
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(BYTES);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    const size_t freeBefore = mallinfo2().fordblks;
    std::free(block);
    EXPECT_GE(mallinfo2().fordblks, freeBefore + BYTES);
}

}  // namespace
