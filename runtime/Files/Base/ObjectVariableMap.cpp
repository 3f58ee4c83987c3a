/*
 * Implements the parts of the variable index that go beyond an inline lookup: insertion with the
 * spill into a table, removal, emptying and teardown. A non-null m_table decides which storage is
 * live, and removals never bring a map back to inline entries; Clear does.
 */
#include "Files/Base/ObjectVariableMap.h"

#include <cstring>

namespace {
// The table a map spills into starts with room for twice the inline entries.
constexpr int TABLE_CAPACITY = VariableMap::INLINE_ENTRIES * 2;
}  // namespace

VariableMap* VariableMap_Create() { return new VariableMap(VariableMap::Placement::Own); }

void VariableMap_Destroy(VariableMap* map)
{
    if (map == nullptr)
        return;
    if (map->IsEmbedded())
        map->Clear();
    else
        delete map;
}

// ---- Entries ----

RValue* VariableMap::FindInTable(int32_t key) const
{
    auto* entry = m_table->Find(key);
    return entry != nullptr ? entry->value : nullptr;
}

void VariableMap::Insert(int32_t key, RValue* value)
{
    // The key is not looked for here, so inserting one already held inline would leave two
    // entries, with Find returning the older.
    if (m_table == nullptr && m_used < INLINE_ENTRIES) {
        m_keys[m_used] = key;
        m_values[m_used] = value;
        ++m_used;
        return;
    }
    if (m_table == nullptr) {
        m_table = new HashMap<RValue*>(TABLE_CAPACITY);
        for (int i = 0; i < m_used; ++i)
            m_table->Insert(m_keys[i], m_values[i]);
        m_used = 0;
    }
    m_table->Insert(key, value);
}

bool VariableMap::Remove(int32_t key)
{
    if (m_table != nullptr)
        return m_table->Remove(key);
    for (int i = 0; i < m_used; ++i) {
        if (m_keys[i] != key)
            continue;
        // The later entries close up; the value slots they point to stay where they are.
        const auto after = static_cast<size_t>(m_used - i - 1);
        // The ranges overlap, hence memmove: removing position 2 of 5 entries moves the last 2
        // down by one.
        std::memmove(&m_keys[i], &m_keys[i + 1], sizeof(m_keys[0]) * after);
        std::memmove(&m_values[i], &m_values[i + 1], sizeof(m_values[0]) * after);
        --m_used;
        return true;
    }
    return false;
}

void VariableMap::Clear()
{
    delete m_table;
    m_table = nullptr;
    m_used = 0;
}
