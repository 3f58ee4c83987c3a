#pragma once
// Size-class pool of fixed-size elements carved from large pages.
//
// A page is one tracked block of page size + element size + 16 bytes: {next page of the pool, owning pool},
// then the elements. Elements start at the highest multiple of the element size not above
// page + 16 + element size, so every element is aligned to its own size, and a page yields
// page size / element size - 1 of them. They are handed out from the highest down: a new page's
// elements are carved one at a time when the free list is empty, each filled with 0x78 as it is carved,
// so a page of megabytes costs only the memory its handed-out elements take. A freed element goes on
// the free list, which is taken before the carving goes on; a free element's first 8 bytes link to the
// next. Pages are never released, and
// every page is entered in the memory manager's page index, so MemoryManager_Free returns an element to
// its pool whoever allocated it.
//
// The operations take the memory manager's lock, except the two the manager calls while it holds it.
// Under AddressSanitizer free elements and the page bytes around the elements are poisoned
// (MemoryManager_Poison.h).
// A checked pool's Free first verifies that the block lies in one of its own pages and answers false
// otherwise; an unchecked pool trusts its caller.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Files/Base/MemoryManager_Poison.h"

class CBucketBase {
public:
    // Empty page list, empty free list, free count 0.
    virtual void Init() = 0;
    // True when every free element lies in one of the pool's pages (a debugging aid).
    virtual bool CheckFreeList() = 0;
    virtual size_t GetElementSize() const = 0;
    virtual bool Free(void* element) = 0;

    // An element (zero-filled with clear), or null when no page can be added.
    void* Alloc(bool clear);
    uint32_t HandedOutCount() const;
    uint32_t FreeCount() const;

    // The same for the memory manager, which already holds its lock and knows the element is the pool's.
    // `requested` is the caller's size, at most the element size: under AddressSanitizer the bytes past
    // it stay poisoned.
    void* AllocWhileLocked(bool clear, size_t requested)
    {
        FreeElement* element = m_freeList;
        if (!element) [[unlikely]] {
            return AllocCarved(clear, requested);
        }
        Pool_Unpoison(element, m_elementSize);
        m_freeList = element->next;
        // Freed elements come back in scattered order, and reading a cold element's link was most of
        // the cost of a run of allocations: the next one is fetched while the caller fills this one.
        __builtin_prefetch(m_freeList, 1);
        ++m_handedOut;
        --m_freeCount;
        if (clear) {
            std::memset(element, 0, m_elementSize);
        }
        Pool_Poison(reinterpret_cast<unsigned char*>(element) + requested, m_elementSize - requested);
        return element;
    }

    void ReturnWhileLocked(void* element)
    {
        auto* freed = static_cast<FreeElement*>(element);
        Pool_Unpoison(freed, sizeof(FreeElement));
        freed->next = m_freeList;
        Pool_Poison(freed, m_elementSize);
        m_freeList = freed;
        ++m_freeCount;
        --m_handedOut;
    }

protected:
    constexpr CBucketBase(size_t elementSize, size_t pageSize) : m_elementSize(elementSize), m_pageSize(pageSize) { }
    ~CBucketBase() = default;

    void Reset();
    bool GiveBack(void* element, bool checked);
    bool FreeListInPages() const;

private:
    struct FreeElement {
        FreeElement* next;
    };

    size_t PageBytes() const;
    // AllocWhileLocked's slow path: carves the next element of the newest page (adding a page when
    // that one is used up) onto the free list, then takes it.
    void* AllocCarved(bool clear, size_t requested);
    // The link of a free element, which is poisoned with the rest of it.
    static FreeElement* NextFree(const FreeElement* element);
    bool AddPage();
    bool InOwnPage(const void* pointer) const;

    void* m_pages = nullptr;
    FreeElement* m_freeList = nullptr;
    // The newest page's elements not carved yet: the lowest of them and the one carved next.
    unsigned char* m_lowestUncarved = nullptr;
    unsigned char* m_nextCarved = nullptr;
    uint32_t m_handedOut = 0;
    uint32_t m_freeCount = 0;
    const size_t m_elementSize;
    const size_t m_pageSize;
};

template <size_t ElementSize, size_t PageSize, bool Checked>
class CBucket final : public CBucketBase {
    static_assert(ElementSize >= sizeof(void*) && PageSize >= 2 * ElementSize);

public:
    constexpr CBucket() : CBucketBase(ElementSize, PageSize) { }

    void Init() override { Reset(); }
    bool CheckFreeList() override { return FreeListInPages(); }
    size_t GetElementSize() const override { return ElementSize; }
    bool Free(void* element) override { return GiveBack(element, Checked); }
};
