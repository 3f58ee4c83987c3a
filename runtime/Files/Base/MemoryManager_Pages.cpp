// Pool pages: the sorted page index that tells pool elements from heap blocks, and the pool operations.

#include "Files/Base/MemoryManager_Bucket.h"
#include "Files/Base/MemoryManager_Internal.h"

#include <cstdlib>
#include <cstring>

namespace {

struct PageHeader {
    PageHeader* next;
    CBucketBase* owner;
};
constexpr size_t PageHeaderBytes = sizeof(PageHeader);

constexpr unsigned char PageFill = 0x78;
constexpr size_t PageIndexInitialCapacity = 16;

// {first byte, last byte} of every page, in ascending order of the first byte. Kept on the system heap
// so that growing it never re-enters the manager.
struct PageBounds {
    uintptr_t first;
    uintptr_t last;
};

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

} // namespace

// ---- Page index ----

bool PageIndex_Insert(const void* page, size_t pageBytes)
{
    if (!ReserveOnePage()) {
        return false;
    }
    const auto first = reinterpret_cast<uintptr_t>(page);
    const size_t position = UpperBound(first);
    std::memmove(g_pageBounds + position + 1, g_pageBounds + position, (g_pageCount - position) * sizeof(PageBounds));
    g_pageBounds[position] = PageBounds{first, first + pageBytes - 1};
    ++g_pageCount;
    return true;
}

CBucketBase* PageIndex_Find(const void* pointer)
{
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    const size_t above = UpperBound(address);
    if (above == 0 || address > g_pageBounds[above - 1].last) {
        return nullptr;
    }
    return reinterpret_cast<const PageHeader*>(g_pageBounds[above - 1].first)->owner;
}

// ---- Pools ----

uint32_t CBucketBase::HandedOutCount() const
{
    ScopedLock hold(MemoryManager_Lock());
    return m_handedOut;
}

uint32_t CBucketBase::FreeCount() const
{
    ScopedLock hold(MemoryManager_Lock());
    return m_freeCount;
}

void CBucketBase::Reset()
{
    ScopedLock hold(MemoryManager_Lock());
    m_pages = nullptr;
    m_freeList = nullptr;
    m_freeCount = 0;
}

void* CBucketBase::Alloc(bool clear)
{
    ScopedLock hold(MemoryManager_Lock());
    return AllocWhileLocked(clear);
}

void* CBucketBase::AllocWhileLocked(bool clear)
{
    if (!m_freeList && !AddPage()) {
        return nullptr;
    }
    FreeElement* element = m_freeList;
    m_freeList = element->next;
    ++m_handedOut;
    --m_freeCount;
    if (clear) {
        std::memset(element, 0, m_elementSize);
    }
    return element;
}

bool CBucketBase::GiveBack(void* element, bool checked)
{
    ScopedLock hold(MemoryManager_Lock());
    if (checked && !InOwnPage(element)) {
        return false;
    }
    ReturnWhileLocked(element);
    return true;
}

void CBucketBase::ReturnWhileLocked(void* element)
{
    auto* freed = static_cast<FreeElement*>(element);
    freed->next = m_freeList;
    m_freeList = freed;
    ++m_freeCount;
    --m_handedOut;
}

bool CBucketBase::FreeListInPages() const
{
    ScopedLock hold(MemoryManager_Lock());
    for (const FreeElement* element = m_freeList; element; element = element->next) {
        if (!InOwnPage(element)) {
            return false;
        }
    }
    return true;
}

size_t CBucketBase::PageBytes() const { return m_pageSize + m_elementSize + PageHeaderBytes; }

bool CBucketBase::AddPage()
{
    const size_t pageBytes = PageBytes();
    auto* page = static_cast<unsigned char*>(TrackedBlock_Alloc(pageBytes, false));
    if (!page) {
        return false;
    }
    if (!PageIndex_Insert(page, pageBytes)) {
        TrackedBlock_Free(page);
        return false;
    }
    *reinterpret_cast<PageHeader*>(page) = PageHeader{static_cast<PageHeader*>(m_pages), this};
    std::memset(page + PageHeaderBytes, PageFill, pageBytes - PageHeaderBytes);
    m_pages = page;

    const uintptr_t first = (reinterpret_cast<uintptr_t>(page) + PageHeaderBytes + m_elementSize) / m_elementSize * m_elementSize;
    const size_t count = m_pageSize / m_elementSize - 1;
    for (size_t index = 0; index < count; ++index) {
        auto* element = reinterpret_cast<FreeElement*>(first + index * m_elementSize);
        element->next = m_freeList;
        m_freeList = element;
    }
    m_freeCount += static_cast<uint32_t>(count);
    return true;
}

bool CBucketBase::InOwnPage(const void* pointer) const
{
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    const size_t pageBytes = PageBytes();
    for (auto* page = static_cast<const PageHeader*>(m_pages); page; page = page->next) {
        const auto first = reinterpret_cast<uintptr_t>(page);
        if (address >= first && address - first < pageBytes) {
            return true;
        }
    }
    return false;
}
