#pragma once
// The one place where start-up fills the services records: each subsystem contributes one install
// routine; a subsystem not built yet installs its null service.

#include <span>

struct ServiceInstall {
    // The record's type name, as the record list names it.
    const char* record;
    void (*install)();
};

// The core's own records (a lower layer's calls to a higher one): their entries whose providers exist.
void ObjectServices_Install();
void CodeServices_Install();
void ScriptCoreServices_Install();
// The engine frame's entries that the world provides: bounding boxes and the point test.
void EngineFrameServices_Install();
// The built-in library's entries that the core provides.
void BuiltinLibraryServices_Install();
// The graphics device layer's entries of the graphics and platform records.
void GraphicsServices_Install();
void PlatformServices_Install();
// The extension binding's entries and the platform built-ins' entries of the platform record.
struct PlatformServices;
void PlatformServices_FillPlatform(PlatformServices& services);
// The sprite table's entries of the assets record.
void AssetServices_Install();
// The time-line table's entries of the animation record.
void AnimationServices_Install();
// The audio system's emitter and voice entries of the audio record.
void AudioServices_Install();
// The socket table's network pass of the networking record.
void NetworkServices_Install();
void DebuggerServices_Install();

// Every install routine, one per record.
std::span<const ServiceInstall> Services_InstallRoutines();
// Runs them all (pre-initialisation, before anything may call a service).
void Services_Install();
