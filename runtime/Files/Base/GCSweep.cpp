// The sweep of a completed mark, spread over frames under the step's time budget. The walk goes up
// the table slot by slot; an unreachable object is unlinked and joins the batch for the collector
// thread, which gets each part of it as soon as it is idle. Collections of generations above 1
// promote and compact in the same walk. Until the walk ends, the object table keeps new objects out
// of the walked slots and the write barrier files stores under the generations that objects not yet
// walked are about to be promoted to.

#include <algorithm>
#include <cstdio>

#include "Files/Base/GC.h"
#include "Files/Base/GCBatch.h"
#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCObjectTable.h"
#include "Files/Base/GCState.h"
#include "Files/Base/GCThread.h"
#include "Host/Timing.h"

bool g_GCPromotionInProgress = false;

namespace {
constexpr int SLOTS_PER_WORD = 32;
// More than a step releases within its budget: a step that releases more (one that must finish)
// takes the rest of its room from the heap.
constexpr int OBJECTS_RESERVED_PER_STEP = 16384;

void ReleaseUnreachable(WZObjectBase* object, int slot, int generation)
{
    if (object->tableSlot != slot)
        std::fprintf(stderr, "Entry in wrong slot - entry = %d, actual = %d\n", object->tableSlot, slot);
    for (int k = 0; k <= generation; ++k)
        GCGeneration::RemoveObject(k, object);
    if (g_GC.useThread) {
        object->DropWeakRefs();
        g_GCObjectTable.Release(object);
        GC_AppendToBatch(object);
    } else if (object->objectKind == OBJECT_KIND_ARRAY) {
        // An object released later in this sweep may hold a value that still counts the array: it is
        // released as the collector thread does it, and deleted once the sweep ends (EndSweep).
        object->DropWeakRefs();
        g_GCObjectTable.Release(object);
        GC_FreeObjectOnGCThread(object);
    } else {
        GC_FreeObject(object, 0);
    }
}

// An object below the collected generation's predecessor moves up one generation, and every object
// moves down into the lowest slot above the one placed before it.
void PromoteAndPlace(GCSweepState& sweep, WZObjectBase* object, int slot)
{
    if (object->generation < sweep.generation - 1)
        ++object->generation;
    if (sweep.compactNext < slot)
        g_GCObjectTable.Move(object, sweep.compactNext);
    g_GCGenerations[object->generation].NoteSlot(object->tableSlot);
    sweep.compactNext = object->tableSlot + 1;
}

// The walk reads every object it meets; objects lie scattered in memory, so each is fetched a few
// slots ahead (both lines that the walk touches: the class pointer and the collector's fields).
constexpr int PREFETCH_DISTANCE = 16;

// One word of the mark bitmap: the slots [first, last).
void WalkWord(GCSweepState& sweep, int first, int last)
{
    // Only the swept slots have bits; the bitmap may not reach the rest of a compacting walk.
    bool touchesSweep = last > sweep.sweepStart && first < sweep.sweepEnd;
    uint32_t bits = touchesSweep ? g_GC.markBits[first >> 5] : 0;
    bool judged = first >= sweep.sweepStart && last <= sweep.sweepEnd;
    if (!sweep.compacting && judged && bits == 0xFFFFFFFFu && last - first == SLOTS_PER_WORD) {
        sweep.visited += SLOTS_PER_WORD;
        return;
    }
    for (int slot = first; slot < last; ++slot) {
        if (!sweep.compacting && sweep.visited >= sweep.liveAtStart)
            return;
        // In the loop itself: the compiler drops a prefetch made in a helper whose call has no effect.
        if (slot + PREFETCH_DISTANCE < sweep.end) {
            if (const WZObjectBase* ahead = g_GCObjectTable.At(slot + PREFETCH_DISTANCE)) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->generation);
            }
        }
        WZObjectBase* object = g_GCObjectTable.At(slot);
        if (object == nullptr)
            continue;
        ++sweep.visited;
        bool unreachable = slot >= sweep.sweepStart && slot < sweep.sweepEnd && ((bits >> (slot & 31)) & 1) == 0
            && object->generation <= sweep.generation;
        if (unreachable) {
            ReleaseUnreachable(object, slot, sweep.generation);
            ++sweep.collected;
        } else if (sweep.compacting) {
            PromoteAndPlace(sweep, object, slot);
        }
    }
}

// Hands the unlinked objects to the thread when it can take them; true when nothing is left over.
bool HandOver(bool walkDone, bool mustFinish)
{
    GCSweepState& sweep = g_GC.sweep;
    if (!g_GC.useThread)
        return true;
    if (!GC_BatchPending()) {
        if (walkDone && !sweep.handedOver)
            GC_HandOverBatch();
        return true;
    }
    if (GC_ThreadBusy()) {
        if (!walkDone || !mustFinish)
            return false;
        GC_WaitForThread();
    }
    GC_HandOverBatch();
    sweep.handedOver = true;
    return true;
}

void BeginMovingRemembered(int generation)
{
    g_GCGenerations[generation].Remembered().BeginMoveInto(g_GCGenerations[generation + 1].Remembered());
}

// False when the deadline came first. Meanwhile the write barrier files stores under the generations
// objects will have once walked, and a set being moved logs them, so that they stay where filed.
bool MoveRememberedSetsUp(GCSweepState& sweep, int64_t deadline, bool mustFinish)
{
    while (sweep.movingRemembered >= 0) {
        if (g_GCGenerations[sweep.movingRemembered].Remembered().MoveSomeInto(
                GC_REMEMBERED_POSITIONS_PER_CLOCK_CHECK)) {
            if (--sweep.movingRemembered >= 0)
                BeginMovingRemembered(sweep.movingRemembered);
        } else if (!mustFinish && Timing_Time() > deadline) {
            return false;
        }
    }
    return true;
}

void EndSweep()
{
    GCSweepState& sweep = g_GC.sweep;
    if (!g_GC.useThread) {
        GC_ProcessDeferred();
        GC_DeleteQueuedArrays();
    }
    if (sweep.compacting)
        g_GCObjectTable.ClearFreeStack();
    sweep.inProgress = false;
    g_GCPromotionInProgress = false;
    g_GCObjectTable.rangeStart = g_GCObjectTable.rangeEnd = 0;
}
}  // namespace

int GC_GenerationAfterSweep(const WZObjectBase* object)
{
    const GCSweepState& sweep = g_GC.sweep;
    if (!g_GCPromotionInProgress || object->tableSlot < sweep.cursor || object->tableSlot >= sweep.end
        || object->generation >= sweep.generation - 1)
        return object->generation;
    return object->generation + 1;
}

void GC_BeginSweep(int generation, int liveAtStart)
{
    GCSweepState& sweep = g_GC.sweep;
    sweep = GCSweepState{};
    sweep.inProgress = true;
    sweep.generation = generation;
    sweep.sweepStart = g_GCObjectTable.rangeStart;
    sweep.sweepEnd = g_GCObjectTable.rangeEnd;
    sweep.liveAtStart = liveAtStart;
    sweep.cursor = sweep.sweepStart;
    sweep.end = sweep.sweepEnd;
    g_GCMarkInProgress = false;
    GC_DropWeakRefsOfUnreachable(generation, sweep.sweepStart, sweep.sweepEnd);

    // Remembered sets follow their objects up, the oldest of them first, a slice a step. Every one of
    // them is held as it stands now: the barrier meanwhile files stores under the generations after
    // the sweep, and what it files into a set still waiting for its move must stay in that set.
    sweep.movingRemembered = generation - 2;
    for (int k = 0; k <= sweep.movingRemembered; ++k)
        g_GCGenerations[k].Remembered().BeginVisit();
    if (sweep.movingRemembered >= 0)
        BeginMovingRemembered(sweep.movingRemembered);
    if (generation <= 1)
        return;
    // Promotion and compaction cover every slot of generations 0..generation, objects made during
    // the mark included; their ranges are rebuilt as the walk places the objects.
    int lowest = INT32_MAX;
    int highest = -1;
    for (int k = 0; k <= generation; ++k) {
        lowest = std::min(lowest, g_GCGenerations[k].lowestSlot);
        highest = std::max(highest, g_GCGenerations[k].highestSlot);
        g_GCGenerations[k].ClearSlotRange();
    }
    if (highest >= 0) {
        sweep.cursor = std::min(sweep.cursor, lowest);
        sweep.end = std::max(sweep.end, highest + 1);
    }
    sweep.compacting = true;
    sweep.compactNext = sweep.cursor;
    g_GCObjectTable.rangeStart = sweep.cursor;
    g_GCObjectTable.rangeEnd = sweep.end;
    g_GCPromotionInProgress = true;
}

bool GC_SweepStep(int64_t deadline, bool mustFinish)
{
    GCSweepState& sweep = g_GC.sweep;
    if (!MoveRememberedSetsUp(sweep, deadline, mustFinish))
        return false;
    // Room in the batch is taken step by step: reserving for a whole sweep of a million objects at
    // once would itself make one step far longer than the budget.
    if (g_GC.useThread)
        GCBatch::Reserve(std::min(sweep.end - sweep.cursor, OBJECTS_RESERVED_PER_STEP));
    while (sweep.cursor < sweep.end) {
        if (!sweep.compacting && sweep.visited >= sweep.liveAtStart) {
            sweep.cursor = sweep.end;
            break;
        }
        int last = std::min(sweep.end, (sweep.cursor / SLOTS_PER_WORD + 1) * SLOTS_PER_WORD);
        WalkWord(sweep, sweep.cursor, last);
        sweep.cursor = last;
        if (!mustFinish && Timing_Time() > deadline)
            break;
    }
    bool walkDone = sweep.cursor >= sweep.end;
    if (!HandOver(walkDone, mustFinish) || !walkDone)
        return false;
    EndSweep();
    return true;
}
