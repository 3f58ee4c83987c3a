// The hooks through which the rollback session runs the step under its own control.

#include "Files/Base/GC.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Step.h"
#include "Files/Run/Step_Internal.h"

namespace {
StepCallback s_callback = nullptr;
StepContext s_context;
int64_t s_destroyFrame = 0;
}  // namespace

bool Step_RunCallback()
{
    if (s_callback == nullptr)
        return false;
    // The callback gets the same context that Run_GetStepContext returns, so a session stored
    // there reaches it.
    s_callback(&s_context);
    return true;
}

// Passing null uninstalls the callback, and DoAStep runs its own sections again.
void Run_SetStepCallback(StepCallback callback) { s_callback = callback; }
StepContext* Run_GetStepContext() { return &s_context; }
void Run_UpdateForRollback(StepContext*) { Run_Update(); }

void Run_SetCurrentFrame(int64_t frame) { g_RunFrames.rollbackFrame = frame; }
int64_t Run_GetCurrentFrame() { return g_RunFrames.rollbackFrame; }
void Run_SetDestroyFrame(int64_t frame) { s_destroyFrame = frame; }
int64_t Run_GetDestroyFrame() { return s_destroyFrame; }
// Any nonzero flag is stored as true and reads back as 1.
void Run_SetDeferManagedDestroy(int32_t flag) { g_RunFrames.defersDestroys = flag != 0; }
int32_t Run_GetDeferManagedDestroy() { return g_RunFrames.defersDestroys ? 1 : 0; }

void Run_RollbackInput() { Step_ReadInput(); }
void Run_RollbackFrameStart() { Step_CollectorTiming(); }

void Run_RollbackCollect() { Step_Collect(); }

void Run_RollbackDraw()
{
    // DoAStep returns early once a callback has run, so its room-change test before drawing has to
    // be repeated here.
    if (!Run_RoomChangePending())
        Step_DrawAndScroll();
}
