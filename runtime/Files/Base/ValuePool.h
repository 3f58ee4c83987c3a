#pragma once
// The 16-byte value slots behind object variable maps. Fresh slots come from a pool of 1 MiB pages;
// slots given back go onto a separate returned list (a LIFO linked through each slot's first 8
// bytes) that is used before the pool. Slots freed by the collector thread are chained on its
// deferred list instead and spliced onto the returned list later by the main thread.

#include <cstdint>

struct RValue;
struct GCDeferredList;

RValue* RValuePool_Alloc();
void ValuePool_Free(RValue* slot, GCDeferredList* deferred);
// Puts a chain of slots (linked through their first 8 bytes) on the returned list.
void ValuePool_SpliceReturned(RValue* head, RValue* tail);
// Bytes available without a new page: (fresh + returned slots) x 16.
int64_t RValuePool_FreeBytes();
// Slots handed out since start.
uint32_t RValuePool_HandedOutCount();
