/*
 * Start-up fills the services records by walking one constant table of record names and install
 * functions, in table order. The same table is handed out as a span, so a caller can read the
 * names without running a routine.
 */
#include "Files/Run/Run_Services.h"

#include <type_traits>

#include "Files/Services/Services.h"

namespace {
template <auto& slot>
void InstallNullService()
{
    Services_Put(slot, std::remove_reference_t<decltype(slot)>{});
}

// The core's own records first; the subsystems not built yet serve as their null services.
constexpr ServiceInstall INSTALL_ROUTINES[] = {
    {"ObjectServices", ObjectServices_Install},
    {"CodeServices", CodeServices_Install},
    {"ScriptCoreServices", ScriptCoreServices_Install},
    {"EngineFrameServices", EngineFrameServices_Install},
    {"BuiltinLibraryServices", BuiltinLibraryServices_Install},
    {"GraphicsServices", GraphicsServices_Install},
    {"AssetServices", AssetServices_Install},
    {"PlatformServices", PlatformServices_Install},
    {"AnimationServices", AnimationServices_Install},
    {"AudioServices", AudioServices_Install},
    {"NetworkServices", NetworkServices_Install},
    {"DebuggerServices", DebuggerServices_Install},
};
}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const ServiceInstall> Services_InstallRoutines() { return INSTALL_ROUTINES; }

void Services_Install()
{
    // Routines take no argument and return nothing, so this loop cannot see one fail.
    for (const ServiceInstall& routine : INSTALL_ROUTINES)
        routine.install();
}
