// The per-step work of the time sources: ticks, updates, firing, and destruction that waits for the
// end of an update.

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/TimeSource/TimeSource.h"

namespace {

// Updates in progress; while above 0 destruction only marks.
int s_updateDepth = 0;
// Something was marked for destruction while an update ran.
bool s_sweepDue = false;

// Removes the marked sources of the tree, depth first.
void RemoveMarked(CTimeSource* source)
{
    const std::vector<CTimeSource*> snapshot = source->children;
    for (CTimeSource* child : snapshot) {
        if (child->DestroyPending())
            source->RemoveChild(child);
        else
            RemoveMarked(child);
    }
}

struct UpdateScope {
    UpdateScope() { ++s_updateDepth; }
    ~UpdateScope()
    {
        if (--s_updateDepth > 0 || !s_sweepDue)
            return;
        s_sweepDue = false;
        RemoveMarked(&TimeSources_RealRoot());
        RemoveMarked(&TimeSources_CallLaterRoot());
        RemoveMarked(&TimeSources_GameRoot());
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
};

}  // namespace

// ---- Ticks and firing ----

void CConfigurableTimeSource::Tick(int64_t delta)
{
    frameDelta = delta;
    if (state == TimeSourceState::Active) {
        if (units == TimeSourceUnits::Seconds)
            elapsed += delta;
        else if (units == TimeSourceUnits::Frames)
            elapsed += 1;
    }
    for (CTimeSource* child : children)
        child->Tick(delta);
}

CTimeSource* CConfigurableTimeSource::FindRunning() { return callbackRunning ? this : CTimeSource::FindRunning(); }

void CConfigurableTimeSource::MarkForDestroy(bool withChildren)
{
    destroyPending = true;
    if (s_updateDepth > 0)
        s_sweepDue = true;
    CTimeSource::MarkForDestroy(withChildren);
}

bool CConfigurableTimeSource::Due() const
{
    if (state != TimeSourceState::Active)
        return false;
    if (elapsed >= period)
        return true;
    if (expiry != TimeSourceExpiry::Nearest || units != TimeSourceUnits::Seconds)
        return false;
    // Early when firing now misses the expiry point by less than the next frame would overshoot it.
    const int64_t remaining = period - elapsed;
    return remaining <= frameDelta && remaining < elapsed + frameDelta - period;
}

void CConfigurableTimeSource::Fire()
{
    ++completedRepetitions;
    if (remainingRepetitions > 0)
        --remainingRepetitions;
    if (remainingRepetitions == 0) {
        if (type == TimeSourceType::SelfDestructing)
            MarkForDestroy(false);
        else
            state = TimeSourceState::Stopped;
        elapsed = period;
    } else {
        elapsed = elapsed < period ? elapsed - period : elapsed % period;
    }

    // The callback may configure this source again: it runs with copies of what it is called with.
    RValue callee = callback;
    std::vector<RValue*> arguments = argumentPointers;
    struct Running {
        bool& flag;
        explicit Running(bool& running) : flag(running) { flag = true; }
        ~Running() { flag = false; }
    } running(callbackRunning);
    CInstance* global = Object_AsInstance(GC_GetGlobalObject());
    RValue result;
    Method_CallFromScript(global, global, result, static_cast<int>(arguments.size()), &callee, arguments.data());
}

// ---- Updates ----

void TimeSources_Update(CTimeSource* source)
{
    UpdateScope scope;
    // Children added meanwhile wait for the next update; none leaves except through this loop.
    const std::vector<CTimeSource*> snapshot = source->children;
    for (CTimeSource* child : snapshot) {
        CConfigurableTimeSource* configurable = child->AsConfigurable();
        if (configurable->destroyPending) {
            source->RemoveChild(child);
            continue;
        }
        if (configurable->Due())
            configurable->Fire();
        TimeSources_Update(child);
        if (configurable->destroyPending)
            source->RemoveChild(child);
    }
}

void TimeSources_StepPass(int64_t stepMicroseconds)
{
    CTimeSource& real = TimeSources_RealRoot();
    CTimeSource& callLater = TimeSources_CallLaterRoot();
    CStatefulTimeSource& game = TimeSources_GameRoot();
    real.Propagate();
    callLater.Propagate();
    game.Tick(stepMicroseconds);
    game.Propagate();
    UpdateScope scope;
    TimeSources_Update(&real);
    TimeSources_Update(&callLater);
    TimeSources_Update(&game);
}

void TimeSources_Destroy(CTimeSource* source)
{
    if (s_updateDepth > 0) {
        source->MarkForDestroy(true);
        return;
    }
    source->GetParent()->RemoveChild(source);
}
