#include "Files/DS/DS_MapKeys.h"

#include <atomic>
#include <cstring>

#include "Files/Code/String.h"
#include "Files/Support/Support_CRC32.h"
#include "Host/Mutex.h"

namespace {

// Open addressing on the key's hash, at most half full. A slot is written once, under the lock: its
// hash first, then its record, which publishes it; readers take no lock.
constexpr uint32_t SLOTS = 2 * DS_MAP_SHARED_KEY_LIMIT;

struct Slot {
    std::atomic<RefCountedString*> record;
    int32_t hash;
};

constinit Mutex s_lock{"DsMapKeys"};
Slot s_slots[SLOTS];
int s_count = 0;

// The texts last looked up on this thread, by address: the runtime passes the same constant texts
// again and again. A hit is still compared with the record's text, since an address may hold
// another text by now. Only shared records, which live for the run, are kept here.
constexpr uintptr_t RECENT = 64;

struct Recent {
    const char* text;
    RefCountedString* record;
    int32_t hash;
};

constinit thread_local Recent t_recent[RECENT];

Recent& RecentOf(const char* text)
{
    const auto address = reinterpret_cast<uintptr_t>(text);
    return t_recent[(address ^ (address >> 6)) & (RECENT - 1)];
}

// The slot holding the text, or the free slot where it would go.
Slot& Probe(int32_t hash, const char* text)
{
    uint32_t at = static_cast<uint32_t>(hash) & (SLOTS - 1);
    for (;; at = (at + 1) & (SLOTS - 1)) {
        const RefCountedString* record = s_slots[at].record.load(std::memory_order_acquire);
        if (record == nullptr || (s_slots[at].hash == hash && std::strcmp(record->text, text) == 0))
            return s_slots[at];
    }
}

// The shared record of the text, made and kept when there is room; null past the limit.
RefCountedString* SharedRecord(int32_t hash, const char* text)
{
    if (RefCountedString* record = Probe(hash, text).record.load(std::memory_order_acquire))
        return record;
    s_lock.Lock();
    Slot& slot = Probe(hash, text);
    RefCountedString* record = slot.record.load(std::memory_order_relaxed);
    if (record == nullptr && s_count < DS_MAP_SHARED_KEY_LIMIT) {
        // The table keeps the record's first reference for the rest of the run.
        record = new RefCountedString(text);
        slot.hash = hash;
        slot.record.store(record, std::memory_order_release);
        ++s_count;
    }
    s_lock.Unlock();
    return record;
}

}  // namespace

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
    RefCountedString* record = SharedRecord(hash, text);
    if (record == nullptr)
        return {new RefCountedString(text), hash};
    recent = {text, record, hash};
    record->AddRef();
    return {record, hash};
}
