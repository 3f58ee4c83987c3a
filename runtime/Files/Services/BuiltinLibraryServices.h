#pragma once
// Services of the built-in library's parts built above it: the gif writer, and the resource
// census of debug_event, which counts the tables of many subsystems (the core fills it with the
// tables it has).

#include "Files/Services/ServiceRecord.h"

struct BuiltinLibraryServices : ServiceRecord {
    // Fills the "ResourceCounts" members of the struct and prints them unless silent; null adds none.
    void (*resourceCounts)(WZObjectBase* result, bool silent) = [](WZObjectBase*, bool) {};

    // The gif writer's built-ins.
    ServiceBuiltin gifAddSurface = Services_NullBuiltin;
    ServiceBuiltin gifSave = Services_NullBuiltin;
    ServiceBuiltin gifSaveBuffer = Services_NullBuiltin;
    ServiceBuiltin gifOpen = Services_NullBuiltin;
};

extern BuiltinLibraryServices g_BuiltinLibraryServices;
