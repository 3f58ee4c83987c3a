#pragma once
// The compact form of a keyframe store: plain records with no object per keyframe or key, as a store
// the game data fills keeps them (Sequence_Keyframes.h turns them into objects on demand).
//
// A keyframe record holds its first key (the lowest channel), so a keyframe of one channel, the usual
// kind, needs nothing more; the others are extraKeys[firstExtra, firstExtra + keyCount - 1), by
// increasing channel.
//
// Storage: a store's records lie in a block that counts the lists using it. One reading of the game
// data hands every store it fills a slice of a few shared blocks (KeyframeArena), so a sequence's
// tracks cost one allocation between them, not one each. A list that must grow past its slice copies
// itself into a block of its own. The count is atomic: the collector thread frees stores too.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/TimeLine/Sequence_Keys.h"

class CAnimCurve;

struct KeyframeRecord {
    float frame = 0, length = 0;
    bool stretch = false;
    uint32_t keyCount = 0;
    uint32_t firstExtra = 0;
    KeyRecord firstKey;
};

// A block of records and the number of lists (and the arena) holding it; freed by the last of them.
struct KeyframeBlock {
    std::atomic<int32_t> users;
    uint32_t capacity;
    KeyframeRecord* Records() { return reinterpret_cast<KeyframeRecord*>(this + 1); }
    static KeyframeBlock* Make(size_t capacity);
    void Hold() { users.fetch_add(1, std::memory_order_relaxed); }
    void Release();
};

// Hands out slices of shared blocks while one reading lasts; each block goes once its last user does.
class KeyframeArena {
public:
    KeyframeArena() = default;
    ~KeyframeArena();
    KeyframeArena(const KeyframeArena&) = delete;
    KeyframeArena& operator=(const KeyframeArena&) = delete;

    // Room for count records, held once more for the caller.
    KeyframeRecord* Take(size_t count, KeyframeBlock** block);

private:
    KeyframeBlock* m_block = nullptr;
    size_t m_used = 0;
    // The first block is the first request's size, the next ones grow while the reading goes on: a
    // short reading wastes little, a long one takes few blocks.
    size_t m_nextCapacity = 0;
};

class KeyframeRecordList {
public:
    KeyframeRecordList() = default;
    KeyframeRecordList(KeyframeRecordList&& other) noexcept { Take(other); }
    KeyframeRecordList& operator=(KeyframeRecordList&& other) noexcept;
    ~KeyframeRecordList() { Release(); }

    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    const KeyframeRecord& operator[](size_t i) const { return m_records[i]; }
    const KeyframeRecord& back() const { return m_records[m_count - 1]; }
    const KeyframeRecord* begin() const { return m_records; }
    const KeyframeRecord* end() const { return m_records + m_count; }

    // Room for `more` records beyond the count: a slice of the arena for a list that has none yet.
    void Reserve(size_t more, KeyframeArena* arena);
    // Inserts the record before `at`, an address in [begin(), end()].
    void Insert(const KeyframeRecord* at, const KeyframeRecord& record);

private:
    void Take(KeyframeRecordList& other);
    void Release();

    KeyframeRecord* m_records = nullptr;
    uint32_t m_count = 0, m_capacity = 0;
    KeyframeBlock* m_block = nullptr;
};

struct KeyRecords {
    KeyframeRecordList keyframes;
    std::vector<KeyRecord> extraKeys;
    std::vector<SequenceText> texts;  // the keys' texts, by KeyRecord text slot
    std::vector<CAnimCurve*> curves;  // the keys' embedded curves, by KeyRecord curve slot

    const KeyRecord& Key(const KeyframeRecord& keyframe, uint32_t index) const
    {
        return index == 0 ? keyframe.firstKey : extraKeys[keyframe.firstExtra + index - 1];
    }
    template <typename Visit>
    void ForEachKey(Visit visit) const
    {
        for (const KeyframeRecord& keyframe : keyframes) {
            if (keyframe.keyCount > 0)
                visit(keyframe.firstKey);
        }
        for (const KeyRecord& key : extraKeys)
            visit(key);
    }
    // A new text slot; a null text takes none (-1).
    int32_t AddText(const char* text);
    void Clear();
};
