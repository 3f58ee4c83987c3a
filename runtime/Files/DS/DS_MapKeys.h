#pragma once
// Shared key records for the maps the runtime builds itself (event maps, extension maps): the same
// few key texts come again in every such map, so each text gets one string record, made on first
// use and kept for the run, with its map hash computed once. A value holding the record is an
// ordinary string value, since string records never change. Any thread.

#include <atomic>
#include <cstdint>
#include <memory>

#include "Host/Mutex.h"

struct RefCountedString;

// The most texts the run shares; a text past them gets a record of its own each time.
constexpr int DS_MAP_SHARED_KEY_LIMIT = 1024;

struct DsMapKey {
    RefCountedString* record;  // holds one reference for the caller
    int32_t hash;              // DsMap_KeyHash of the text
};

// The record of the text (a null text reads as the empty one) with a new reference, and its hash.
DsMapKey DsMap_SharedKey(const char* text);

// A table of shared records for at most `limit` texts. Lookups take no lock: a slot is written
// once, under the lock, its record last.
class DsMapKeyTable {
public:
    explicit DsMapKeyTable(int limit);
    // Releases the table's reference to each record.
    ~DsMapKeyTable();
    DsMapKeyTable(const DsMapKeyTable&) = delete;
    DsMapKeyTable& operator=(const DsMapKeyTable&) = delete;

    // The shared record of the text of that hash, made when there is room; null past the limit.
    // The table holds the record's reference: the caller adds its own.
    RefCountedString* Find(int32_t hash, const char* text);

private:
    struct Slot {
        std::atomic<RefCountedString*> record;
        int32_t hash;
    };
    // The slot holding the text, or the free slot where it would go.
    Slot& Probe(int32_t hash, const char* text);

    std::unique_ptr<Slot[]> m_slots;
    uint32_t m_mask;
    int m_limit;
    int m_count = 0;
    Mutex m_lock{"DsMapKeys"};
};
