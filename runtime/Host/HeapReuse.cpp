#include "Host/HeapReuse.h"

#include <malloc.h>

namespace {

// Blocks below this come from the heap, so that once freed they are there to be reused.
constexpr int LARGEST_HEAP_BLOCK = 16 << 20;
// The free space at the heap's top that is kept rather than returned: two of the largest blocks.
constexpr int KEPT_FREE_TOP = 2 * LARGEST_HEAP_BLOCK;

}  // namespace

void Heap_KeepLargeFreedBlocks()
{
    mallopt(M_MMAP_THRESHOLD, LARGEST_HEAP_BLOCK);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_TOP);
}
