#include "Files/Networking/Network_PeerBytes.h"

#include <sys/mman.h>

#include <atomic>
#include <new>

namespace {

// Below this a block comes from the memory manager: small ones are many (short messages, packets)
// and a mapping of their own would cost a system call and a page each.
constexpr size_t LEAST_MAPPED = 64u << 10;

std::atomic<size_t> s_mapped{0};

}  // namespace

void* PeerBytes_Allocate(size_t bytes)
{
    if (bytes < LEAST_MAPPED)
        return ::operator new(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    s_mapped.fetch_add(bytes, std::memory_order_relaxed);
    return block;
}

void PeerBytes_Release(void* block, size_t bytes)
{
    if (bytes < LEAST_MAPPED)
        ::operator delete(block);
    else if (munmap(block, bytes) == 0)
        s_mapped.fetch_sub(bytes, std::memory_order_relaxed);
}

size_t PeerBytes_Mapped() { return s_mapped.load(std::memory_order_relaxed); }
