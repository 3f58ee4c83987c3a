#pragma once
// One record per generation: its remembered set, extra roots for the current collection, the slot
// range its objects occupy in the object table, and the statistics the escalation heuristics read.

#include <climits>
#include <cstdint>

#include "Files/Base/GCObjectSet.h"

class WZObjectBase;

struct GCGeneration {
    GCObjectSet remembered;
    WZObjectBase** extraRoots = nullptr;
    int extraRootCount = 0;
    int extraRootCapacity = 0;
    int index = 0;
    int lowestSlot = INT_MAX;
    int highestSlot = -1;
    int lastFrame = -1;
    uint32_t baselineTouched = 0;
    uint32_t baselineCollected = 0;
    uint32_t objectsTouched = 0;
    uint32_t objectsCollected = 0;
    float ratio = 4096.0f;
    int64_t traversalTime = 0;

    static void AddObject(int generation, WZObjectBase* object);
    static void RemoveObject(int generation, WZObjectBase* object);

    GCObjectSet& Remembered();
    void NoteSlot(int slot);
    void ClearSlotRange();
    void AddExtraRoot(WZObjectBase* instance);
    // Empty remembered set at its present capacity, empty slot range, never collected, counts 0.
    void Reset();
};

extern GCGeneration g_GCGenerations[];
