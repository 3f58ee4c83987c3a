/*
 * Manages the memory behind compact keyframe lists. An arena carves slices out of counted blocks,
 * and each list holds one use of its block until it is released, moved from or grown into another
 * block; the last holder frees the memory. Lists move their records as raw bytes, so they may be
 * relocated but never need destroying one by one.
 */
#include "Files/TimeLine/Sequence_KeyframeRecords.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "Files/Base/MemoryManager.h"

static_assert(std::is_trivially_copyable_v<KeyframeRecord>, "records move by copy");
// Records() starts right behind the header, so the header's size must keep the records aligned.
static_assert(sizeof(KeyframeBlock) % alignof(KeyframeRecord) == 0, "records follow the block's header");

// ---- Blocks ----

KeyframeBlock* KeyframeBlock::Make(size_t capacity)
{
    void* bytes = MEM_ALLOC(sizeof(KeyframeBlock) + capacity * sizeof(KeyframeRecord));
    auto* block = new (bytes) KeyframeBlock;
    // The first use belongs to whoever called Make.
    block->users.store(1, std::memory_order_relaxed);
    block->capacity = static_cast<uint32_t>(capacity);
    return block;
}

void KeyframeBlock::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last use. The
    // acquire and release ordering makes the other holders' writes visible before the block is
    // freed.
    if (users.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    this->~KeyframeBlock();
    MEM_FREE(this);
}

// ---- The arena ----

KeyframeArena::~KeyframeArena()
{
    if (m_block != nullptr)
        m_block->Release();
}

KeyframeRecord* KeyframeArena::Take(size_t count, KeyframeBlock** block)
{
    if (m_block == nullptr || m_block->capacity - m_used < count) {
        if (m_block != nullptr)
            m_block->Release();
        // A first request for 10 makes a block of 10; the next block has room for at least 64,
        // then 128, up to 1024. A larger request still gets its full size.
        m_block = KeyframeBlock::Make(std::max(count, m_nextCapacity));
        m_used = 0;
        m_nextCapacity = std::min<size_t>(std::max<size_t>(2 * m_block->capacity, 64), 1024);
    }
    KeyframeRecord* records = m_block->Records() + m_used;
    m_used += count;
    // The arena keeps its own use, so the slice outlives the arena and the other way round.
    m_block->Hold();
    *block = m_block;
    return records;
}

// ---- Lists ----

KeyframeRecordList& KeyframeRecordList::operator=(KeyframeRecordList&& other) noexcept
{
    if (this != &other) {
        Release();
        Take(other);
    }
    return *this;
}

// Overwrites the members without releasing them, so this list must hold no block. The use passes
// over with the pointer, and the count stays as it is.
void KeyframeRecordList::Take(KeyframeRecordList& other)
{
    m_records = other.m_records;
    m_count = other.m_count;
    m_capacity = other.m_capacity;
    m_block = other.m_block;
    other.m_records = nullptr;
    other.m_count = other.m_capacity = 0;
    other.m_block = nullptr;
}

void KeyframeRecordList::Release()
{
    if (m_block != nullptr)
        m_block->Release();
    m_records = nullptr;
    m_count = m_capacity = 0;
    m_block = nullptr;
}

void KeyframeRecordList::Reserve(size_t more, KeyframeArena* arena)
{
    const size_t wanted = m_count + more;
    if (wanted <= m_capacity)
        return;
    if (m_count == 0 && arena != nullptr) {
        Release();
        m_records = arena->Take(more, &m_block);
        m_capacity = static_cast<uint32_t>(more);
        return;
    }
    // A block of its own, doubling so that inserting one by one stays linear.
    const size_t capacity = std::max(wanted, size_t{2} * m_capacity);
    KeyframeBlock* block = KeyframeBlock::Make(capacity);
    if (m_count > 0)
        std::memcpy(static_cast<void*>(block->Records()), m_records, m_count * sizeof(KeyframeRecord));
    // Release zeroes the count and may free the old block, so the count is saved and the records
    // are copied first.
    const uint32_t count = m_count;
    Release();
    m_block = block;
    m_records = block->Records();
    m_count = count;
    m_capacity = static_cast<uint32_t>(capacity);
}

void KeyframeRecordList::Insert(const KeyframeRecord* at, const KeyframeRecord& record)
{
    // Taken as an index before growing, because Reserve may move the records and leave the address
    // stale.
    const size_t index = static_cast<size_t>(at - m_records);
    if (m_count == m_capacity)
        Reserve(1, nullptr);
    KeyframeRecord* place = m_records + index;
    // The game data lists keyframes in order: the usual place is the end, where nothing moves.
    if (index < m_count)
        std::memmove(static_cast<void*>(place + 1), place, (m_count - index) * sizeof(KeyframeRecord));
    *place = record;
    ++m_count;
}

// ---- The tables of a compact store ----

int32_t KeyRecords::AddText(const char* text)
{
    if (text == nullptr)
        return -1;
    texts.emplace_back().Set(text);
    // The slot is the position just filled: the third text gets 2.
    return static_cast<int32_t>(texts.size() - 1);
}

// Assigning a fresh object also gives up the block; the curve pointers are dropped without
// deleting the curves.
void KeyRecords::Clear() { *this = KeyRecords(); }
