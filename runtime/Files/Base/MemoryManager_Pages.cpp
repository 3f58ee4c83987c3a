// Pool pages and the pool operations.

#include "Files/Base/MemoryManager_Bucket.h"
#include "Files/Base/MemoryManager_Internal.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t PageHeaderBytes = sizeof(PageHeader);
constexpr unsigned char PageFill = 0x78;

}  // namespace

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

// Forgets the pages without releasing them or taking them out of the page index. The carving
// pointers must be cleared too, or the next Alloc would go on carving a page no longer in the
// list.
void CBucketBase::Reset()
{
    ScopedLock hold(MemoryManager_Lock());
    m_pages = nullptr;
    m_freeList = nullptr;
    m_lowestUncarved = m_nextCarved = nullptr;
    m_freeCount = 0;
}

void* CBucketBase::Alloc(bool clear)
{
    ScopedLock hold(MemoryManager_Lock());
    // The whole element counts as requested, so no tail stays poisoned.
    return AllocWhileLocked(clear, m_elementSize);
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

// Walks the page list once per free element. Elements not carved yet are in FreeCount but not on
// the list, so they are not visited.
bool CBucketBase::FreeListInPages() const
{
    ScopedLock hold(MemoryManager_Lock());
    for (const FreeElement* element = m_freeList; element; element = NextFree(element)) {
        if (!InOwnPage(element)) {
            return false;
        }
    }
    return true;
}

size_t CBucketBase::PageBytes() const { return m_pageSize + m_elementSize + PageHeaderBytes; }

// Runs only with an empty free list, so the list head can be overwritten without losing elements.
// The final call finds the carved element there and does the counting and clearing.
void* CBucketBase::AllocCarved(bool clear, size_t requested)
{
    if (m_nextCarved == nullptr && !AddPage()) {
        return nullptr;
    }
    auto* element = reinterpret_cast<FreeElement*>(m_nextCarved);
    // Null marks the page as used up, which makes the next carve add a page.
    m_nextCarved = m_nextCarved == m_lowestUncarved ? nullptr : m_nextCarved - m_elementSize;
    Pool_Unpoison(element, m_elementSize);
    std::memset(element, PageFill, m_elementSize);
    element->next = nullptr;
    Pool_Poison(element, m_elementSize);
    m_freeList = element;
    return AllocWhileLocked(clear, requested);
}

CBucketBase::FreeElement* CBucketBase::NextFree(const FreeElement* element)
{
    Pool_Unpoison(element, sizeof(FreeElement));
    FreeElement* next = element->next;
    Pool_Poison(element, sizeof(FreeElement));
    return next;
}

bool CBucketBase::AddPage()
{
    const size_t pageBytes = PageBytes();
    auto* page = static_cast<unsigned char*>(TrackedBlock_Alloc(pageBytes, false));
    if (!page) {
        return false;
    }
    *reinterpret_cast<PageHeader*>(page) = PageHeader{static_cast<PageHeader*>(m_pages), this};
    // The header has to be written before this call, because the index copies the owner out of it.
    // The page joins the pool's list only afterwards, so a failure leaves the pool unchanged.
    if (!PageIndex_Insert(page, pageBytes)) {
        TrackedBlock_Free(page);
        return false;
    }
    m_pages = page;

    // With 64-byte elements and a page at 4112, (4112 + 16 + 64) / 64 * 64 = 4160, past the
    // header's end at 4128. The 63 elements then end at 8192, inside the page's end at 8288.
    const uintptr_t first
        = (reinterpret_cast<uintptr_t>(page) + PageHeaderBytes + m_elementSize) / m_elementSize * m_elementSize;
    const size_t count = m_pageSize / m_elementSize - 1;
    m_lowestUncarved = reinterpret_cast<unsigned char*>(first);
    m_nextCarved = m_lowestUncarved + (count - 1) * m_elementSize;
    // Uncarved elements count as free at once, so carving one does not touch the count.
    m_freeCount += static_cast<uint32_t>(count);
    // Everything after the header is free elements or the gaps around them.
    Pool_Poison(page + PageHeaderBytes, pageBytes - PageHeaderBytes);
    return true;
}

bool CBucketBase::InOwnPage(const void* pointer) const
{
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    const size_t pageBytes = PageBytes();
    for (auto* page = static_cast<const PageHeader*>(m_pages); page; page = page->next) {
        const auto first = reinterpret_cast<uintptr_t>(page);
        // The first test keeps the unsigned subtraction from wrapping for addresses below the
        // page.
        if (address >= first && address - first < pageBytes) {
            return true;
        }
    }
    return false;
}
