/*
 * Drives the marking side of an incremental, generational collector and keeps its roots,
 * registration and settings. GC_MarkObject queues objects on a grey stack, and GC_DrainGreyStack
 * marks them in timed slices. Between slices the write barrier queues children that the running
 * mark would miss and records links from older to younger objects. The stack, the cycle number and
 * the settings live in the shared g_GC, while a flag on each object tells whether it is queued.
 */
#include "Files/Base/GC.h"

#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCObjectContainer.h"
#include "Files/Base/GCObjectTable.h"
#include "Files/Base/GCState.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Services/ObjectServices.h"
#include "Host/Timing.h"

#include <cstring>

bool g_GCEnabled = true;
bool g_GCMarkInProgress = false;
GCState g_GC;

namespace {
WZObjectBase** s_tempRoots = nullptr;
int s_tempRootCount = 0;
int s_tempRootCapacity = 0;
// Marked objects between two readings of the clock in GC_DrainGreyStack.
constexpr int CLOCK_CHECK_INTERVAL = 32;

// A young, unmarked child inside the range being collected would be missed by the running mark.
bool ChildNeedsGrey(const WZObjectBase* child)
{
    return g_GCMarkInProgress && GC_InCollectedRange(child->tableSlot) && !GC_IsMarkedThisCycle(child)
        && child->generation <= g_GC.collectingGeneration;
}

// The entries below the cursor are done: when they fill half the stack the pending ones move down over
// them. A long chain then marks in a stack of the size of its pending entries, not of its length.
void MakeGreyRoom()
{
    // Moving waits until half the stack is done, so each move frees at least as many entries as it
    // copies. With capacity 8 and the cursor at 5, 3 entries move to the front. The test for a
    // cursor above 0 matters at capacity 1, where half is 0 and nothing would be freed.
    if (g_GC.greyCursor > 0 && g_GC.greyCursor >= g_GC.greyCapacity / 2) {
        g_GC.greyCount -= g_GC.greyCursor;
        std::memmove(g_GC.grey, g_GC.grey + g_GC.greyCursor, sizeof(GCGreyEntry) * g_GC.greyCount);
        g_GC.greyCursor = 0;
        return;
    }
    g_GC.greyCapacity = g_GC.greyCapacity == 0 ? 1 : g_GC.greyCapacity * 2;
    g_GC.grey = static_cast<GCGreyEntry*>(MEM_REALLOC(g_GC.grey, sizeof(GCGreyEntry) * g_GC.greyCapacity));
}
}  // namespace

// Raising markCycle makes older stamps count as unmarked without visiting the objects.
bool GC_IsMarkedThisCycle(const WZObjectBase* object) { return object->markStamp >= g_GC.markCycle; }

// Slot 37 is bit 5 of word 1. The slot is not checked here, so it must lie within markBits.
bool GC_MarkBitSet(int slot) { return (g_GC.markBits[slot >> 5] >> (slot & 31)) & 1; }

bool GC_InCollectedRange(int slot) { return slot >= g_GCObjectTable.rangeStart && slot < g_GCObjectTable.rangeEnd; }

// ---- Write barrier ----

void GC_WriteBarrierSlow(WZObjectBase* parent, WZObjectBase* child)
{
    bool greyed = false;
    // A parent that is already marked, or lies outside the collected range, cannot be counted on
    // to lead the mark to this child, so the child is queued at once.
    if (ChildNeedsGrey(child) && (GC_IsMarkedThisCycle(parent) || !GC_InCollectedRange(parent->tableSlot))) {
        GC_MarkObject(child, false);
        greyed = true;
    }
    int childGeneration = GC_GenerationAfterSweep(child);
    int parentGeneration = GC_GenerationAfterSweep(parent);
    // Only a link from an older parent to a younger child has to be remembered.
    if (childGeneration >= parentGeneration)
        return;
    GCGeneration::AddObject(childGeneration, child);
    // The mark reads the remembered set as it stood when the mark started: a child entered now must
    // be traced here.
    if (!greyed && ChildNeedsGrey(child))
        GC_MarkObject(child, false);
    // For a child of generation 0 and a parent of generation 3, the child enters set 0 and the
    // parent enters sets 1 and 2.
    for (int generation = childGeneration + 1; generation < parentGeneration; ++generation)
        GCGeneration::AddObject(generation, parent);
}

// ---- Temporary roots ----

void GC_PushTempRoot(WZObjectBase* object)
{
    if (!g_GCEnabled)
        return;
    if (s_tempRootCount == s_tempRootCapacity) {
        s_tempRootCapacity = s_tempRootCapacity == 0 ? 1 : s_tempRootCapacity * 2;
        s_tempRoots = static_cast<WZObjectBase**>(MEM_REALLOC(s_tempRoots, sizeof(WZObjectBase*) * s_tempRootCapacity));
    }
    s_tempRoots[s_tempRootCount++] = object;
}

int GC_PopTempRoots(int count)
{
    // Popping more than there is empties the stack: 3 from 2 leaves 0. Pushes are ignored while
    // the collector is off, so a matching pop can find fewer entries than it asks for.
    s_tempRootCount = count > s_tempRootCount ? 0 : s_tempRootCount - count;
    return s_tempRootCount;
}

WZObjectBase* GC_TopTempRoot() { return s_tempRootCount > 0 ? s_tempRoots[s_tempRootCount - 1] : nullptr; }

WZObjectBase* const* GC_TempRoots(int* count)
{
    *count = s_tempRootCount;
    // This is the live buffer, which a later push may reallocate.
    return s_tempRoots;
}

void GC_SetGlobalObject(WZObjectBase* object) { g_GC.globalObject = object; }

WZObjectBase* GC_GetGlobalObject() { return g_GC.globalObject; }

// ---- Marking ----

void GC_MarkObject(WZObjectBase* object, bool force)
{
    // The flag catches objects still queued, the stamp those already marked; together they keep
    // shared and cyclic references from being queued again.
    if ((object->objectFlags & OBJECT_FLAG_GREY) != 0 || GC_IsMarkedThisCycle(object))
        return;
    // force lifts only this generation limit, not the duplicate test above.
    if (!force && object->generation > g_GC.maxGenerationToMark)
        return;
    object->objectFlags |= OBJECT_FLAG_GREY;
    if (g_GC.greyCount == g_GC.greyCapacity)
        MakeGreyRoom();
    g_GC.grey[g_GC.greyCount++] = GCGreyEntry{object, force};
    // Its mark reads the class pointer (the first line, still cold: the checks above read the
    // second) and then the variable map: both start coming in now, side by side.
    __builtin_prefetch(object);
    __builtin_prefetch(object->variables);
}

void GC_MarkValue(const RValue* value)
{
    uint32_t kind = value->Kind();
    // Other kinds hold nothing to mark here. Null is filtered out because GC_MarkObject
    // dereferences its argument at once.
    if ((kind == VALUE_ARRAY || kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) && value->pObj != nullptr)
        GC_MarkObject(value->pObj, false);
}

void GC_ClearGreyStack()
{
    // Dropped entries must lose their flag, or GC_MarkObject would take them for queued and skip
    // them from then on. Entries below the cursor lost theirs in the drain.
    for (int i = g_GC.greyCursor; i < g_GC.greyCount; ++i)
        g_GC.grey[i].object->objectFlags &= ~OBJECT_FLAG_GREY;
    g_GC.greyCount = 0;
    g_GC.greyCursor = 0;
}

// True when the stack has run empty, false when time ran out; the cursor then stays put and the
// next call goes on from there.
bool GC_DrainGreyStack(int minimumWork, int64_t deadline, int64_t limit, bool mustFinish, int* marked)
{
    int& done = *marked;
    done = 0;
    while (g_GC.greyCursor < g_GC.greyCount) {
        // Copied, not referenced: a push during Mark may move or reallocate the stack.
        GCGreyEntry entry = g_GC.grey[g_GC.greyCursor++];
        if (entry.force)
            g_GC.forceFlag = true;
        entry.object->Mark(g_GC.markBits, static_cast<uint32_t>(g_GC.markWordCount) * 32);
        // Cleared only after Mark, so a reference of the object to itself is not queued meanwhile.
        entry.object->objectFlags &= ~OBJECT_FLAG_GREY;
        ++done;
        // With minimumWork at 100, the checks at 32, 64 and 96 objects compare with limit, and
        // those from 128 on with deadline. mustFinish skips the clock altogether.
        if (!mustFinish && done % CLOCK_CHECK_INTERVAL == 0 && Timing_Time() > (done >= minimumWork ? deadline : limit))
            return false;
    }
    g_GC.greyCount = 0;
    g_GC.greyCursor = 0;
    return true;
}

// ---- Roots ----

void GC_AddRoot(WZObjectBase* object)
{
    if (g_pObjectContainer == nullptr || object == nullptr)
        return;
    g_pObjectContainer->objects.Insert(object);
    // The container acts as the parent, so a running mark and the remembered sets learn of the new
    // root like any other stored reference.
    GC_WriteBarrier(g_pObjectContainer, object);
}

void GC_RemoveRoot(WZObjectBase* object)
{
    if (object == nullptr)
        return;
    // Done before the container test, so an instance's physics is released even when there is no
    // container.
    if (object->objectKind == OBJECT_KIND_INSTANCE)
        g_ObjectServices.releaseInstancePhysics(object);
    if (g_pObjectContainer == nullptr)
        return;
    GCObjectSet& set = g_pObjectContainer->objects;
    set.Remove(object);
    // Shrinks below a quarter full: 15 of 64 does, 16 of 64 does not.
    if (set.Count() * 4 < set.Capacity())
        set.Shrink(GC_CONTAINER_MINIMUM_CAPACITY);
}

// ---- Registration ----

int GC_GetNewObjectGeneration() { return g_GC.loaderRunning ? 4 : 0; }

void GC_SetLoaderRunning(bool running) { g_GC.loaderRunning = running; }

void GC_RegisterObject(WZObjectBase* object)
{
    // Runs before Add, so the new object is not yet in the table during this call.
    GC_StressCollect();
    int slot = g_GCObjectTable.Add(object);
    object->creationCycle = g_GC.markCycle;
    ++g_GC.registeredSinceCycle;
    // With the collector off the object still has its slot and creation cycle, but generation is
    // not set and no generation notes the slot.
    if (!g_GCEnabled)
        return;
    object->generation = GC_GetNewObjectGeneration();
    g_GCGenerations[object->generation].NoteSlot(slot);
}

void GC_ReleaseNow(WZObjectBase* object)
{
    // The write barrier may have entered the object in sets below its own generation, so it is
    // removed from each set up to that one.
    int own = GC_GenerationAfterSweep(object);
    for (int generation = 0; generation <= own && generation < GC_GENERATION_COUNT; ++generation)
        GCGeneration::RemoveObject(generation, object);
}

// ---- Settings ----

void GC_RequestCollection()
{
    // Only records the request; nothing is collected inside this call.
    g_GC.requestPending = true;
    g_GC.targetGeneration = 3;
}

void GC_SetAutomatic(bool automatic) { g_GC.automatic = automatic; }

void GC_SetHeadless(bool headless)
{
    g_GC.headless = headless;
    // Leaving headless mode does not turn automatic back on; that takes a call to GC_SetAutomatic.
    if (headless)
        g_GC.automatic = false;
}

void GC_SetGameRunning(bool running) { g_GC.gameRunning = running; }

int64_t GC_GetTargetFrameTime() { return g_GC.budget; }

void GC_SetTargetFrameTime(int64_t microseconds) { g_GC.budget = microseconds; }
