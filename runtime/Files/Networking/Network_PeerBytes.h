#pragma once
// The network's buffers whose size a peer sets: a WebSocket message being assembled, the client's
// queue of received messages, a TCP packet not yet whole, a stream's read buffer. Their blocks of
// 64 KiB or more are mapped from the system for themselves and unmapped at their release, never
// taken from the heap. The heap keeps the game's own freed large blocks for its next ones (a step
// that makes and drops surfaces of megabytes reuses them instead of faulting each page in again);
// kept there too, a peer's endless 16 MiB messages would set the game's footprint.

#include <cstddef>
#include <cstdint>
#include <vector>

// A block of the bytes, as operator new gives one (std::bad_alloc when the system has none);
// released with the same size.
void* PeerBytes_Allocate(size_t bytes);
void PeerBytes_Release(void* block, size_t bytes);
// The bytes of the blocks mapped and not yet released: the memory the heap's figures do not show.
size_t PeerBytes_Mapped();

template <class T>
struct PeerAllocator {
    using value_type = T;

    PeerAllocator() = default;
    template <class U>
    PeerAllocator(const PeerAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count) { return static_cast<T*>(PeerBytes_Allocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { PeerBytes_Release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const PeerAllocator<U>&) const noexcept
    {
        return true;
    }
};

using PeerBytes = std::vector<uint8_t, PeerAllocator<uint8_t>>;
