#include "Host/HeapReuse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>

#ifndef __has_feature
#define __has_feature(feature) 0
#endif

namespace {

// A sanitizer's allocator takes the place of the C library's, which is what this tunes.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || __has_feature(address_sanitizer) \
    || __has_feature(thread_sanitizer)
constexpr bool C_LIBRARY_HEAP = false;
#else
constexpr bool C_LIBRARY_HEAP = true;
#endif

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
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    const size_t freeBefore = mallinfo2().fordblks;
    std::free(block);
    EXPECT_GE(mallinfo2().fordblks, freeBefore + BYTES);
}

}  // namespace
