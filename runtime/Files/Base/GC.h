#pragma once
// The generational, incremental mark-and-sweep collector.
//
// Every collected object sits in one object table; its table slot is its bit in the mark bitmap.
// Generations 0 (young) to 4 (old) each keep a remembered set: objects of that generation that an
// older object references, plus older objects that reference something younger. Marking generation
// g starts from g's remembered set, so an old parent keeps a young child alive without being traced.
//
// Write-barrier guarantee: after GC_WriteBarrier(parent, child)
//   - a child younger than its parent is in its generation's remembered set, and the parent is in
//     the sets of every generation strictly between the two;
//   - during an incremental mark, a child stored into an already-marked parent (or one outside the
//     range being collected) is greyed, so the mark never misses it;
//   - during a sweep that promotes, both are filed under the generations they will have once the
//     sweep has walked past them (GC_GenerationAfterSweep).
// Collections run only at the frame's collection point, never inside script or native code, so the
// temporary-root stack is never scanned: it only names the parent for stores that have no other. (The
// stress build is the exception: see GCStress.cpp.)

#include <cstdint>

#include "Files/Base/GCDeferredList.h"
#include "Files/Base/Object.h"

constexpr int GC_GENERATION_COUNT = 5;

// Fast-path state of the write barrier (main thread only).
extern bool g_GCEnabled;
extern bool g_GCMarkInProgress;
// A sweep that promotes is walking the table: generations are about to change.
extern bool g_GCPromotionInProgress;

// ---- Write barrier ----
void GC_WriteBarrierSlow(WZObjectBase* parent, WZObjectBase* child);

inline void GC_WriteBarrier(WZObjectBase* parent, WZObjectBase* child)
{
    if (!g_GCEnabled || parent == nullptr || child == nullptr)
        return;
    if (g_GCMarkInProgress || g_GCPromotionInProgress || child->generation < parent->generation)
        GC_WriteBarrierSlow(parent, child);
}
// The generation the object has once the sweep in progress has walked past it.
int GC_GenerationAfterSweep(const WZObjectBase* object);

// ---- Temporary roots ----
void GC_PushTempRoot(WZObjectBase* object);
int GC_PopTempRoots(int count);
WZObjectBase* GC_TopTempRoot();

// ---- Marking ----
void GC_MarkValue(const RValue* value);
void GC_MarkObject(WZObjectBase* object, bool force);

// ---- Roots (the root container) ----
void GC_AddRoot(WZObjectBase* object);
void GC_RemoveRoot(WZObjectBase* object);

// The global object: generation 4, the parent of stores that have no temporary root.
void GC_SetGlobalObject(WZObjectBase* object);
WZObjectBase* GC_GetGlobalObject();

// ---- Registration ----
// Enters a newly constructed object in the object table and stamps its generation and creation cycle.
void GC_RegisterObject(WZObjectBase* object);
int GC_GetNewObjectGeneration();

// ---- Stress build (-DVORNALT_GC_STRESS=ON; nothing otherwise) ----
// GC_StressCollect: a full collection, run by GC_RegisterObject before it enters a new object.
// GC_StressGreyHeldObjects: greys, at a cycle start, what the stack holds while such a collection runs.
#ifdef VORNALT_GC_STRESS
inline constexpr bool GC_StressBuild = true;
void GC_StressCollect();
void GC_StressGreyHeldObjects();
#else
inline constexpr bool GC_StressBuild = false;
inline void GC_StressCollect() { }
inline void GC_StressGreyHeldObjects() { }
#endif

// While the game-data loader runs new objects are born old (generation 4).
void GC_SetLoaderRunning(bool running);
// Removes the object from the remembered sets of generations 0 up to its own.
void GC_ReleaseNow(WZObjectBase* object);

// ---- Collection ----
void GC_Collect(int generation);
// A mark or a sweep is under way: the per-frame steps have not finished the collection yet.
bool GC_CollectionInProgress();
void GC_Step(int generation, int frame, bool mustFinish);
void GC_CollectFull();
void GC_Reset();
void GC_Shutdown();
// Asks for a forced collection of generation 3 at the next frame.
void GC_RequestCollection();
void GC_SetAutomatic(bool automatic);
void GC_SetHeadless(bool headless);
// The dispose pass runs only while the game runs.
void GC_SetGameRunning(bool running);
int64_t GC_GetTargetFrameTime();
void GC_SetTargetFrameTime(int64_t microseconds);

// ---- Release ----
void GC_FreeObject(WZObjectBase* object, uint32_t flags);
void GC_FreeObjectOnGCThread(WZObjectBase* object);
void GC_FreeObjectPools();
