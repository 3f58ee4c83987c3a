#pragma once
// Pointer arrays of the runtime's tables (rooms, carried instances, time sources, events...).
//
// An array holds `length` item pointers in one block from the memory manager. The kinds differ only
// in what disposing an entry does to the item:
//   cArray              clears the entry; the item belongs to someone else;
//   cOwningArrayDelete  deletes the item (through its virtual destructor where it has one);
//   cOwningArrayFree    frees the item's memory-manager block.
// Destroying an array of any kind disposes every entry of its own kind, then frees the block.

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "Files/Base/MemoryManager.h"

template <typename Item>
class cArray {
    static_assert(std::is_pointer_v<Item>, "cArray holds pointers");

public:
    cArray() = default;
    cArray(const cArray&) = delete;
    cArray& operator=(const cArray&) = delete;
    virtual ~cArray() { Clear(); }

    // Disposes the entry at index and leaves it null; false when the index is outside the array.
    virtual bool DisposeItem(size_t index)
    {
        if (index >= m_length)
            return false;
        m_items[index] = nullptr;
        return true;
    }

    // Disposes every entry in index order and frees the block.
    void Clear()
    {
        for (size_t index = 0; index < m_length; ++index)
            DisposeItem(index);
        MemoryManager_Free(m_items);
        m_items = nullptr;
        m_length = 0;
    }

    // Disposes the entries from length on; new entries start null.
    void SetLength(size_t length)
    {
        if (length == m_length)
            return;
        for (size_t index = length; index < m_length; ++index)
            DisposeItem(index);
        if (length == 0) {
            MemoryManager_Free(m_items);
            m_items = nullptr;
        } else {
            m_items = static_cast<Item*>(MEM_REALLOC(m_items, length * sizeof(Item)));
            if (length > m_length)
                std::memset(static_cast<void*>(m_items + m_length), 0, (length - m_length) * sizeof(Item));
        }
        m_length = length;
    }

    size_t Length() const { return m_length; }
    Item& operator[](size_t index) { return m_items[index]; }
    const Item& operator[](size_t index) const { return m_items[index]; }
    Item* begin() { return m_items; }
    Item* end() { return m_items + m_length; }

protected:
    Item* m_items = nullptr;
    size_t m_length = 0;
};

template <typename Item>
class cOwningArrayDelete : public cArray<Item> {
public:
    ~cOwningArrayDelete() override { this->Clear(); }

    bool DisposeItem(size_t index) override
    {
        if (index >= this->m_length)
            return false;
        delete this->m_items[index];
        this->m_items[index] = nullptr;
        return true;
    }
};

template <typename Item>
class cOwningArrayFree : public cArray<Item> {
public:
    ~cOwningArrayFree() override { this->Clear(); }

    bool DisposeItem(size_t index) override
    {
        if (index >= this->m_length)
            return false;
        MemoryManager_Free(const_cast<void*>(static_cast<const void*>(this->m_items[index])));
        this->m_items[index] = nullptr;
        return true;
    }
};

// Removes every occurrence of instance from the first count items, keeping the order of the rest;
// count becomes the number kept. True when the instance was there.
template <typename Pointer>
bool InstanceList_Remove(Pointer* items, int& count, Pointer instance)
{
    int kept = 0;
    for (int index = 0; index < count; ++index) {
        if (items[index] != instance)
            items[kept++] = items[index];
    }
    const bool found = kept != count;
    count = kept;
    return found;
}
