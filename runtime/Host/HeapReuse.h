#pragma once
// The C library's heap keeps freed blocks of up to 16 MB for the next allocation instead of handing
// them back to the system at once. The start makes and drops many blocks of megabytes (texture
// pages, their recorded uploads, the driver's copies), and so may a game's step (surfaces, arrays
// and buffers made and dropped every frame): each fresh block from the system costs a page fault
// for every 4 KB touched, where a reused one costs none. The C library raises these limits by itself
// only as such blocks are freed, to each one's size; this starts them where the start needs and
// holds them for the whole run.
//
// What a peer sizes is kept apart: the network's buffers of a peer's messages are mapped for
// themselves and handed back at their release (PeerBytes), so the blocks this heap keeps are the
// game's own.

#include <atomic>
#include <cstddef>
#include <vector>

#include "Host/Thread.h"

// Called at the program's start, before its first large allocation.
void Heap_KeepLargeFreedBlocks();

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
