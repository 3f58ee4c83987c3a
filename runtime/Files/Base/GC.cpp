#include "Files/Base/GC.h"

#include "Files/Base/GCObjectTable.h"
#include "Files/Base/MemoryManager.h"

bool g_GCEnabled = true;
bool g_GCMarkInProgress = false;

namespace {
WZObjectBase** s_tempRoots = nullptr;
int s_tempRootCount = 0;
int s_tempRootCapacity = 0;
WZObjectBase* s_globalObject = nullptr;
bool s_loaderRunning = false;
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
    s_tempRootCount = count > s_tempRootCount ? 0 : s_tempRootCount - count;
    return s_tempRootCount;
}

WZObjectBase* GC_TopTempRoot()
{
    return s_tempRootCount > 0 ? s_tempRoots[s_tempRootCount - 1] : nullptr;
}

void GC_SetGlobalObject(WZObjectBase* object) { s_globalObject = object; }
WZObjectBase* GC_GetGlobalObject() { return s_globalObject; }

// ---- Registration ----

int GC_GetNewObjectGeneration() { return s_loaderRunning ? 4 : 0; }
void GC_SetLoaderRunning(bool running) { s_loaderRunning = running; }

void GC_RegisterObject(WZObjectBase* object)
{
    g_GCObjectTable.Add(object);
    if (g_GCEnabled)
        object->generation = GC_GetNewObjectGeneration();
}

// Filled in as the collector lands.
void GC_WriteBarrierSlow(WZObjectBase*, WZObjectBase*) {}
void GC_MarkValue(const RValue*) {}
void GC_MarkObject(WZObjectBase*, bool) {}
void GC_AddRoot(WZObjectBase*) {}
void GC_RemoveRoot(WZObjectBase*) {}
void GC_ReleaseNow(WZObjectBase*) {}
void GC_Collect(int) {}
void GC_Step(int, int, bool) {}
void GC_CollectFull() {}
void GC_Reset() {}
void GC_Shutdown() {}
void GC_RequestCollection() {}
void GC_SetAutomatic(bool) {}
void GC_SetHeadless(bool) {}
void GC_SetGameRunning(bool) {}
int64_t GC_GetTargetFrameTime() { return 100; }
void GC_SetTargetFrameTime(int64_t) {}
void GC_FreeObject(WZObjectBase*, uint32_t) {}
void GC_FreeObjectOnGCThread(WZObjectBase*) {}
void GC_FreeObjectPools() {}
