// Configurable time sources: their settings with the checks, what they hold for the collector, their
// own state changes and getters.

#include <algorithm>
#include <cmath>

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Debug/Console.h"
#include "Files/TimeSource/TimeSource.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

constexpr double MICROSECONDS_PER_SECOND = 1'000'000.0;
constexpr double SHORTEST_SECONDS = 1e-6;
constexpr double SHORTEST_FRAMES = 1.0;
// Periods above this many microseconds or frames are kept as the largest double below 2^63.
constexpr double LONGEST_PERIOD = 9.223372036854775e18;
// The same value as the double above, written as an integer: 2^63 - 1024.
constexpr int64_t LONGEST_PERIOD_KEPT = 0x7FFFFFFFFFFFFC00;

bool ValidUnits(int32_t units) { return units == 0 || units == 1; }

// The warnings of a period that will be clipped (one that is not a number too) or rounded; false for
// units that cannot be checked.
bool CheckPeriod(double period, int32_t units)
{
    if (units == static_cast<int32_t>(TimeSourceUnits::Seconds)) {
        // The negated comparison is also true for a value that is not a number, which a plain
        // "less than" would let through without a warning.
        if (!(period >= SHORTEST_SECONDS))
            DebugConsole->Output(
                "Warning: Second-based time source period was too low and will be clipped (min: 1e-6).\n");
        // Clipping is no failure: the configuration stays valid and PeriodOf does the clipping.
        return true;
    }
    if (units == static_cast<int32_t>(TimeSourceUnits::Frames)) {
        if (!(period >= SHORTEST_FRAMES))
            DebugConsole->Output("Warning: Frame-based time source period was too low and will be clipped (min: 1).\n");
        else if (period != std::floor(period))
            DebugConsole->Output(
                "Warning: Non-integral period for a frame-based time source will be converted to an integer.\n");
        return true;
    }
    DebugConsole->Output("Error: Time source units were invalid and so the period could not be validated.\n");
    // Configure has raised the same message just before, so wrong units are reported twice.
    Error_Raise("Illegal time source unit type: %d", units);
    return false;
}

// Given arguments must be an array value holding an array whose elements exist.
bool ValidArguments(const RValue* arguments)
{
    if (arguments == nullptr)
        return true;
    if (arguments->kind != VALUE_ARRAY || arguments->pRefArray == nullptr)
        return false;
    const RefDynamicArrayOfRValue* array = arguments->pRefArray;
    // An empty array may have no element storage.
    return array->length <= 0 || array->items != nullptr;
}

// At least one microsecond or frame: a period that is not a number is the shortest too, so the
// firing never divides by 0.
int64_t PeriodOf(double period, TimeSourceUnits units)
{
    const bool seconds = units == TimeSourceUnits::Seconds;
    const double shortest = seconds ? SHORTEST_SECONDS : SHORTEST_FRAMES;
    // std::max would hand back a first argument that is not a number, so that case is taken out
    // beforehand. 0.5 seconds becomes 500'000 microseconds; frames are multiplied by 1.
    const double kept
        = (std::isnan(period) ? shortest : std::max(period, shortest)) * (seconds ? MICROSECONDS_PER_SECOND : 1.0);
    // Casting a double of 2^63 or more to int64_t is undefined, so such periods are cut before the
    // cast.
    if (kept > LONGEST_PERIOD)
        return LONGEST_PERIOD_KEPT;
    // The cast drops the fraction, so 2.7 frames become 2; the lower bound of 1 holds even if a
    // product came out just under 1.
    return std::max<int64_t>(static_cast<int64_t>(kept), 1);
}

}  // namespace

// ---- The collector's hold on a method callback ----

TSCallback_GCProxy::TSCallback_GCProxy(WZObjectBase* held) : WZObjectBase(0, VALUE_UNSET), method(held)
{
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_CONTAINER;
    // The root container keeps the proxy alive, and Mark carries that on to the method, so the
    // time source needs no marking of its own.
    GC_AddRoot(this);
    GC_WriteBarrier(this, method);
}

bool TSCallback_GCProxy::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    // ReleaseCallback clears the method, and the proxy may still be marked after that.
    if (method != nullptr)
        GC_MarkObject(method, false);
    return true;
}

void TSCallback_GCProxy::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    // The object deletes itself, so nothing may touch it once this returns.
    delete this;
}

void TSCallback_GCProxy::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

// ---- CConfigurableTimeSource ----

CConfigurableTimeSource::CConfigurableTimeSource(CTimeSource* owner, TimeSourceType sourceType)
    : CStatefulTimeSource(TimeSources_NextId(), sourceType), parent(owner)
{
}

// Lets go of what the source holds for the collector; the base destructor then deletes the
// children. The parent's list must have dropped this source already, which RemoveChild does before
// it deletes.
CConfigurableTimeSource::~CConfigurableTimeSource()
{
    parent = nullptr;
    ReleaseCallback();
    ReleaseArguments();
}

void CConfigurableTimeSource::ReleaseCallback()
{
    if (callbackProxy != nullptr) {
        // The proxy is not deleted here but left to the collector, whose Free calls delete it.
        // Clearing the method first keeps a leftover proxy from holding the method.
        static_cast<TSCallback_GCProxy*>(callbackProxy)->method = nullptr;
        GC_RemoveRoot(callbackProxy);
        callbackProxy = nullptr;
    }
    callback = RValue();
}

void CConfigurableTimeSource::ReleaseArguments()
{
    // These point into the elements of the copy, so they must go before the copy loses its root.
    argumentPointers.clear();
    if (argumentCopy != nullptr) {
        GC_RemoveRoot(argumentCopy);
        argumentCopy = nullptr;
    }
}

bool CConfigurableTimeSource::Configure(const TimeSourceSettings& settings)
{
    // A failed check only clears this flag. The later checks still run and report, and the
    // settings are taken all the same, so the caller has to look at the answer.
    bool valid = true;
    if (!ValidUnits(settings.units)) {
        Error_Raise("Illegal time source unit type: %d", settings.units);
        valid = false;
    }
    // CheckPeriod stands on the left of && so that it runs, and writes its warnings, even when the
    // units have already failed.
    valid = CheckPeriod(settings.period, settings.units) && valid;
    if (!RValue_IsMethodOrFunction(&settings.callback)) {
        Error_Raise("Time source callback must be a method or function");
        valid = false;
    }
    if (!ValidArguments(settings.arguments)) {
        Error_Raise("Time source callback arguments must be an array");
        valid = false;
    }
    // -1 means without end: Fire counts down only values above 0, so -1 never reaches the 0 that
    // stops a source.
    if (settings.repetitions == 0 || settings.repetitions < -1) {
        Error_Raise("Illegal time source repetition value: %d", static_cast<int>(settings.repetitions));
        valid = false;
    }
    if (settings.expiry != 0 && settings.expiry != 1) {
        Error_Raise("Illegal time source expiry type: %d", settings.expiry);
        valid = false;
    }

    units = static_cast<TimeSourceUnits>(settings.units);
    period = PeriodOf(settings.period, units);
    totalRepetitions = settings.repetitions;
    expiry = static_cast<TimeSourceExpiry>(settings.expiry);

    ReleaseCallback();
    if (settings.callback.kind == VALUE_OBJECT && settings.callback.pObj != nullptr) {
        callbackProxy = new TSCallback_GCProxy(settings.callback.pObj);
        callback.pObj = settings.callback.pObj;
        callback.flags = 0;
        callback.kind = VALUE_OBJECT;
    } else {
        callback = settings.callback;
    }

    ReleaseArguments();
    // Checked again because a failed check above did not leave the function.
    if (settings.arguments != nullptr && ValidArguments(settings.arguments)) {
        // The clone takes one count of its source; the caller's array keeps its own.
        RefDynamicArrayOfRValue* source = settings.arguments->pRefArray;
        Array_IncRef(source);
        argumentCopy = Array_CloneForOwner(source, g_CurrentArrayOwner, 0, ARRAY_CLONE_WHOLE);
        GC_AddRoot(argumentCopy);
        // The pointers stay good only while the copy keeps its element storage; ReleaseArguments
        // drops both together.
        for (int i = 0; i < argumentCopy->length; ++i)
            argumentPointers.push_back(&argumentCopy->items[i]);
    }

    // This reaches every configurable descendant, while the elapsed time and the counts below are
    // reset for this source alone.
    SetState(TimeSourceState::Initial);
    elapsed = 0;
    remainingRepetitions = totalRepetitions;
    completedRepetitions = 0;
    return valid;
}

void CConfigurableTimeSource::Start()
{
    // Only a source that ran out begins afresh; one that was paused with repetitions left goes on
    // from its elapsed time. The completed count is kept, so it adds up over several runs.
    if (remainingRepetitions == 0) {
        remainingRepetitions = totalRepetitions;
        elapsed = 0;
    }
    // The descendants get the active state through SetState, not through their own Start, so their
    // repetitions are not reloaded.
    CStatefulTimeSource::Start();
}

void CConfigurableTimeSource::Stop()
{
    // Fire leaves a source that ran out with elapsed equal to its period, which reads as no time
    // remaining; clearing elapsed here would make it read as a whole period.
    if (state != TimeSourceState::Initial && remainingRepetitions != 0) {
        state = TimeSourceState::Stopped;
        elapsed = 0;
    }
    for (CTimeSource* child : children) {
        if (CConfigurableTimeSource* configurable = child->AsConfigurable())
            configurable->Stop();
    }
}

void CConfigurableTimeSource::Reset()
{
    // Descendants only get the initial state; their elapsed times and counts stay as they are.
    SetState(TimeSourceState::Initial);
    remainingRepetitions = totalRepetitions;
    elapsed = 0;
    completedRepetitions = 0;
}

double CConfigurableTimeSource::PeriodInUnits() const
{
    return units == TimeSourceUnits::Seconds ? static_cast<double>(period) / MICROSECONDS_PER_SECOND
                                             : static_cast<double>(period);
}

double CConfigurableTimeSource::TimeRemainingInUnits() const
{
    // Elapsed can pass the period, hence the lower bound of 0. After an early firing it is
    // negative and more than a period remains: period 500'000 with elapsed -100'000 gives 0.6
    // seconds.
    const int64_t left = std::max<int64_t>(period - elapsed, 0);
    return units == TimeSourceUnits::Seconds ? static_cast<double>(left) / MICROSECONDS_PER_SECOND
                                             : static_cast<double>(left);
}
