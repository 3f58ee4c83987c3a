// The update phases of a step, in their fixed order. After every phase that ends with a check,
// the deferred work is applied and a pending room change ends the update.

#include "Files/Profiler/Profiler.h"
#include "Files/Collision/Collision.h"
#include "Files/GameData/GameData.h"
#include "Files/Input/Input_Joystick.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Event.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Window/Run_Window.h"
#include "Files/Run/Step.h"
#include "Files/Run/Step_Deferred.h"
#include "Files/Run/Step_Internal.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/AssetServices.h"
#include "Files/Services/GraphicsServices.h"
#include "Files/Services/NetworkServices.h"
#include "Files/Services/PlatformServices.h"

namespace {
// What the previous-position phase noticed about the room's instances.
struct UpdateNotes {
    bool anyPath = false;
    bool anyTimeline = false;
};
// Gathered once per update before any phase runs and read by TimeLines and Motion. If no instance
// runs a timeline at that point, one started in the begin step event waits for the next update.
UpdateNotes s_notes;

void ApplyResize()
{
    if (!Window_State().resized)
        return;
    // Cleared before the event runs, so a resize reported while the event's code runs stays set
    // for the next update.
    Window_State().resized = false;
    g_RunRoom->ProcessDeferredDestroys(false);
    Event_PerformAll(EVENT_DRAW, DRAW_RESIZE);
    Run_ApplyDeferredWork();
    // A second pass, because the resize event may itself have destroyed instances after the first
    // one.
    g_RunRoom->ProcessDeferredDestroys(false);
}

void PreviousPositionsAndAnimation()
{
    s_notes = UpdateNotes{};
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        // Taken before Instance_AnimateImage, which can run the animation end event, so the walk
        // goes on from the link as it was before that code ran.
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
        g_AssetServices.advanceLayerTimings();
    // The sequences get their room event ahead of the instances and outside the profiler scope, so
    // their time is not counted under the step marker.
    g_AnimationServices.sequenceRoomEvent(EVENT_STEP, STEP_ROW_BEGIN);
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_HANDLE_STEP);
    HandleStep(STEP_ROW_BEGIN);
}

void TimeLines()
{
    if (s_notes.anyTimeline)
        Run_TimeLines();
}

void Step()
{
    g_GraphicsServices.stepLayerEffects();
    g_AnimationServices.updateSequences();
    g_AnimationServices.sequenceRoomEvent(EVENT_STEP, STEP_ROW_NORMAL);
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_HANDLE_STEP);
    HandleStep(STEP_ROW_NORMAL);
}

void MoveInstances()
{
    // An instance whose createStep is later than this number still moves below; only its
    // end-of-path event is held back.
    const int64_t pass = Run_TakePassNumber();
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        CInstance* next = instance->roomNext;
        if (instance->IsLive()) {
            instance->ApplyFrictionGravity();
            if (instance->AdvancePath() && instance->createStep <= pass)
                Event_Perform(instance, instance, EVENT_OTHER, OTHER_END_OF_PATH);
            // The speeds are read after the end-of-path event, so a speed set there moves the
            // instance in this same step: at x 10, a new hspeed of 3 gives 13.
            instance->SetPosition(instance->x + instance->hspeed, instance->y + instance->vspeed);
        }
        instance = next;
    }
}

void Motion()
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_HANDLE_INSTANCE_MOVEMENT);
    g_AnimationServices.deliverSequenceMessages();
    // With a physics world the friction, gravity, paths and speeds of MoveInstances are skipped,
    // and Collisions returns early for the same room.
    if (g_RunRoom->physicsWorld) {
        g_AnimationServices.updatePhysicsWorld(static_cast<float>(Step_FramesPerSecond()), s_notes.anyPath);
        return;
    }
    MoveInstances();
}

void Collisions()
{
    if (g_RunRoom->physicsWorld)
        return;
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_HANDLE_COLLISION);
    HandleCollision();
}

void EndStep()
{
    g_AnimationServices.sequenceRoomEvent(EVENT_STEP, STEP_ROW_END);
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_HANDLE_STEP);
    HandleStep(STEP_ROW_END);
}

void Particles()
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_PARTICLE_SYSTEM_UPDATE_ALL);
    g_AnimationServices.updateParticleSystems();
}
void Networking() { g_NetworkServices.networkingEvents(); }
void Keyboard() { g_PlatformServices.keyboardEvents(); }
void Mouse()
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_HANDLE_MOUSE);
    g_PlatformServices.mouseEvents();
}
void Alarms()
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_HANDLE_ALARM);
    HandleAlarm();
}
void Other()
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_HANDLE_OTHER);
    HandleOther();
}

struct Phase {
    void (*run)();
    // Followed by the deferred work and the room-change check.
    bool checked;
};

// Event code depends on this order: Motion comes before Other and Collisions, so those two work
// with the moved positions. Particles goes last and unchecked, since no phase is left for a room
// change to cut short.
constexpr Phase PHASES[] = {
    {BeginStep, true},
    {Networking, true},
    {TimeLines, true},
    {Run_TimeSources, true},
    {Alarms, true},
    {Keyboard, true},
    {Run_Joystick, true},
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
    // The rate comes from the game clock or from the room's speed. Without a room the second case
    // gives 0, so a caller that divides by it has to check first.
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
        // The flag is tested first, so Run_EndPhase is not called at all after an unchecked phase.
        if (phase.checked && Run_EndPhase())
            return;
    }
}
