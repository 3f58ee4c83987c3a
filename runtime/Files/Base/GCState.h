#pragma once
// The collector's own state, shared by its files (collector, release, thread). Main thread only,
// except where a field says otherwise.

#include <cstdint>

class WZObjectBase;

// Remembered-set positions between clock checks when a step greys a set or moves one up: each
// occupied position costs an object's cache miss.
constexpr int GC_REMEMBERED_POSITIONS_PER_CLOCK_CHECK = 256;

struct GCGreyEntry {
    WZObjectBase* object;
    bool force;
};

// A sweep spread over frames. Slots [sweepStart, sweepEnd) hold the objects judged by the mark
// bits; the walk [cursor, end) may reach further when the sweep also promotes and compacts, and the
// object table keeps new objects out of the whole walk until it ends.
struct GCSweepState {
    bool inProgress = false;
    bool compacting = false;
    int generation = 0;
    int sweepStart = 0;
    int sweepEnd = 0;
    int cursor = 0;
    int end = 0;
    int liveAtStart = 0;
    int visited = 0;
    int compactNext = 0;
    uint32_t collected = 0;
    bool handedOver = false;
    // The generation whose remembered set moves up next, before the walk starts; -1 once none is left.
    int movingRemembered = -1;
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
    // A cycle first clears the bitmap, a slice a step, and only then starts marking.
    int markWordsCleared = 0;
    bool markStarted = false;
    GCGreyEntry* grey = nullptr;
    int greyCount = 0;
    int greyCapacity = 0;
    int greyCursor = 0;

    int64_t budget = 100;
    float smoothedMinWork = 0.0f;
    int previousObjectCount = -1;
    int minimumWorkOwed = 0;  // what earlier steps of the running mark left of their minimum work
    // Objects registered since the last cycle began, and how many of them the frame's next young cycle
    // waits for: one that kept much and freed little is not run again until the game has made about
    // as much, so that a frame that allocates little gets little collector work.
    int registeredSinceCycle = 0;
    int registrationsBeforeYoungCycle = 0;
    bool useThread = true;
    bool multithreaded = true;
    bool statsValid = false;

    WZObjectBase* globalObject = nullptr;
    GCSweepState sweep;
};

extern GCState g_GC;

bool GC_IsMarkedThisCycle(const WZObjectBase* object);
bool GC_InCollectedRange(int slot);
// Clears the grey flags of whatever is left on the grey stack and empties it.
void GC_ClearGreyStack();
// Marks every object on the grey stack from the cursor; false when it stopped first, past the deadline
// once minimumWork entries are marked and past the limit before. *marked counts the entries marked.
bool GC_DrainGreyStack(int minimumWork, int64_t deadline, int64_t limit, bool mustFinish, int* marked);
bool GC_MarkBitSet(int slot);
// The temporary-root stack, bottom first: the stress build's collections, which run inside native code,
// keep what natives pushed there.
WZObjectBase* const* GC_TempRoots(int* count);

// ---- Sweep (GCSweep.cpp) ----
// Starts the sweep of a completed mark of the generation: weak references to unreachable objects
// read dead from here on, remembered sets move up, and for generations above 1 the walk also
// promotes and compacts.
void GC_BeginSweep(int generation, int liveAtStart);
// Sweeps until the deadline (or to the end); true once every slot is done and the batch handed over.
bool GC_SweepStep(int64_t deadline, bool mustFinish);

// ---- Weak-reference targets (GCWeakTargets.cpp) ----
// Objects that own a weak-reference array, so that the sweep can find the unreachable ones at once.
void GC_NoteWeakTarget(WZObjectBase* object);
void GC_ForgetWeakTarget(WZObjectBase* object);
// Clears the weak references to every unreachable object of the sweep range.
void GC_DropWeakRefsOfUnreachable(int generation, int sweepStart, int sweepEnd);
