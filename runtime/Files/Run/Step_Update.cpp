// The update phases of a step, in their fixed order. After every phase that ends with a check,
// the deferred work is applied and a pending room change ends the update.

#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Event.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Run_Window.h"
#include "Files/Run/Step.h"
#include "Files/Run/Step_Deferred.h"
#include "Files/Run/Step_Hooks.h"
#include "Files/Run/Step_Internal.h"

namespace {
// What the previous-position phase noticed about the room's instances.
struct UpdateNotes {
    bool anyPath = false;
    bool anyTimeline = false;
};
UpdateNotes s_notes;

template <typename... Args>
void Call(void (*hook)(Args...), Args... args)
{
    if (hook != nullptr)
        hook(args...);
}

void ApplyResize()
{
    if (!Window_State().resized)
        return;
    Window_State().resized = false;
    g_RunRoom->ProcessDeferredDestroys(false);
    Event_PerformAll(EVENT_DRAW, DRAW_RESIZE);
    Run_ApplyDeferredWork();
    g_RunRoom->ProcessDeferredDestroys(false);
}

void PreviousPositionsAndAnimation()
{
    s_notes = UpdateNotes{};
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        CInstance* next = instance->roomNext;
        if (instance->IsLive()) {
            instance->xprevious = instance->x;
            instance->yprevious = instance->y;
            if (instance->pathState != nullptr) {
                instance->pathState->path_positionprevious = instance->pathState->path_position;
                s_notes.anyPath = s_notes.anyPath || instance->pathState->path_index >= 0;
            }
            s_notes.anyTimeline = s_notes.anyTimeline || (instance->flags & INSTANCE_FLAG_TIMELINE_RUNNING) != 0;
            Instance_AnimateImage(instance);
        }
        instance = next;
    }
}

void BeginStep()
{
    if (GameData_State().currentGeneration)
        Call(g_StepHooks.advanceLayerTimings);
    Call(g_StepHooks.sequenceRoomEvent, int(EVENT_STEP), STEP_ROW_BEGIN);
    HandleStep(STEP_ROW_BEGIN);
}

void TimeLines()
{
    if (s_notes.anyTimeline)
        Run_TimeLines();
}

void Step()
{
    Call(g_StepHooks.stepLayerEffects);
    Call(g_StepHooks.updateSequences);
    Call(g_StepHooks.sequenceRoomEvent, int(EVENT_STEP), STEP_ROW_NORMAL);
    HandleStep(STEP_ROW_NORMAL);
}

void MoveInstances()
{
    const int64_t pass = Run_TakePassNumber();
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        CInstance* next = instance->roomNext;
        if (instance->IsLive()) {
            Call(g_StepHooks.applyFrictionGravity, instance);
            const bool pathEnded = g_StepHooks.advancePath != nullptr && g_StepHooks.advancePath(instance);
            if (pathEnded && instance->createStep <= pass)
                Event_Perform(instance, instance, EVENT_OTHER, OTHER_END_OF_PATH);
            const float x = instance->x + instance->hspeed;
            const float y = instance->y + instance->vspeed;
            if (g_StepHooks.setPosition != nullptr) {
                g_StepHooks.setPosition(instance, x, y);
            } else {
                instance->x = x;
                instance->y = y;
                instance->flags |= INSTANCE_FLAG_BBOX_DIRTY;
            }
        }
        instance = next;
    }
}

void Motion()
{
    Call(g_StepHooks.deliverSequenceMessages);
    if (g_RunRoom->physicsWorld) {
        Call(g_StepHooks.updatePhysicsWorld, static_cast<float>(Step_FramesPerSecond()), s_notes.anyPath);
        return;
    }
    MoveInstances();
}

void Collisions()
{
    if (!g_RunRoom->physicsWorld)
        Call(g_StepHooks.collisionEvents);
}

void EndStep()
{
    Call(g_StepHooks.sequenceRoomEvent, int(EVENT_STEP), STEP_ROW_END);
    HandleStep(STEP_ROW_END);
}

void Particles() { Call(g_StepHooks.updateParticleSystems); }

void PassHook(void (*StepHooks::*hook)()) { Call(g_StepHooks.*hook); }
void Networking() { PassHook(&StepHooks::networkingEvents); }
void Keyboard() { PassHook(&StepHooks::keyboardEvents); }
void Joystick() { PassHook(&StepHooks::joystickEvents); }
void Mouse() { PassHook(&StepHooks::mouseEvents); }
void Alarms() { HandleAlarm(); }
void Other() { HandleOther(); }

struct Phase {
    void (*run)();
    // Followed by the deferred work and the room-change check.
    bool checked;
};

constexpr Phase PHASES[] = {
    {BeginStep, true},
    {Networking, true},
    {TimeLines, true},
    {Run_TimeSources, true},
    {Alarms, true},
    {Keyboard, true},
    {Joystick, true},
    {Mouse, true},
    {Step, true},
    {Motion, true},
    {Other, true},
    {Run_AsyncEvents, true},
    {Collisions, true},
    {EndStep, true},
    {Particles, false},
};
}  // namespace

double Step_FramesPerSecond()
{
    if (GameData_State().currentGeneration)
        return GameClock_GetFPS(&g_GameClock);
    return g_RunRoom != nullptr ? g_RunRoom->speed : 0.0;
}

void Run_Update()
{
    if (g_RunRoom == nullptr)
        return;
    TimingMarker marker("Update", 0xFF0000FFu);
    ApplyResize();
    PreviousPositionsAndAnimation();
    for (const Phase& phase : PHASES) {
        phase.run();
        if (phase.checked && Run_EndPhase())
            return;
    }
}
