#include "Files/Networking/Network_PeerBytes.h"

#include <sys/mman.h>

#include <new>

namespace {

// Below this a block comes from the memory manager: small ones are many (short messages, packets)
// and a mapping of their own would cost a system call and a page each.
constexpr size_t LEAST_MAPPED = 64u << 10;

}  // namespace

void* PeerBytes_Allocate(size_t bytes)
{
    if (bytes < LEAST_MAPPED)
        return ::operator new(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

void PeerBytes_Release(void* block, size_t bytes)
{
    if (bytes < LEAST_MAPPED)
        ::operator delete(block);
    else
        munmap(block, bytes);
}
