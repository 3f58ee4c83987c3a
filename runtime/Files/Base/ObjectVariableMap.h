#pragma once
// VariableMap: the variables of an object, variable slot id -> value slot. The values live in 16-byte
// slots of the value pool, which never move while the object lives; the map only indexes them.
//
// Layout: up to INLINE_ENTRIES ids and slot pointers side by side in the map record itself, in the
// order the variables were made, found by a scan of the ids; the next variable moves every entry into
// an open-addressing table (HashMap), which serves every lookup from then on. Most structs and
// instances have a handful of variables: their lookups scan a few ids in the record's own cache lines
// and no table is ever allocated.
//
// An embedded map lives inside its object's record (the plain structs of StructObject), so the object
// and its variable index are one allocation; destroying an embedded map only empties it.
//
// Iteration visits {value, key} entries: in inline order, or in table order once there is a table.

#include <cstdint>

#include "Files/Base/OpenHashMap.h"

struct RValue;

class VariableMap {
public:
    static constexpr int INLINE_ENTRIES = 8;
    enum class Placement { Own, Embedded };

    struct Entry {
        RValue* value;
        int32_t key;
    };

    explicit VariableMap(Placement placement) : m_embedded(placement == Placement::Embedded) { }
    ~VariableMap() { delete m_table; }
    VariableMap(const VariableMap&) = delete;
    VariableMap& operator=(const VariableMap&) = delete;

    RValue* Find(int32_t key) const
    {
        if (m_table != nullptr)
            return FindInTable(key);
        for (int i = 0; i < m_used; ++i) {
            if (m_keys[i] == key)
                return m_values[i];
        }
        return nullptr;
    }
    // Adds a key the map does not hold.
    void Insert(int32_t key, RValue* value);
    // Takes the key out; the value slot is left to the caller. False when the key was absent.
    bool Remove(int32_t key);
    // Empties the map and drops its table, back to inline entries.
    void Clear();
    int Used() const { return m_table != nullptr ? m_table->Used() : m_used; }
    bool IsEmbedded() const { return m_embedded; }
    // Starts fetching the table's entries into the cache ahead of a visit (the inline entries come
    // with the record).
    void Prefetch() const
    {
        if (m_table != nullptr)
            m_table->Prefetch();
    }

    class Iterator {
    public:
        Entry operator*() const
        {
            if (m_map->m_table != nullptr)
                return Entry{m_table->value, m_table->key};
            return Entry{m_map->m_values[m_index], m_map->m_keys[m_index]};
        }
        Iterator& operator++()
        {
            if (m_map->m_table != nullptr)
                ++m_table;
            else
                ++m_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index && m_table == other.m_table; }

    private:
        friend class VariableMap;
        using TableIterator = HashMap<RValue*>::Iterator;
        Iterator(const VariableMap* map, int index, TableIterator table)
            : m_map(map), m_index(index), m_table(table) { }
        const VariableMap* m_map;
        int m_index;  // inline position; unused once the map has a table
        TableIterator m_table;
    };
    Iterator begin() const
    {
        if (m_table != nullptr)
            return Iterator(this, 0, m_table->begin());
        return Iterator(this, 0, Iterator::TableIterator(nullptr, nullptr));
    }
    Iterator end() const
    {
        if (m_table != nullptr)
            return Iterator(this, 0, m_table->end());
        return Iterator(this, m_used, Iterator::TableIterator(nullptr, nullptr));
    }

private:
    RValue* FindInTable(int32_t key) const;

    int32_t m_used = 0;  // inline entries in use; 0 once the table holds them
    bool m_embedded;
    int32_t m_keys[INLINE_ENTRIES] = {};
    RValue* m_values[INLINE_ENTRIES] = {};
    HashMap<RValue*>* m_table = nullptr;
};

// A map of the object's own (not embedded).
VariableMap* VariableMap_Create();
// Frees a map of the object's own; empties an embedded one.
void VariableMap_Destroy(VariableMap* map);
