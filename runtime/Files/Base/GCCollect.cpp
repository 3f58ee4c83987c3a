// The per-frame collection: target choice, the incremental step, dispose pass, sweep, promotion and
// compaction, and the statistics the escalation heuristics read.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCObjectContainer.h"
#include "Files/Base/GCObjectTable.h"
#include "Files/Base/GCState.h"
#include "Files/Base/GCThread.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Services/ObjectServices.h"
#include "Host/Timing.h"

namespace {
constexpr int REMEMBERED_SHRINK_MINIMUM = 16;
constexpr uint32_t ESCALATE_TOUCHED = 200;
constexpr int64_t ESCALATE_TRAVERSAL_MICROSECONDS = 500;
constexpr float MIN_WORK_FACTOR = 3.0f;
constexpr float MIN_WORK_SMOOTHING = 0.02f;
// The minimum work may keep a step this much past its deadline, or the budget when that is longer; what
// it leaves undone is owed by the next steps of the mark. A burst of allocation then costs many
// bounded steps instead of one long one.
constexpr int64_t MIN_WORK_OVERRUN_MICROSECONDS = 100;
// The bitmap's slice between clock checks: 32 KB, a few microseconds.
constexpr int MARK_WORDS_PER_CLOCK_CHECK = 8192;
// The most new objects a young cycle waits for after one that freed little: what the heap grows by
// meanwhile stays small.
constexpr int MOST_REGISTRATIONS_BEFORE_YOUNG_CYCLE = 8192;

bool IsBelowTarget(WZObjectBase* object, int generation)
{
    return object != nullptr && object->generation <= generation;
}

// Room for a bit per table slot, taken while the cycle clears its bitmap: a bitmap too small is
// dropped for a bigger one, not copied, and the clearing starts over on it, a slice a step as ever
// (copying and clearing megabytes of bits at once would make one step far longer than the budget).
// Once the mark has started the bitmap covers its collected range, and objects made later sit outside.
void SizeMarkBits()
{
    int words = (g_GCObjectTable.Capacity() + 31) / 32;
    if (words <= g_GC.markWordCount)
        return;
    MEM_FREE(g_GC.markBits);
    g_GC.markBits = static_cast<uint32_t*>(MEM_ALLOC(sizeof(uint32_t) * words));
    g_GC.markWordCount = words;
    g_GC.markWordsCleared = 0;
}

// Clears the bitmap from where the last step stopped; false when the deadline came first. Nothing
// sets a bit before the mark starts, so the cleared part stays clear between steps.
bool ClearMarkBits(int64_t deadline, bool mustFinish)
{
    while (g_GC.markWordsCleared < g_GC.markWordCount) {
        int count = std::min(MARK_WORDS_PER_CLOCK_CHECK, g_GC.markWordCount - g_GC.markWordsCleared);
        std::memset(g_GC.markBits + g_GC.markWordsCleared, 0, sizeof(uint32_t) * count);
        g_GC.markWordsCleared += count;
        if (!mustFinish && g_GC.markWordsCleared < g_GC.markWordCount && Timing_Time() > deadline)
            return false;
    }
    return true;
}

// The table slots covered by generations 0..generation.
void SlotRangeUpTo(int generation, int* start, int* end)
{
    int lowest = INT32_MAX;
    int highest = -1;
    for (int k = 0; k <= generation; ++k) {
        lowest = std::min(lowest, g_GCGenerations[k].lowestSlot);
        highest = std::max(highest, g_GCGenerations[k].highestSlot);
    }
    *start = highest < 0 ? 0 : lowest;
    *end = highest < 0 ? 0 : highest + 1;
}

void EndCycle()
{
    g_GCMarkInProgress = false;
    g_GC.markStarted = false;
    g_GC.minimumWorkOwed = 0;
    // A mark given up while greying its remembered set leaves the set's logged changes to apply.
    g_GCGenerations[g_GC.collectingGeneration].Remembered().EndVisit();
    g_GCObjectTable.rangeStart = g_GCObjectTable.rangeEnd = 0;
    g_GC.maxGenerationToMark = 5;
}

void GreyRemembered(WZObjectBase* object, void*)
{
    if ((object->objectFlags & OBJECT_FLAG_GREY) == 0 && !GC_IsMarkedThisCycle(object))
        GC_MarkObject(object, true);
}

// The cycle is under way from here, though its first steps only clear the bitmap: the collected
// range stays empty until the mark starts, so the write barrier greys nothing yet.
void BeginCycle()
{
    g_GCMarkInProgress = true;
    g_GC.registeredSinceCycle = 0;
    g_GC.markStarted = false;
    g_GC.markWordsCleared = 0;
}

void StartMark(int generation)
{
    ++g_GC.markCycle;
    g_GC.markStarted = true;
    g_GC.collectingGeneration = generation;
    g_GCGenerations[generation].traversalTime = 0;
    SlotRangeUpTo(generation, &g_GCObjectTable.rangeStart, &g_GCObjectTable.rangeEnd);
    GC_ClearGreyStack();
    g_GC.markedCount = 0;
    g_GC.maxGenerationToMark = generation;
    // Remembered objects are traced even when older than the collected generation.
    g_GCGenerations[generation].Remembered().BeginVisit();
    GC_StressGreyHeldObjects();
}

// Marks until the deadline, once minimumWork objects are marked, or the limit before; true when the
// mark is complete. The remembered set is greyed a slice at a time between drains of the grey stack,
// so that the stack stays small; a child the write barrier enters into the set meanwhile is greyed
// by the barrier itself.
bool MarkUntil(GCObjectSet& remembered, int minimumWork, int64_t deadline, int64_t limit, bool mustFinish, int* marked)
{
    *marked = 0;
    for (;;) {
        int drained = 0;
        bool done = GC_DrainGreyStack(minimumWork - *marked, deadline, limit, mustFinish, &drained);
        *marked += drained;
        if (!done)
            return false;
        if (!remembered.Visiting())
            return true;
        remembered.VisitSome(GreyRemembered, nullptr, GC_REMEMBERED_POSITIONS_PER_CLOCK_CHECK);
        if (!mustFinish && Timing_Time() > (*marked >= minimumWork ? deadline : limit))
            return false;
    }
}

void GreyExtraRoots(GCGeneration& record)
{
    record.extraRootCount = 0;
    g_ObjectServices.collectExtraRoots(&record);
    for (int i = 0; i < record.extraRootCount; ++i)
        GreyRemembered(record.extraRoots[i], nullptr);
}

int MinimumWork()
{
    int live = g_GCObjectTable.LiveCount();
    int minimum = 0;
    if (g_GC.previousObjectCount >= 0) {
        float growth = static_cast<float>(std::max(0, live - g_GC.previousObjectCount));
        g_GC.smoothedMinWork
            = growth * MIN_WORK_FACTOR * MIN_WORK_SMOOTHING + (1.0f - MIN_WORK_SMOOTHING) * g_GC.smoothedMinWork;
        minimum = static_cast<int>(g_GC.smoothedMinWork);
    }
    g_GC.previousObjectCount = live;
    return minimum;
}

// Runs the dispose methods of unreachable objects; true when any ran.
bool DisposePass(int generation)
{
    // Without dispose lookups no object has a dispose method to find.
    if (!g_GC.gameRunning || !g_DisposeLookupsEnabled)
        return false;
    bool ran = false;
    for (int slot = g_GCObjectTable.rangeStart; slot < g_GCObjectTable.rangeEnd; ++slot) {
        WZObjectBase* object = g_GCObjectTable.At(slot);
        if (GC_MarkBitSet(slot) || !IsBelowTarget(object, generation)
            || (object->objectFlags & OBJECT_FLAG_DISPOSED) != 0)
            continue;
        RValue* method = object->FindDisposeMethod();
        if (method == nullptr || method->Kind() == VALUE_UNSET)
            continue;
        g_ObjectServices.callMethod(object, method);
        object->objectFlags |= OBJECT_FLAG_DISPOSED;
        ran = true;
    }
    return ran;
}

void RecordStatistics(GCGeneration& record, int generation, int frame, uint32_t collected, int64_t elapsed)
{
    record.objectsCollected = collected;
    if (record.lastFrame == -1) {
        record.baselineCollected = collected;
        record.baselineTouched = g_GC.markedCount;
    } else if (frame > record.lastFrame + 1) {
        for (int k = generation + 1; k < GC_GENERATION_COUNT; ++k) {
            GCGeneration& older = g_GCGenerations[k];
            if (older.lastFrame <= record.lastFrame)
                continue;
            older.baselineTouched = g_GC.markedCount;
            older.ratio = g_GC.markedCount == 0 ? 4096.0f
                                                : static_cast<float>(collected) / static_cast<float>(g_GC.markedCount);
        }
    }
    record.lastFrame = frame;
    record.objectsTouched = g_GC.markedCount;
    record.traversalTime += elapsed;
}

bool ShouldEscalate(GCGeneration& record, int generation)
{
    if (record.baselineTouched == 0)
        return false;
    if (record.objectsTouched <= ESCALATE_TOUCHED && record.traversalTime <= ESCALATE_TRAVERSAL_MICROSECONDS)
        return false;
    float divisor = static_cast<float>(record.baselineTouched) - static_cast<float>(record.baselineCollected);
    float growth = divisor > 0.0f
        ? (static_cast<float>(record.objectsTouched) - static_cast<float>(record.objectsCollected)) / divisor
        : 0.0f;
    if (growth > 2.0f)
        return true;
    if (generation < 3 && record.objectsTouched > 0) {
        if (record.ratio == 0.0f)
            return true;
        if (record.ratio > 0.0f) {
            float freed = static_cast<float>(record.objectsCollected) / static_cast<float>(record.objectsTouched);
            bool escalate = freed < 4.0f && freed / record.ratio < 0.5f;
            record.ratio *= 1.1f;
            if (escalate)
                return true;
        }
    }
    if (generation == 1 || generation == 2) {
        int64_t younger = g_GCGenerations[generation - 1].traversalTime;
        if (younger > 0
            && static_cast<float>(static_cast<double>(record.traversalTime) / static_cast<double>(younger)) > 2.0f)
            return true;
    }
    return false;
}

void ChooseNextTarget(int generation)
{
    g_GC.lastCollectedGeneration = generation;
    GCGeneration& record = g_GCGenerations[generation];
    int next = 0;
    if (ShouldEscalate(record, generation)) {
        next = generation + 1;
        if (next >= 4) {
            next = 3;
            g_GCGenerations[3].baselineTouched = g_GCGenerations[3].objectsTouched;
        }
    }
    g_GC.targetGeneration = next;
    ++g_GC.frame;
}

void ShrinkYoungRememberedSets(int target)
{
    for (int k = 0; k < target; ++k) {
        GCObjectSet& set = g_GCGenerations[k].Remembered();
        if (set.Capacity() > REMEMBERED_SHRINK_MINIMUM && set.Count() < set.Capacity() / 16)
            set.Shrink(REMEMBERED_SHRINK_MINIMUM);
    }
}
}  // namespace

// ---- Step ----

namespace {
// The next young cycle waits for as many new objects as this one marked beyond what it freed, and for
// one at least: with none made, nothing in the young generation is new since.
void WaitForRegistrations(uint32_t marked, uint32_t collected)
{
    uint32_t kept = marked > collected ? marked - collected : 0;
    g_GC.registrationsBeforeYoungCycle
        = static_cast<int>(std::clamp<uint32_t>(kept, 1, MOST_REGISTRATIONS_BEFORE_YOUNG_CYCLE));
}

// Sweeps under the step's deadline; the collection completes when the sweep does.
void ContinueSweep(int frame, int64_t start, int64_t deadline, bool mustFinish)
{
    int gen = g_GC.sweep.generation;
    GCGeneration& record = g_GCGenerations[gen];
    if (!GC_SweepStep(deadline, mustFinish)) {
        record.traversalTime += Timing_Time() - start;
        return;
    }
    RecordStatistics(record, gen, frame, g_GC.sweep.collected, Timing_Time() - start);
    WaitForRegistrations(g_GC.markedCount, g_GC.sweep.collected);
    EndCycle();
    g_GC.statsValid = true;
}

// Completes the collection whose sweep is under way, as a forced step would.
void FinishSweepInProgress()
{
    if (!g_GC.sweep.inProgress)
        return;
    int wanted = g_GC.targetGeneration;
    GC_Step(g_GC.sweep.generation, g_GC.frame, true);
    ChooseNextTarget(g_GC.sweep.generation);
    g_GC.targetGeneration = wanted;
}
}  // namespace

void GC_Step(int generation, int frame, bool mustFinish)
{
    if (!g_GCEnabled) {
        g_GC.statsValid = true;
        return;
    }
    int64_t start = Timing_Time();
    int64_t deadline = start + g_GC.budget;
    if (g_GC.sweep.inProgress) {
        // The allocation rate is followed at every step, sweeping or marking.
        MinimumWork();
        ContinueSweep(frame, start, deadline, mustFinish);
        return;
    }
    if (!g_GCMarkInProgress) {
        if (generation > 4)
            return;
        BeginCycle();
    }
    if (!g_GC.markStarted) {
        SizeMarkBits();
        if (!ClearMarkBits(deadline, mustFinish)) {
            // What allocation asks of the mark meanwhile is owed by its first steps.
            g_GC.minimumWorkOwed += MinimumWork();
            return;
        }
        StartMark(generation);
    }
    int gen = g_GC.collectingGeneration;
    GCGeneration& record = g_GCGenerations[gen];
    // The traversal's own time, without the bitmap's clearing.
    int64_t markStart = Timing_Time();
    int liveAtStart = g_GCObjectTable.LiveCount();

    GreyExtraRoots(record);
    // No more can be owed than there are objects to mark.
    const int minimumWork = std::min(MinimumWork() + g_GC.minimumWorkOwed, g_GCObjectTable.LiveCount());
    const int64_t limit = deadline + std::max(g_GC.budget, MIN_WORK_OVERRUN_MICROSECONDS);
    int marked = 0;
    if (!MarkUntil(record.Remembered(), minimumWork, deadline, limit, mustFinish, &marked)) {
        g_GC.minimumWorkOwed = std::max(0, minimumWork - marked);
        record.traversalTime += Timing_Time() - markStart;
        return;
    }

    // ---- Mark complete ----
    if (g_GC.useThread) {
        if (!mustFinish && GC_ThreadBusy())
            return;
        GC_WaitForThread();
    }
    g_GC.useThread = g_GC.multithreaded;
    g_GC.maxGenerationToMark = 5;

    if (DisposePass(gen)) {
        // The objects disposed of are freed by the next cycle, which waits for nothing.
        g_GC.registrationsBeforeYoungCycle = 0;
        EndCycle();
        return;
    }

    GC_BeginSweep(gen, liveAtStart);
    ContinueSweep(frame, markStart, deadline, mustFinish);
}

// ---- Collect ----

bool GC_CollectionInProgress() { return g_GCMarkInProgress || g_GC.sweep.inProgress; }

namespace {
// A young cycle of the frame's own choice waits until the game has made the objects it waits for.
bool YoungCycleWaits(bool forced)
{
    return !forced && !GC_CollectionInProgress() && g_GC.targetGeneration == 0
        && g_GC.registeredSinceCycle < g_GC.registrationsBeforeYoungCycle;
}
}  // namespace

void GC_Collect(int generation)
{
    g_GC.statsValid = false;
    if (!g_GCEnabled || (!g_GC.automatic && !g_GC.requestPending))
        return;
    bool forced = g_GC.requestPending || generation >= 0;
    if (forced)
        FinishSweepInProgress();
    if (forced && g_GCMarkInProgress) {
        GC_ClearGreyStack();
        EndCycle();
    }
    g_GC.requestPending = false;
    if (YoungCycleWaits(forced))
        return;
    if (!GC_CollectionInProgress()) {
        if (generation >= 0)
            g_GC.targetGeneration = generation;
        ShrinkYoungRememberedSets(g_GC.targetGeneration);
    }
    GC_Step(g_GC.targetGeneration, g_GC.frame, forced);
    if (GC_CollectionInProgress())
        return;
    ChooseNextTarget(g_GC.targetGeneration);
}

void GC_CollectFull()
{
    if (!g_GCEnabled || g_GC.headless)
        return;
    bool automatic = g_GC.automatic;
    g_GC.automatic = true;
    GC_Collect(4);
    GC_WaitForThread();
    g_GC.automatic = automatic;
}

void GC_Reset()
{
    FinishSweepInProgress();
    GC_WaitForThread();
    g_GC.targetGeneration = 0;
    g_GC.frame = 0;
    // The pace learnt from the allocations before is not the fresh collector's: a minimum work grown
    // in a busy world would have the first mark of the next done in one step.
    g_GC.smoothedMinWork = 0.0f;
    g_GC.previousObjectCount = -1;
    g_GC.minimumWorkOwed = 0;
    g_GC.registeredSinceCycle = 0;
    g_GC.registrationsBeforeYoungCycle = 0;
    for (int k = 0; k < GC_GENERATION_COUNT; ++k)
        g_GCGenerations[k].Reset();
}

void GC_Shutdown()
{
    FinishSweepInProgress();
    GC_WaitForThread();
    if (g_GC.globalObject != nullptr)
        GC_ReleaseNow(g_GC.globalObject);
    g_GC.globalObject = nullptr;
    g_pObjectContainer = nullptr;
    Struct_ForgetSharedPrototypes();
}
