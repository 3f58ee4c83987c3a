#pragma once
// A collector world as the game-data loader leaves it, for the tests and benchmarks of the collector
// and of what it collects: an old global object holding the root container. No test framework here,
// so that benchmarks share it too.

#include "Files/Base/GC.h"
#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCObjectContainer.h"
#include "Files/Base/GCThread.h"

// The loader's part: the global object in the oldest generation, the root container under it.
inline WZObjectBase* GCWorld_AddGlobal()
{
    GC_SetLoaderRunning(true);
    WZObjectBase* global = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    GCGeneration::AddObject(4, global);
    g_pObjectContainer = new GCObjectContainer(0);
    global->AddObject("ObjectContainer", g_pObjectContainer, 7);
    GC_SetGlobalObject(global);
    GC_SetLoaderRunning(false);
    return global;
}

// A fresh collector on the main thread, so that a sweep frees at once, with a frame budget no step
// runs out of, and the world in it. Returns the global object.
inline WZObjectBase* GCWorld_Start()
{
    GC_SetMultithreaded(false);
    GC_Reset();
    WZObjectBase* global = GCWorld_AddGlobal();
    GC_SetTargetFrameTime(1000000);
    return global;
}

// Releases the world and everything left in it, and resets the collector.
inline void GCWorld_End()
{
    GC_Shutdown();
    GC_Collect(4);
    GC_Reset();
    GC_FreeObjectPools();
}
