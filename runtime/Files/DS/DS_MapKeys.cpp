#include "Files/DS/DS_MapKeys.h"

#include <cstring>

#include "Files/Code/String.h"
#include "Files/Support/Support_CRC32.h"
#include "Host/Mutex.h"

namespace {

// Open addressing on the key's hash, at most half full.
constexpr uint32_t SLOTS = 2 * DS_MAP_SHARED_KEY_LIMIT;

struct Slot {
    RefCountedString* record;
    int32_t hash;
};

constinit Mutex s_lock{"DsMapKeys"};
Slot s_slots[SLOTS];
int s_count = 0;

}  // namespace

DsMapKey DsMap_SharedKey(const char* text)
{
    if (text == nullptr)
        text = "";
    const auto hash = static_cast<int32_t>(CRC32_String(text));
    s_lock.Lock();
    uint32_t at = static_cast<uint32_t>(hash) & (SLOTS - 1);
    for (; s_slots[at].record != nullptr; at = (at + 1) & (SLOTS - 1)) {
        if (s_slots[at].hash == hash && std::strcmp(s_slots[at].record->text, text) == 0) {
            RefCountedString* record = s_slots[at].record;
            record->AddRef();
            s_lock.Unlock();
            return {record, hash};
        }
    }
    auto* record = new RefCountedString(text);
    if (s_count < DS_MAP_SHARED_KEY_LIMIT) {
        // The table keeps the record's first reference for the rest of the run.
        s_slots[at] = {record, hash};
        ++s_count;
        record->AddRef();
    }
    s_lock.Unlock();
    return {record, hash};
}
