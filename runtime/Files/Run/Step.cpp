// The frame step: input, the update, drawing, scrolling and one collector step.

#include "Files/Run/Step.h"

#include "Files/Base/GC.h"
#include "Files/GameSave/GameSave.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Instance/Instance.h"
#include "Files/Option/Option_Main.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Step_Deferred.h"
#include "Files/Run/Step_Internal.h"
#include "Files/Services/AudioServices.h"
#include "Files/Services/GraphicsServices.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Variable/BuiltIn_State.h"
#include "Files/Window/Run_Window.h"
#include "Host/Timing.h"

StepState g_Step;

bool Run_ReceivesPass(const CInstance* instance, int64_t pass)
{
    // Equality takes part: an instance made just before a pass carries the very number that the
    // pass then takes.
    return instance->IsLive() && instance->createStep <= pass;
}

bool Run_EndPhase()
{
    Run_ApplyDeferredWork();
    if (g_RunRoom != nullptr)
        g_RunRoom->ProcessDeferredDestroys(false);
    // Read last, so a room change requested while the deferred work is applied is seen as well.
    return Run_RoomChangePending();
}

// ---- Sections of DoAStep, shared with the rollback hooks ----

void Step_CollectorTiming()
{
    const int64_t now = Timing_Time();
    // The delta needs the old time, so it comes before the overwrite: 1000000 then 1016667 gives
    // 16667. While previousStepTime is still 0, the delta is the whole clock reading.
    g_Step.stepDelta = now - g_Step.previousStepTime;
    g_Step.previousStepTime = now;
    TimingMarker marker("Garbage Collector", 0xFFFF0000u);
    g_GraphicsServices.flushRenderState();
}

void Step_ReadInput()
{
    TimingMarker marker("IO&Wezo", 0xFF00FF00u);
    g_PlatformServices.inputUpdate();
    g_PlatformServices.updatePauseEvent();
}

void Step_DrawAndScroll()
{
    {
        // The inner scope pops the Draw marker before Scroll is pushed, so the two stay side by
        // side instead of nested.
        TimingMarker marker("Draw", 0xFF00FFFFu);
        g_GraphicsServices.advanceTextureLoading();
        if (g_RunRoom != nullptr)
            g_RunRoom->ProcessDeferredDestroys(false);
        // With drawEvent off only the drawing is skipped; scrolling, video and both counters still
        // advance.
        if (Draw_State().drawEvent) {
            ProfilerScope profiled(PROFILE_MARKER, PROFILE_DRAW_ROOM);
            g_GraphicsServices.drawRoom();
            Run_ApplyDeferredWork();
        }
    }
    TimingMarker marker("Scroll", 0xFF008080u);
    if (g_RunRoom != nullptr)
        g_RunRoom->ScrollBackgrounds();
    g_AudioServices.updateVideo();
    Run_ApplyDeferredWork();
    ++g_BuiltInGlobals.cursorFrame;
    ++g_Step.stepCount;
}

void Step_Collect()
{
    // Tested again although DoAStep has checked already, because drawing comes in between and the
    // rollback hook calls this directly.
    if (Run_RoomChangePending())
        return;
    TimingMarker marker("Garbage Collector", 0xFFFF0000u);
    GC_Collect(-1);
}

// ---- The step ----

void DoAStep()
{
    if (Step_RunCallback())
        return;
    Step_CollectorTiming();
    Game_ApplyQueuedLoad();
    Step_ReadInput();
    // The timing section has already run, so time spent unfocused does not pile up into one large
    // stepDelta on return. Input is still read, but stepCount stands still.
    if (Options_State().game.Has(OPTION_FREEZE_WHEN_INACTIVE) && !Window_State().focused)
        return;
    Run_Update();
    if (Run_RoomChangePending())
        return;
    Step_DrawAndScroll();
    Step_Collect();
}
