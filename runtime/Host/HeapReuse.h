#pragma once
// During the start, the C library's heap keeps freed blocks of up to 16 MB for the next allocation
// instead of handing them back to the system at once. The start makes and drops many blocks of
// megabytes (texture pages, their recorded uploads, the driver's copies): each fresh block from the
// system costs a page fault for every 4 KB touched, where a reused one costs none. The C library
// raises these limits by itself only as such blocks are freed, to each one's size; this starts them
// where the start needs.
//
// Once the game runs, blocks of megabytes are others' to size: a peer's WebSocket messages (up to
// 16 MiB each, copied a few times on their way to the script), a script's buffers. Kept by the heap,
// each such block stays in memory after its free, and the small blocks allocated between them keep
// the heap from shrinking, so a peer that sends large messages without end would set the game's
// footprint. So the end of the start hands back what the heap kept free, and from then on a block
// of a megabyte or more that the heap has no free room for is mapped for itself and handed back at
// its free instead of growing the heap (a limit held fixed, so that no free raises it again): the
// heap never grows past what the start made of it for such blocks.

#include <atomic>
#include <cstddef>
#include <vector>

#include "Host/Thread.h"

// Called at the start of a game, before its first large allocation.
void Heap_KeepLargeFreedBlocks();
// Called when the start is over, before the first step.
void Heap_ReturnLargeFreedBlocks();

// Faults in the heap's next pages on a thread of its own while the caller does work that leaves the
// other processors idle (the graphics driver's loading). The blocks are freed when it ends, kept by
// the heap as above, so the allocations that follow find their pages already there instead of
// faulting each 4 KB on the caller's thread. Its end stops the faulting where it has got to: a
// slow system never holds the caller up.
class HeapPrefault {
public:
    // At most the free space the heap keeps at its top: more would be handed back at the free.
    explicit HeapPrefault(size_t bytes);
    ~HeapPrefault();
    HeapPrefault(const HeapPrefault&) = delete;
    HeapPrefault& operator=(const HeapPrefault&) = delete;

private:
    struct Block {
        void* start;
        size_t size;
    };
    static int Touch(Thread* thread);

    std::vector<Block> m_blocks;
    std::atomic<bool> m_ended{false};
    Thread m_thread;
};
