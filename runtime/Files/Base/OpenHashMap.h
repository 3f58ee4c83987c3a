#pragma once
// Open-addressing hash map with Robin Hood displacement: the runtime's keyed tables.
//
// Layout: `capacity` entries (a power of two) in one zero-filled memory-manager block; `mask` is
// capacity - 1; the map grows to twice its capacity when an insertion finds more than
// `growThreshold` = (int)(capacity * 0.6f) entries, so it holds at most threshold + 1 entries.
//
// Entry: {value, key, hash}. A stored hash of 0 marks an empty entry; every stored hash has bit 31
// clear, and a key whose hash comes out 0 is stored with hash 1 instead, so no key is mistaken for
// an empty entry. An entry's probe distance is (capacity + index - (hash & mask)) & mask.
//
// Invariant (Robin Hood): along a probe path, distances never drop by more than one from one entry
// to the next, so a lookup stops as soon as its own distance exceeds the resident's. Removal keeps
// it by shifting the following displaced entries back one place.
//
// Families (the raw key hashes are in HashFunctions.h):
//   HashMap<Value>            int32 keys, Hash_Int32 (object variable maps and most tables);
//   PtrHashMap<Value, Hash>   pointer or 64-bit keys with a hash per use (Hash_Object,
//                             Hash_Pointer, Hash_Int64);
//   StringHashMap<Value>      text keys (not copied), Hash_String, compared byte for byte.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Files/Base/MemoryManager.h"
#include "Host/Hash/HashFunctions.h"

template <typename Key, typename Value, uint32_t (*HashKey)(Key)>
class OpenHashMap {
    static_assert(std::is_trivially_copyable_v<Value> && std::is_trivially_copyable_v<Key>,
        "entries live in zero-filled raw memory and move by copy");

public:
    struct Entry {
        Value value;
        Key key;
        uint32_t hash;
    };

    // Called with the old entry when an insertion replaces it or a removal takes it out.
    using DeleteCallback = void (*)(Key* key, Entry* entry);

    explicit OpenHashMap(int capacity) { Init(capacity); }
    OpenHashMap(const OpenHashMap&) = delete;
    OpenHashMap& operator=(const OpenHashMap&) = delete;
    ~OpenHashMap() { MemoryManager_Free(m_entries); }

    // The stored hash of a key: bit 31 cleared, never 0.
    static uint32_t Hash(Key key)
    {
        const uint32_t hash = HashKey(key) & 0x7FFFFFFFu;
        return hash != 0 ? hash : 1u;
    }

    static bool KeysEqual(Key a, Key b)
    {
        if constexpr (std::is_same_v<Key, const char*>)
            return Hash_StringEquals(a, b);
        else
            return a == b;
    }

    // Empties the map into a new entry block of the given capacity (rounded up to a power of two).
    void Init(int capacity)
    {
        MemoryManager_Free(m_entries);
        m_capacity = RoundUpToPowerOfTwo(capacity);
        m_mask = m_capacity - 1;
        m_used = 0;
        m_growThreshold = GrowThresholdOf(m_capacity);
        m_entries = static_cast<Entry*>(
            MemoryManager_Alloc(sizeof(Entry) * static_cast<size_t>(m_capacity), __FILE__, __LINE__, true));
    }

    // Empties the map in place, keeping its entry block and capacity.
    void Clear()
    {
        std::memset(static_cast<void*>(m_entries), 0, sizeof(Entry) * static_cast<size_t>(m_capacity));
        m_used = 0;
    }

    // Empties the entries [first, last) in place. A clear spread over calls goes up from 0, and the
    // map counts as empty once it reaches the end; lookups meanwhile may miss what is left.
    void ClearEntries(int first, int last)
    {
        std::memset(static_cast<void*>(m_entries + first), 0, sizeof(Entry) * static_cast<size_t>(last - first));
        if (last == m_capacity)
            m_used = 0;
    }

    // Starts fetching the entry block into the cache (its first two lines) ahead of a visit.
    void Prefetch() const
    {
        __builtin_prefetch(m_entries);
        __builtin_prefetch(reinterpret_cast<const char*>(m_entries) + 64);
    }

    Entry* Find(Key key) const
    {
        const int index = FindIndex(key, Hash(key));
        return index >= 0 ? &m_entries[index] : nullptr;
    }

    // Inserts the key or replaces the value of an equal key.
    void Insert(Key key, Value value)
    {
        if (m_used > m_growThreshold)
            Rebuild(m_capacity * 2);
        ++m_used;
        Place(Entry{value, key, Hash(key)});
    }

    // The same insertion, under the name used where the values are object pointers.
    void InsertObject(Key key, Value value) requires std::is_pointer_v<Value> { Insert(key, value); }

    // Takes the key out (backward-shift deletion); false when it was absent.
    bool Remove(Key key)
    {
        int index = FindIndex(key, Hash(key));
        if (index < 0)
            return false;
        if (m_deleteCallback)
            m_deleteCallback(&m_entries[index].key, &m_entries[index]);
        int next = (index + 1) & m_mask;
        while (m_entries[next].hash != 0 && ProbeDistance(next) > 0) {
            m_entries[index] = m_entries[next];
            index = next;
            next = (next + 1) & m_mask;
        }
        m_entries[index] = Entry{};
        --m_used;
        return true;
    }

    // Re-packs the entries into the smallest power of two not below
    // max(minimum, (int)(used * 1.6666666f)), when that is not above the current capacity.
    void Shrink(int minimum)
    {
        const int wanted = static_cast<int>(static_cast<float>(m_used) * 1.6666666f);
        const int capacity = RoundUpToPowerOfTwo(wanted > minimum ? wanted : minimum);
        if (capacity <= m_capacity)
            Rebuild(capacity);
    }

    void SetDeleteCallback(DeleteCallback callback) { m_deleteCallback = callback; }

    int Capacity() const { return m_capacity; }
    int Used() const { return m_used; }
    int GrowThreshold() const { return m_growThreshold; }

    // The smallest capacity that holds `count` entries without growing.
    static int CapacityFor(int count)
    {
        int capacity = 1;
        while (GrowThresholdOf(capacity) < count)
            capacity *= 2;
        return capacity;
    }

    // The entry at a table position (empty when its hash is 0), for a walk spread over several calls.
    const Entry& EntryAt(int index) const { return m_entries[index]; }

    // How far the occupied entry at index sits from its home index.
    int ProbeDistance(int index) const
    {
        return (m_capacity + index - static_cast<int>(m_entries[index].hash & static_cast<uint32_t>(m_mask))) & m_mask;
    }

    // ---- Iteration over the occupied entries, in table order ----
    class Iterator {
    public:
        Iterator(Entry* entry, Entry* end) : m_entry(entry), m_end(end) { SkipEmpty(); }
        Entry& operator*() const { return *m_entry; }
        Entry* operator->() const { return m_entry; }
        Iterator& operator++()
        {
            ++m_entry;
            SkipEmpty();
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_entry == other.m_entry; }

    private:
        void SkipEmpty()
        {
            while (m_entry != m_end && m_entry->hash == 0)
                ++m_entry;
        }
        Entry* m_entry;
        Entry* m_end;
    };

    Iterator begin() const { return Iterator(m_entries, m_entries + m_capacity); }
    Iterator end() const { return Iterator(m_entries + m_capacity, m_entries + m_capacity); }

private:
    static int GrowThresholdOf(int capacity) { return static_cast<int>(static_cast<float>(capacity) * 0.6f); }

    static int RoundUpToPowerOfTwo(int wanted)
    {
        int capacity = 1;
        while (capacity < wanted)
            capacity *= 2;
        return capacity;
    }

    int FindIndex(Key key, uint32_t hash) const
    {
        int index = static_cast<int>(hash & static_cast<uint32_t>(m_mask));
        for (int distance = 0; m_entries[index].hash != 0; ++distance) {
            if (m_entries[index].hash == hash && KeysEqual(m_entries[index].key, key))
                return index;
            if (distance > ProbeDistance(index))
                return -1;
            index = (index + 1) & m_mask;
        }
        return -1;
    }

    // Robin Hood placement of a counted entry: ends at an empty entry or on replacing an equal key.
    void Place(Entry carried)
    {
        int index = static_cast<int>(carried.hash & static_cast<uint32_t>(m_mask));
        for (int distance = 0;; ++distance, index = (index + 1) & m_mask) {
            Entry& resident = m_entries[index];
            if (resident.hash == 0) {
                resident = carried;
                return;
            }
            const int residentDistance = ProbeDistance(index);
            if (residentDistance < distance) {
                const Entry displaced = resident;
                resident = carried;
                carried = displaced;
                distance = residentDistance;
            } else if (residentDistance == distance && resident.hash == carried.hash
                && KeysEqual(resident.key, carried.key)) {
                if (m_deleteCallback)
                    m_deleteCallback(&resident.key, &resident);
                resident = carried;
                --m_used;
                return;
            }
        }
    }

    // Moves every entry into a new block of the given capacity.
    void Rebuild(int capacity)
    {
        Entry* const old = m_entries;
        const int oldCapacity = m_capacity;
        const int count = m_used;
        m_entries = nullptr;
        Init(capacity);
        for (int index = 0; index < oldCapacity; ++index) {
            if (old[index].hash != 0)
                Place(old[index]);
        }
        m_used = count;
        MemoryManager_Free(old);
    }

    int m_capacity = 0;
    int m_used = 0;
    int m_mask = 0;
    int m_growThreshold = 0;
    Entry* m_entries = nullptr;
    DeleteCallback m_deleteCallback = nullptr;
};

template <typename Value>
class HashMap : public OpenHashMap<int32_t, Value, Hash_Int32> {
public:
    using OpenHashMap<int32_t, Value, Hash_Int32>::OpenHashMap;
};

template <typename Value, auto HashKey>
class PtrHashMap;

template <typename Value, typename Key, uint32_t (*HashKey)(Key)>
class PtrHashMap<Value, HashKey> : public OpenHashMap<Key, Value, HashKey> {
public:
    using OpenHashMap<Key, Value, HashKey>::OpenHashMap;
};

template <typename Value = int>
class StringHashMap : public OpenHashMap<const char*, Value, Hash_String> {
public:
    using OpenHashMap<const char*, Value, Hash_String>::OpenHashMap;
};
