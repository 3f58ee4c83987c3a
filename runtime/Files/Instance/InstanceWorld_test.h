#pragma once
// Ends a collector world of GCWorld_Start in a test program that also makes instances or structs.

#include "Files/Base/GCWorld_test.h"
#include "Files/Instance/Instance.h"
#include "Files/Value/Struct.h"

// The struct root and instance prototypes go with everything else: an instance or struct made by a
// later test must not take a freed one.
inline void GCWorld_EndWithPrototypes()
{
    Struct_ForgetRootPrototype();
    Instance_ForgetPrototype();
    GCWorld_End();
}
