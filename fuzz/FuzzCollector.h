#pragma once
// The collector as the fuzz targets run it: on the calling thread, with an old global object as
// its root, so the arrays an input made are freed before the next input instead of piling up.

#include "Files/Base/GC.h"
#include "Files/Base/GCThread.h"
#include "Files/Base/Object.h"

inline void FuzzCollector_Start()
{
    GC_SetMultithreaded(false);
    GC_Reset();
    GC_SetLoaderRunning(true);
    WZObjectBase* global = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    GC_SetLoaderRunning(false);
    GC_SetGlobalObject(global);
    GC_SetTargetFrameTime(1000000);
}

inline void FuzzCollector_FreeGarbage() { GC_CollectFull(); }
