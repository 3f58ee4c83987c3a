// The page index: which pool, if any, owns the page a pointer falls in.
//
// The index itself is a sorted array of {first byte, last byte} pairs, one per page. Every free asks it,
// so a granule table answers first: the address space is cut into 128 KiB granules, and for each granule
// that some page touches the table keeps the bounds and owner of up to two of the pages touching it (the
// owner is copied from the page header, which never changes, so a lookup reads one table entry only). A
// page at least as large as a granule cannot lie inside one, so it touches at most two: the one holding the
// granule's first byte and the one holding its last. Only pages smaller than a granule (pools made with small pages)
// can crowd more into one granule; lookups there search the sorted array. A pointer whose granule is not
// in the table lies in no page.
//
// Both live on the system heap, so that growing them never re-enters the manager.

#include "Files/Base/MemoryManager_Internal.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

struct PageBounds {
    uintptr_t first;
    uintptr_t last;
};

// ---- Sorted page bounds ----

constexpr size_t PageIndexInitialCapacity = 16;

PageBounds* g_pageBounds = nullptr;
size_t g_pageCount = 0;
size_t g_pageCapacity = 0;

bool ReserveOnePage()
{
    if (g_pageCount < g_pageCapacity) {
        return true;
    }
    const size_t capacity = g_pageCapacity == 0 ? PageIndexInitialCapacity : g_pageCapacity + g_pageCapacity / 2;
    auto* grown = static_cast<PageBounds*>(std::realloc(g_pageBounds, capacity * sizeof(PageBounds)));
    if (!grown) {
        return false;
    }
    g_pageBounds = grown;
    g_pageCapacity = capacity;
    return true;
}

// Index of the first page whose first byte is above address.
size_t UpperBound(uintptr_t address)
{
    size_t low = 0;
    size_t high = g_pageCount;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (g_pageBounds[middle].first <= address) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

void InsertSorted(PageBounds bounds)
{
    const size_t position = UpperBound(bounds.first);
    std::memmove(g_pageBounds + position + 1, g_pageBounds + position, (g_pageCount - position) * sizeof(PageBounds));
    g_pageBounds[position] = bounds;
    ++g_pageCount;
}

const PageBounds* SearchSorted(uintptr_t address)
{
    const size_t above = UpperBound(address);
    return above != 0 && address <= g_pageBounds[above - 1].last ? &g_pageBounds[above - 1] : nullptr;
}

// ---- Granule table ----
// Open addressing with linear probing, power-of-two capacity, never more than half full.

constexpr unsigned GranuleShift = 17;
constexpr size_t GranuleTableInitialCapacity = 64;
constexpr uint32_t PagesKeptPerGranule = 2;

struct KeptPage {
    PageBounds bounds;
    CBucketBase* owner;
};

struct GranuleEntry {
    uintptr_t key;       // granule number + 1; 0 marks an empty entry
    uint32_t pageCount;  // pages touching the granule; above PagesKeptPerGranule it is crowded
    KeptPage pages[PagesKeptPerGranule];
};

// Until the first page, lookups probe one empty entry instead of testing for a missing table.
GranuleEntry g_noGranules[1] = {};
GranuleEntry* g_granules = g_noGranules;
size_t g_granuleCapacity = std::size(g_noGranules);
size_t g_granuleCount = 0;

size_t HomeSlot(uintptr_t key, size_t capacity)
{
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (capacity - 1);
}

// The entry of key, or the empty entry where it would go.
GranuleEntry& Probe(GranuleEntry* table, size_t capacity, uintptr_t key)
{
    size_t slot = HomeSlot(key, capacity);
    while (table[slot].key != key && table[slot].key != 0) {
        slot = (slot + 1) & (capacity - 1);
    }
    return table[slot];
}

bool ReserveGranules(size_t more)
{
    const size_t needed = g_granuleCount + more;
    if (needed * 2 <= g_granuleCapacity) {
        return true;
    }
    const size_t capacity = std::max(GranuleTableInitialCapacity, std::bit_ceil(needed * 2));
    auto* table = static_cast<GranuleEntry*>(std::calloc(capacity, sizeof(GranuleEntry)));
    if (!table) {
        return false;
    }
    for (size_t slot = 0; slot < g_granuleCapacity; ++slot) {
        if (g_granules[slot].key != 0) {
            Probe(table, capacity, g_granules[slot].key) = g_granules[slot];
        }
    }
    if (g_granules != g_noGranules) {
        std::free(g_granules);
    }
    g_granules = table;
    g_granuleCapacity = capacity;
    return true;
}

void InsertGranules(PageBounds bounds, CBucketBase* owner)
{
    for (uintptr_t granule = bounds.first >> GranuleShift; granule <= bounds.last >> GranuleShift; ++granule) {
        GranuleEntry& entry = Probe(g_granules, g_granuleCapacity, granule + 1);
        if (entry.key == 0) {
            entry.key = granule + 1;
            ++g_granuleCount;
        }
        if (entry.pageCount < PagesKeptPerGranule) {
            entry.pages[entry.pageCount] = KeptPage{bounds, owner};
        }
        ++entry.pageCount;
    }
}

CBucketBase* OwnerOf(const PageBounds& bounds) { return reinterpret_cast<const PageHeader*>(bounds.first)->owner; }

CBucketBase* SearchGranules(uintptr_t address)
{
    const GranuleEntry& entry = Probe(g_granules, g_granuleCapacity, (address >> GranuleShift) + 1);
    if (entry.pageCount > PagesKeptPerGranule) {
        const PageBounds* bounds = SearchSorted(address);
        return bounds ? OwnerOf(*bounds) : nullptr;
    }
    for (uint32_t index = 0; index < entry.pageCount; ++index) {
        const PageBounds& bounds = entry.pages[index].bounds;
        if (address - bounds.first <= bounds.last - bounds.first) {
            return entry.pages[index].owner;
        }
    }
    return nullptr;
}

}  // namespace

bool PageIndex_Insert(const void* page, size_t pageBytes)
{
    const auto first = reinterpret_cast<uintptr_t>(page);
    const PageBounds bounds{first, first + pageBytes - 1};
    if (!ReserveOnePage() || !ReserveGranules((bounds.last >> GranuleShift) - (first >> GranuleShift) + 1)) {
        return false;
    }
    InsertSorted(bounds);
    InsertGranules(bounds, OwnerOf(bounds));
    return true;
}

CBucketBase* PageIndex_Find(const void* pointer) { return SearchGranules(reinterpret_cast<uintptr_t>(pointer)); }
