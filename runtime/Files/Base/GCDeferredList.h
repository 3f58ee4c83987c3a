#pragma once
// What the collector thread hands back to the main thread after releasing a batch: string and array
// values whose counts are shared with live values (released later on the main thread), value slots
// to return to the value pool, and array objects whose element storage those values still point into.
//
// Filled only by the collector thread while a batch is in flight, read and emptied only by the main
// thread while no batch is in flight.

#include <cstdint>

struct RValue;
class WZObjectBase;

struct GCDeferredList {
    struct Entry {
        RValue* value;
        bool isPoolSlot;
    };

    Entry* entries = nullptr;
    int count = 0;
    int capacity = 0;
    // Chain of value slots (linked through their first 8 bytes) waiting to go back to the value pool.
    RValue* slotChainHead = nullptr;
    RValue* slotChainTail = nullptr;
    WZObjectBase** arraysToDelete = nullptr;
    int arrayCount = 0;
    int arrayCapacity = 0;
    // The first arrays queued, of sweeps that have ended and whose deferred values have all been
    // processed: the thread may delete these. The rest may still be pointed into by the values of a
    // later part of their own sweep, which the thread has yet to release.
    int releasableArrayCount = 0;

    void AppendValue(RValue* value, bool isPoolSlot);
    void ChainSlot(RValue* slot);
    void QueueArrayForDeletion(WZObjectBase* array);
};
