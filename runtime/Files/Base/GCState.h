#pragma once
// The collector's own state, shared by its files (collector, release, thread). Main thread only,
// except where a field says otherwise.

#include <cstdint>

class WZObjectBase;

struct GCGreyEntry {
    WZObjectBase* object;
    bool force;
};

struct GCState {
    bool automatic = true;
    bool headless = false;
    bool requestPending = false;
    bool gameRunning = false;
    bool loaderRunning = false;
    int targetGeneration = 0;
    int frame = 0;
    int lastCollectedGeneration = 0;
    uint32_t markCycle = 1;
    int collectingGeneration = 0;
    int maxGenerationToMark = 5;
    bool forceFlag = false;
    uint32_t markedCount = 0;

    uint32_t* markBits = nullptr;
    int markWordCount = 0;
    GCGreyEntry* grey = nullptr;
    int greyCount = 0;
    int greyCapacity = 0;
    int greyCursor = 0;

    int64_t budget = 100;
    float smoothedMinWork = 0.0f;
    int previousObjectCount = -1;
    bool useThread = true;
    bool multithreaded = true;
    bool statsValid = false;

    WZObjectBase* globalObject = nullptr;
};

extern GCState g_GC;

bool GC_IsMarkedThisCycle(const WZObjectBase* object);
bool GC_InCollectedRange(int slot);
// Clears the grey flags of whatever is left on the grey stack and empties it.
void GC_ClearGreyStack();
// Marks every object on the grey stack from the cursor; false when the deadline passed first.
bool GC_DrainGreyStack(int minimumWork, int64_t deadline, bool mustFinish);
