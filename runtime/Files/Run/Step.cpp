// The frame step: input, the update, drawing, scrolling and one collector step.

#include "Files/Run/Step.h"

#include "Files/Base/GC.h"
#include "Files/Instance/Instance.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_Window.h"
#include "Files/Run/Step_Deferred.h"
#include "Files/Run/Step_Hooks.h"
#include "Files/Run/Step_Internal.h"
#include "Host/Timing.h"

StepState g_Step;
StepHooks g_StepHooks;

bool Run_ReceivesPass(const CInstance* instance, int64_t pass)
{
    return instance->IsLive() && instance->createStep <= pass;
}

bool Run_EndPhase()
{
    Run_ApplyDeferredWork();
    if (g_RunRoom != nullptr)
        g_RunRoom->ProcessDeferredDestroys(false);
    return Run_RoomChangePending();
}

// ---- Sections of DoAStep, shared with the rollback hooks ----

void Step_CollectorTiming()
{
    const int64_t now = Timing_Time();
    g_Step.stepDelta = now - g_Step.previousStepTime;
    g_Step.previousStepTime = now;
    TimingMarker marker("Garbage Collector", 0xFFFF0000u);
    if (g_StepHooks.flushRenderState != nullptr)
        g_StepHooks.flushRenderState();
}

void Step_ReadInput()
{
    TimingMarker marker("IO&Wezo", 0xFF00FF00u);
    if (g_StepHooks.inputUpdate != nullptr)
        g_StepHooks.inputUpdate();
    if (g_StepHooks.updatePauseEvent != nullptr)
        g_StepHooks.updatePauseEvent();
}

void Step_DrawAndScroll()
{
    {
        TimingMarker marker("Draw", 0xFF00FFFFu);
        if (g_StepHooks.advanceTextureLoading != nullptr)
            g_StepHooks.advanceTextureLoading();
        if (g_RunRoom != nullptr)
            g_RunRoom->ProcessDeferredDestroys(false);
        if (g_Step.drawEvents) {
            if (g_StepHooks.drawRoom != nullptr)
                g_StepHooks.drawRoom();
            Run_ApplyDeferredWork();
        }
    }
    TimingMarker marker("Scroll", 0xFF008080u);
    if (g_RunRoom != nullptr)
        g_RunRoom->ScrollBackgrounds();
    if (g_StepHooks.updateVideo != nullptr)
        g_StepHooks.updateVideo();
    Run_ApplyDeferredWork();
    ++g_Step.stepCount;
}

void Step_Collect()
{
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
    if (g_StepHooks.applyQueuedGameLoad != nullptr)
        g_StepHooks.applyQueuedGameLoad();
    Step_ReadInput();
    if (Options_State().game.Has(OPTION_FREEZE_WHEN_INACTIVE) && !Window_State().focused)
        return;
    Run_Update();
    if (Run_RoomChangePending())
        return;
    Step_DrawAndScroll();
    Step_Collect();
}
