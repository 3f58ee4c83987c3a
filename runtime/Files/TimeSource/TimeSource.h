#pragma once
// Time sources: timers that call a script method or function after a period, once, a number of times
// or forever, counted in seconds or in frames.
//
// They form trees under three roots built at program start (TimeSources_Reset), in this
// order: id 1 the game-time root (a stateful source, active), id 0 the real-time root and id 2 the
// call-later root (plain sources). The frame adds the real time passed to the real-time and call-later
// roots; the step's pass adds the step's time to the game-time root, propagates every root's time to
// its tree and updates the trees, firing the due callbacks. Sources made by scripts get ids from 3 on,
// from one counter that every constructor sets to its id + 1.
//
// A parent owns its children: removing a child deletes it with its subtree. A source marked for
// destruction (destroy pending) counts as absent for scripts and is removed by the next update that
// meets it. While an update runs no source is deleted except by the update itself: a deletion asked
// for meanwhile (a callback destroying a sibling, say) only marks, and the end of the update removes
// what was marked, so the update's snapshot of children never holds a freed source.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "Files/Base/Object.h"
#include "Files/Value/Value.h"

struct RefDynamicArrayOfRValue;

enum class TimeSourceType : int32_t { Plain = 0, Stateful = 1, Configurable = 2, SelfDestructing = 3 };
enum class TimeSourceState : int32_t { Initial = 0, Active = 1, Paused = 2, Stopped = 3 };
enum class TimeSourceUnits : int32_t { Seconds = 0, Frames = 1 };
// Nearest: fires in the frame nearest to the expiry point (seconds only); AtOrAfter: in the first
// frame at or after it.
enum class TimeSourceExpiry : int32_t { Nearest = 0, AtOrAfter = 1 };

constexpr int32_t TIME_SOURCE_REAL_ROOT = 0;
constexpr int32_t TIME_SOURCE_GAME_ROOT = 1;
constexpr int32_t TIME_SOURCE_CALL_LATER_ROOT = 2;

class CConfigurableTimeSource;

class CTimeSource {
public:
    CTimeSource(int32_t id, TimeSourceType type);
    virtual ~CTimeSource();
    CTimeSource(const CTimeSource&) = delete;
    CTimeSource& operator=(const CTimeSource&) = delete;

    // Deletes the child (with its subtree) and closes the gap; passing the source itself deletes all
    // of its children.
    virtual void RemoveChild(CTimeSource* child);
    // A configurable source's parent; a root answers itself.
    virtual CTimeSource* GetParent() { return this; }
    // A root accumulates the time; a configurable source takes it as its frame's delta, counts it when
    // active (seconds: the delta, frames: 1) and passes it on to its children.
    virtual void Tick(int64_t delta) { frameDelta += delta; }
    // This source when its callback runs, else the first descendant (depth first) whose does.
    virtual CTimeSource* FindRunning();
    // Destroy pending for a configurable source; with the flag for its descendants too.
    virtual void MarkForDestroy(bool withChildren);

    // Null for plain sources.
    virtual CConfigurableTimeSource* AsConfigurable() { return nullptr; }
    bool DestroyPending();

    // Every child is ticked with the accumulated time, which starts again at 0 (roots).
    void Propagate();
    // This source when the id matches, else the first match among its descendants, depth first;
    // a configurable source with destroy pending is not found.
    CTimeSource* FindById(int32_t wanted);
    // The sources below this one.
    int CountDescendants() const;
    // Appends a child that this source owns from now on.
    void AdoptChild(CTimeSource* child);

    int64_t frameDelta = 0;
    std::vector<CTimeSource*> children;
    TimeSourceType type;
    int32_t id;
};

class CStatefulTimeSource : public CTimeSource {
public:
    explicit CStatefulTimeSource(int32_t id, TimeSourceType type = TimeSourceType::Stateful);

    // The state of this source and every stateful descendant becomes active.
    virtual void Start();
    // The state of this source and every stateful descendant.
    void SetState(TimeSourceState next);
    // Active sources of the tree become paused; paused ones become active.
    void Pause();
    void Resume();

    TimeSourceState state = TimeSourceState::Initial;
};

// What a time source calls and how often.
struct TimeSourceSettings {
    double period = 0.0;
    int32_t units = 0;
    RValue callback;
    // Null for none.
    const RValue* arguments = nullptr;
    int64_t repetitions = 1;
    int32_t expiry = 1;
};

class CConfigurableTimeSource : public CStatefulTimeSource {
public:
    CConfigurableTimeSource(CTimeSource* parent, TimeSourceType type = TimeSourceType::Configurable);
    ~CConfigurableTimeSource() override;

    CTimeSource* GetParent() override { return parent; }
    void Tick(int64_t delta) override;
    CTimeSource* FindRunning() override;
    void MarkForDestroy(bool withChildren) override;
    CConfigurableTimeSource* AsConfigurable() override { return this; }
    // Reloads the repetitions first when they ran out.
    void Start() override;
    // One repetition done, then the callback, called with self and other the global object. When the
    // repetitions run out a configurable source stops; a self-destructing one marks itself.
    void Fire();

    // Checks and takes the settings; a check that fails reports (a runtime error, or a line on the
    // debug console) and the configuration goes on. Leaves the source and its descendants in the
    // initial state. False when a check failed.
    bool Configure(const TimeSourceSettings& settings);
    // Whether the source is due in this frame (active, and at or near its expiry point).
    bool Due() const;
    // Stopped with elapsed 0 when started and not run out; then each descendant the same way.
    void Stop();
    // Initial state for the tree, the repetitions reloaded and the counts cleared.
    void Reset();

    // In the source's units: seconds as a real, frames as a count.
    double PeriodInUnits() const;
    double TimeRemainingInUnits() const;

    int64_t elapsed = 0;
    int64_t period = 0;
    bool destroyPending = false;
    CTimeSource* parent;
    // The collector proxy that keeps a method callback alive (in the root container), or null.
    WZObjectBase* callbackProxy = nullptr;
    RValue callback;
    // The source's own copy of the callback arguments (in the root container), or null.
    RefDynamicArrayOfRValue* argumentCopy = nullptr;
    std::vector<RValue*> argumentPointers;
    TimeSourceUnits units = TimeSourceUnits::Seconds;
    int64_t totalRepetitions = 1;
    int64_t remainingRepetitions = 0;
    int64_t completedRepetitions = 0;
    TimeSourceExpiry expiry = TimeSourceExpiry::AtOrAfter;
    bool callbackRunning = false;

private:
    void ReleaseCallback();
    void ReleaseArguments();
};

// Marks itself for destruction instead of stopping when its repetitions run out (call_later).
class CSelfDestructingTimeSource : public CConfigurableTimeSource {
public:
    explicit CSelfDestructingTimeSource(CTimeSource* parent)
        : CConfigurableTimeSource(parent, TimeSourceType::SelfDestructing)
    {
    }
};

// The collector's hold on a callback's method object while a time source refers to it: in the root
// container, its mark marks the method.
class TSCallback_GCProxy : public WZObjectBase {
public:
    explicit TSCallback_GCProxy(WZObjectBase* method);

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    WZObjectBase* method;
};

// ---- The roots and the frame ----
CStatefulTimeSource& TimeSources_GameRoot();
CTimeSource& TimeSources_RealRoot();
CTimeSource& TimeSources_CallLaterRoot();

// Back to the roots of program start: every source of the three trees is deleted, the game-time root
// is active, no time is pending and the next id is 3.
void TimeSources_Reset();
// The real time passed since the previous frame, for the real-time and call-later roots.
void TimeSources_AddRealTime(int64_t microseconds);
// The step's pass: the real-time and call-later roots propagate, the game-time root takes the step's
// time and propagates, then the real-time, call-later and game-time trees update in that order.
void TimeSources_StepPass(int64_t stepMicroseconds);
// Every source of the three trees, the roots left out.
int TimeSources_Count();

// Fires the due children of the source, updates their subtrees and removes the children marked for
// destruction.
void TimeSources_Update(CTimeSource* source);
// Removes (deletes) the source and its subtree through its parent, or marks them while an update
// runs. A root keeps itself and loses its children.
void TimeSources_Destroy(CTimeSource* source);
// The next id a configurable source takes.
int32_t TimeSources_NextId();
