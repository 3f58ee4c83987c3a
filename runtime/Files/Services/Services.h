#pragma once
// Every services record of the core, in the order of the subsystems they serve. Start-up fills them
// all (Services_Install); this list is what that is checked against.

#include <string>
#include <vector>

#include "Files/Services/AnimationServices.h"
#include "Files/Services/AssetServices.h"
#include "Files/Services/AudioServices.h"
#include "Files/Services/BuiltinLibraryServices.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/DebuggerServices.h"
#include "Files/Services/EngineFrameServices.h"
#include "Files/Services/GraphicsServices.h"
#include "Files/Services/NetworkServices.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Services/ScriptCoreServices.h"

// X(record type, its global): first the records through which a lower layer of the core calls a
// higher one (runtime/README.md), then one per subsystem built later.
#define SERVICE_RECORDS(X)                                                                                             \
    X(ObjectServices, g_ObjectServices)                                                                                \
    X(CodeServices, g_CodeServices)                                                                                    \
    X(ScriptCoreServices, g_ScriptCoreServices)                                                                        \
    X(EngineFrameServices, g_EngineFrameServices)                                                                      \
    X(BuiltinLibraryServices, g_BuiltinLibraryServices)                                                                \
    X(GraphicsServices, g_GraphicsServices)                                                                            \
    X(AssetServices, g_AssetServices)                                                                                  \
    X(PlatformServices, g_PlatformServices)                                                                            \
    X(AnimationServices, g_AnimationServices)                                                                          \
    X(AudioServices, g_AudioServices)                                                                                  \
    X(NetworkServices, g_NetworkServices)                                                                              \
    X(DebuggerServices, g_DebuggerServices)

// The type names of the records that no install routine filled, in list order.
std::vector<std::string> Services_Missing();
// Every record back to its null service, not installed.
void Services_Clear();
