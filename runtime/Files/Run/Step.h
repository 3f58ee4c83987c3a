#pragma once
// One frame's step: input, the update phases, drawing and scrolling, one collector step.
//
// The update runs its phases in a fixed order. Event code may ask for structural changes (destroy,
// (de)activation, object changes, depth changes) at any time; they only set flags and fill arrays,
// and Run_EndPhase applies them after each phase, when no walk of the instance lists is under way.
// A pending room change ends the update at the next phase boundary; the frame applies it later.
//
// Event pass counter (g_EventPassCounter, kept with the instances): every pass takes the current
// value as its pass number and advances it; a new instance is stamped with the counter's value
// (CInstance::createStep), and a pass skips instances stamped above its number, so an instance made
// during a pass misses that pass but not later ones.

#include <cstdint>

#include "Files/Instance/Instance.h"

// ---- Step state ----
struct StepState {
    // Timing_Time of the previous step and the time since it, in microseconds (the time sources'
    // step root advances by the latter).
    int64_t previousStepTime = 0;
    int64_t stepDelta = 0;
    // Steps counted after their scroll phase.
    int64_t stepCount = 0;
};

extern StepState g_Step;

// The pass number of a new pass; the counter moves on.
inline int64_t Run_TakePassNumber() { return g_EventPassCounter++; }

// Whether an instance takes part in a pass: live (not deleted, deactivated or destroy pending) and
// not created after the pass began.
bool Run_ReceivesPass(const CInstance* instance, int64_t pass);

// ---- The step ----
// The frame step; a step callback installed by the rollback session replaces it.
void DoAStep();
// The update phases.
void Run_Update();
// The work deferred during a phase: UpdateActiveLists, then the room's due destructions. Answers
// true when a room change is pending, which ends the update.
bool Run_EndPhase();

// ---- Image animation ----
void Instance_AnimateImage(CInstance* instance);
void Instance_SetSequenceHead(CInstance* instance, float head, bool resync);

// ---- Rollback session hooks ----
using StepCallback = void (*)(void* context);
struct StepContext {
    void* session = nullptr;
};

void Run_SetStepCallback(StepCallback callback);
StepContext* Run_GetStepContext();
void Run_UpdateForRollback(StepContext* context);
void Run_SetCurrentFrame(int64_t frame);
int64_t Run_GetCurrentFrame();
void Run_SetDestroyFrame(int64_t frame);
int64_t Run_GetDestroyFrame();
void Run_SetDeferManagedDestroy(int32_t flag);
int32_t Run_GetDeferManagedDestroy();
void Run_RollbackInput();
void Run_RollbackFrameStart();
void Run_RollbackCollect();
bool Run_RollbackApplyRoomChange();
void Run_RollbackDraw();
