#include "Files/DS/DS_MapKeys.h"

#include <bit>
#include <cstring>

#include "Files/Support/Support_CRC32.h"
#include "Files/Value/String.h"

namespace {

// The texts last looked up on this thread, by address: the runtime passes the same constant texts
// again and again. A hit is still compared with the record's text, since an address may hold
// another text by now. Only records of the run's table, which live for the run, are kept here.
constexpr uintptr_t RECENT = 64;

struct Recent {
    const char* text;
    RefCountedString* record;
    int32_t hash;
};

constinit thread_local Recent t_recent[RECENT] = {};

Recent& RecentOf(const char* text)
{
    const auto address = reinterpret_cast<uintptr_t>(text);
    return t_recent[(address ^ (address >> 6)) & (RECENT - 1)];
}

// Never destroyed: maps may hold its records until the very end.
DsMapKeyTable& RunTable()
{
    static DsMapKeyTable* const table = new DsMapKeyTable(DS_MAP_SHARED_KEY_LIMIT);
    return *table;
}

}  // namespace

// At most half the slots are ever used.
DsMapKeyTable::DsMapKeyTable(int limit)
    : m_mask(std::bit_ceil(2 * static_cast<uint32_t>(limit > 0 ? limit : 1)) - 1), m_limit(limit)
{
    m_slots = std::make_unique<Slot[]>(m_mask + 1);
}

DsMapKeyTable::~DsMapKeyTable()
{
    for (uint32_t at = 0; at <= m_mask; ++at)
        if (RefCountedString* record = m_slots[at].record.load(std::memory_order_acquire))
            record->Release();
}

DsMapKeyTable::Slot& DsMapKeyTable::Probe(int32_t hash, const char* text)
{
    for (uint32_t at = static_cast<uint32_t>(hash) & m_mask;; at = (at + 1) & m_mask) {
        const RefCountedString* record = m_slots[at].record.load(std::memory_order_acquire);
        if (record == nullptr || (m_slots[at].hash == hash && std::strcmp(record->text, text) == 0))
            return m_slots[at];
    }
}

RefCountedString* DsMapKeyTable::Find(int32_t hash, const char* text)
{
    if (RefCountedString* record = Probe(hash, text).record.load(std::memory_order_acquire))
        return record;
    m_lock.Lock();
    Slot& slot = Probe(hash, text);
    RefCountedString* record = slot.record.load(std::memory_order_relaxed);
    if (record == nullptr && m_count < m_limit) {
        record = new RefCountedString(text);
        slot.hash = hash;
        slot.record.store(record, std::memory_order_release);
        ++m_count;
    }
    m_lock.Unlock();
    return record;
}

DsMapKey DsMap_SharedKey(const char* text)
{
    if (text == nullptr)
        text = "";
    Recent& recent = RecentOf(text);
    if (recent.text == text && std::strcmp(recent.record->text, text) == 0) {
        recent.record->AddRef();
        return {recent.record, recent.hash};
    }
    const auto hash = static_cast<int32_t>(CRC32_String(text));
    RefCountedString* record = RunTable().Find(hash, text);
    if (record == nullptr)
        return {new RefCountedString(text), hash};
    recent = {text, record, hash};
    record->AddRef();
    return {record, hash};
}
