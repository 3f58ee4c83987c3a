/*
 * Holds one record per generation: its remembered set, the span of table slots it covers, its
 * extra roots and its collection statistics. Inserting creates the set on first use, while
 * removing leaves a set not yet created alone.
 */
#include "Files/Base/GCGeneration.h"

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"

GCGeneration g_GCGenerations[GC_GENERATION_COUNT];

namespace {
constexpr int REMEMBERED_SET_CAPACITY = 16;
}

GCObjectSet& GCGeneration::Remembered()
{
    if (!remembered.IsCreated())
        remembered.Init(REMEMBERED_SET_CAPACITY);
    return remembered;
}

void GCGeneration::AddObject(int generation, WZObjectBase* object)
{
    g_GCGenerations[generation].Remembered().Insert(object);
}

void GCGeneration::RemoveObject(int generation, WZObjectBase* object)
{
    if (g_GCGenerations[generation].remembered.IsCreated())
        g_GCGenerations[generation].remembered.Remove(object);
}

void GCGeneration::NoteSlot(int slot)
{
    if (slot < lowestSlot)
        lowestSlot = slot;
    if (slot > highestSlot)
        highestSlot = slot;
}

void GCGeneration::ClearSlotRange()
{
    // An empty span, which the first slot noted closes on itself: slot 7 sets both ends to 7.
    // After that NoteSlot only widens it.
    lowestSlot = INT_MAX;
    highestSlot = -1;
}

void GCGeneration::AddExtraRoot(WZObjectBase* instance)
{
    if (extraRootCount == extraRootCapacity) {
        extraRootCapacity = extraRootCapacity == 0 ? 4 : extraRootCapacity * 2;
        extraRoots = static_cast<WZObjectBase**>(MEM_REALLOC(extraRoots, sizeof(WZObjectBase*) * extraRootCapacity));
    }
    extraRoots[extraRootCount++] = instance;
}

void GCGeneration::Reset()
{
    Remembered().Empty();
    ClearSlotRange();
    // With -1 here, the next collection recorded sets the baselines afresh.
    lastFrame = -1;
    baselineTouched = baselineCollected = 0;
    objectsTouched = objectsCollected = 0;
    ratio = 4096.0f;
    traversalTime = 0;
}
