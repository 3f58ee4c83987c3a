#include "Files/Networking/Network_PeerBytes.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include "Host/HeapReuse.h"
#include "Host/HeapReuse_test.h"

namespace {

// A peer's buffer of megabytes, written whole, under the heap that keeps the game's large freed
// blocks: it takes nothing of that heap, and its release hands its pages back to the system.
TEST(NetworkPeerBytes, ALargeBufferLeavesTheHeapAndGoesBackAtItsRelease)
{
    if (!C_LIBRARY_HEAP)
        GTEST_SKIP() << "the heap here is a sanitizer's";
    Heap_KeepLargeFreedBlocks();
    constexpr size_t BYTES = 12 << 20;
    const size_t heapBefore = mallinfo2().arena + mallinfo2().hblkhd;
    const size_t mappedBefore = PeerBytes_Mapped();
    size_t written = 0;
    {
        PeerBytes bytes(BYTES, uint8_t{1});
        // Read before the resident figure, whose reader may take a little of the heap itself.
        EXPECT_EQ(mallinfo2().arena + mallinfo2().hblkhd, heapBefore) << "not from the heap";
        written = ResidentAnonymousKilobytes();
        EXPECT_EQ(PeerBytes_Mapped(), mappedBefore + BYTES);
    }
    EXPECT_EQ(PeerBytes_Mapped(), mappedBefore);
    EXPECT_LE(ResidentAnonymousKilobytes() + BYTES / 1024 * 9 / 10, written) << "handed back";
}

}  // namespace
