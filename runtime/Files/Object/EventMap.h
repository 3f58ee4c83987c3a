#pragma once
// The event table of an object definition: key (type << 32) | subtype (subtype sign-extended) ->
// CEvent*, with the answers of its latest look-ups by key kept beside it. Every frame the step and
// draw passes ask every object for the same few events, most of them absent, so most look-ups are
// answered by a kept one. Every change of the table drops all kept answers.

#include <array>
#include <cstdint>

#include "Files/Base/OpenHashMap.h"

class CEvent;

class EventMap {
public:
    using Table = PtrHashMap<CEvent*, Hash_Int64>;

    explicit EventMap(int capacity) : m_table(capacity) { }

    // The event of the key, null when the table has none.
    CEvent* Get(int64_t key) const
    {
        Answer& kept = m_kept[Hash_Int64(key) & (KEPT - 1)];
        if (kept.held && kept.key == key)
            return kept.event;
        const Table::Entry* entry = m_table.Find(key);
        kept = Answer{key, entry != nullptr ? entry->value : nullptr, true};
        return kept.event;
    }
    const Table::Entry* Find(int64_t key) const { return m_table.Find(key); }

    void Insert(int64_t key, CEvent* event)
    {
        m_table.Insert(key, event);
        Forget();
    }
    bool Remove(int64_t key)
    {
        Forget();
        return m_table.Remove(key);
    }
    // Empties the table into a new entry block of the given capacity.
    void Init(int capacity)
    {
        m_table.Init(capacity);
        Forget();
    }
    int Capacity() const { return m_table.Capacity(); }
    Table::Iterator begin() const { return m_table.begin(); }
    Table::Iterator end() const { return m_table.end(); }

private:
    struct Answer {
        int64_t key = 0;
        CEvent* event = nullptr;
        bool held = false;
    };
    // A power of two: a few more than the events a frame asks one object for.
    static constexpr int KEPT = 8;

    void Forget() { m_kept.fill(Answer{}); }

    Table m_table;
    mutable std::array<Answer, KEPT> m_kept{};
};
