#include "Files/Networking/Network_PeerBytes.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include "Host/HeapReuse.h"
#include "Host/HeapReuse_test.h"

namespace {

constexpr size_t BYTES = 12 << 20;

// Says what went wrong and ends the process with 1 when a figure is not as it must be.
void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::exit(1);
    }
}

void WriteAndReleaseALargeBuffer()
{
    Heap_KeepLargeFreedBlocks();
    const size_t heapBefore = mallinfo2().arena + mallinfo2().hblkhd;
    const size_t mappedBefore = PeerBytes_Mapped();
    size_t written = 0;
    {
        PeerBytes bytes(BYTES, uint8_t{1});
        // Read before the resident figure, whose reader may take a little of the heap itself.
        Require(mallinfo2().arena + mallinfo2().hblkhd == heapBefore, "taken from the heap");
        written = ResidentAnonymousKilobytes();
        Require(PeerBytes_Mapped() == mappedBefore + BYTES, "not counted as mapped");
    }
    Require(PeerBytes_Mapped() == mappedBefore, "still counted as mapped");
    Require(ResidentAnonymousKilobytes() + BYTES / 1024 * 9 / 10 <= written, "not handed back");
    std::exit(0);
}

// A peer's buffer of megabytes, written whole, under the heap that keeps the game's large freed
// blocks: it takes nothing of that heap, and its release hands its pages back to the system.
// In a process of its own: the sockets of earlier tests let go of their buffers on their own
// threads, a while after the test that made them, and would move the figures read here.
TEST(NetworkPeerBytes, ALargeBufferLeavesTheHeapAndGoesBackAtItsRelease)
{
    if (!C_LIBRARY_HEAP)
        GTEST_SKIP() << "the heap here is a sanitizer's";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(WriteAndReleaseALargeBuffer(), testing::ExitedWithCode(0), "");
}

}  // namespace
