/*
 * Turns script arguments into operations on trees of time sources that are addressed by integer
 * id. Handlers look the id up, then narrow the result to a stateful or configurable source; the
 * narrowing helpers pass null through, so an unknown id gives one message and not two. Creating
 * fills a TimeSourceSettings, configures the new object and only then hands it to its parent.
 * F_Call_Later puts its sources under a root of their own, where F_Call_Cancel looks for them. A
 * wrong argument count raises a runtime error, while unknown ids and refused operations print to
 * the debug console.
 */
#include "Files/Function/Function_Time.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/TimeSource/TimeSource.h"
#include "Files/Value/Error.h"

namespace {

// ReadSettings uses this as its upper limit and PaddedArguments as its size, so a longer signature
// has to raise it.
constexpr int MOST_ARGUMENTS = 7;

// The arguments with undefined in place of those not given, so a reader never looks past argc.
class PaddedArguments {
public:
    PaddedArguments(int argc, const RValue* args)
    {
        // Arguments beyond the seventh are dropped.
        for (int i = 0; i < MOST_ARGUMENTS; ++i)
            m_values[i] = i < argc ? args[i] : g_UndefinedArgument;
    }
    RValue* Get() { return m_values; }

private:
    RValue m_values[MOST_ARGUMENTS];
};

void IndexError(int32_t id)
{
    DebugConsole->Output("Error: Index %d does not correspond to an existing time source\n", id);
}

// The source of the id under the real-time root, then under the game-time root; null after the
// index error.
CTimeSource* FindSource(int32_t id)
{
    // The order matters only if both trees know the id: the real-time one then wins.
    CTimeSource* found = TimeSources_RealRoot().FindById(id);
    if (found == nullptr)
        found = TimeSources_GameRoot().FindById(id);
    if (found == nullptr)
        IndexError(id);
    return found;
}

CTimeSource* FindSource(RValue* args) { return FindSource(WZGI32(args, 0)); }

// The game-time root and configurable sources have a state; the real-time root has none.
CStatefulTimeSource* StatefulOrReport(CTimeSource* source)
{
    if (source == nullptr)
        return nullptr;
    // This test is what makes the downcast below valid: a plain source has no state to reach.
    if (source->type == TimeSourceType::Plain) {
        DebugConsole->Output("Error: Cannot change the state of a stateless built-in time source\n");
        return nullptr;
    }
    return static_cast<CStatefulTimeSource*>(source);
}

// Null for a root, after the message.
CConfigurableTimeSource* ConfigurableOrReport(CTimeSource* source, const char* rootMessage)
{
    if (source == nullptr)
        return nullptr;
    CConfigurableTimeSource* configurable = source->AsConfigurable();
    if (configurable == nullptr)
        DebugConsole->Output("%s", rootMessage);
    return configurable;
}

// Settings from (period, units, callback, [argument array], [repetitions], [expiry type]) at first;
// false after the runtime error when there are not 4 to 7 arguments in all.
bool ReadSettings(int argc, RValue* args, int first, const char* countError, TimeSourceSettings* out)
{
    // The limits fit a source or parent id in front, that is first = 1: period, units and callback
    // are args[1] to args[3], and the last optional value is args[6].
    if (argc < 4 || argc > MOST_ARGUMENTS) {
        Error_Raise("%s", countError);
        return false;
    }
    out->period = WZGR(args, first);
    out->units = WZGI32(args, first + 1);
    out->callback = args[first + 2];
    // This points into the caller's arguments, so the settings must not be kept longer than those.
    out->arguments = argc > first + 3 ? &args[first + 3] : nullptr;
    // Without the optional values a source runs once, with expiry type 1.
    out->repetitions = argc > first + 4 ? Arg_GetInt64(args, first + 4) : 1;
    out->expiry = argc > first + 5 ? WZGI32(args, first + 5) : 1;
    return true;
}

// Configures a new source and gives it to its parent; -1 after "Failed to create" when a check failed.
double Adopt(CTimeSource* parent, std::unique_ptr<CConfigurableTimeSource> child, const TimeSourceSettings& settings)
{
    if (!child->Configure(settings)) {
        DebugConsole->Output("Error: Failed to create the time source\n");
        return -1.0;
    }
    // The id is read before release(), which leaves the pointer null. When Configure fails, the
    // unique_ptr deletes the source and the parent never sees it.
    const int32_t id = child->id;
    parent->AdoptChild(child.release());
    return static_cast<double>(id);
}

// Destroys a source whose callback may be running (call_cancel, time_source_destroy of a leaf).
void DestroyOrMark(CConfigurableTimeSource* source)
{
    // Deleting the source now would pull it away beneath its own callback, so a running one is
    // only marked.
    if (source->callbackRunning)
        source->MarkForDestroy(false);
    else
        TimeSources_Destroy(source);
}

// Getters answer undefined for -1: a root, an unknown id, the repetitions left of an endless source.
void AnswerOrUndefined(RValue& result, double answer)
{
    // The result is left alone for -1, so it has to be undefined on entry. A reader passed to
    // ConfigurableGetter cannot report a real -1.
    if (answer != -1.0)
        result = answer;
}

template <typename Read>
void ConfigurableGetter(RValue& result, RValue* args, Read&& read)
{
    CTimeSource* source = FindSource(args);
    // Roots are not configurable and give undefined without a message; an unknown id has already
    // been reported by FindSource.
    const CConfigurableTimeSource* configurable = source != nullptr ? source->AsConfigurable() : nullptr;
    AnswerOrUndefined(result, configurable != nullptr ? read(*configurable) : -1.0);
}

}  // namespace

// ---- Creating and configuring ----

void F_TimeSource_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Set first, so that both early returns below answer -1.
    result = -1.0;
    TimeSourceSettings settings;
    // The argument count is checked before the id is read, so a call with too few arguments raises
    // its error without an index message.
    if (!ReadSettings(argc, args, 1, "time_source_create: 4-7 arguments are required", &settings))
        return;
    CTimeSource* parent = FindSource(args);
    if (parent == nullptr)
        return;
    result = Adopt(parent, std::make_unique<CConfigurableTimeSource>(parent), settings);
}

void F_TimeSource_Reconfigure(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    TimeSourceSettings settings;
    if (!ReadSettings(argc, args, 1, "time_source_reconfigure: 4-7 arguments are required", &settings))
        return;
    // Here the first argument is the source itself, where F_TimeSource_Create takes the parent.
    if (CConfigurableTimeSource* source
        = ConfigurableOrReport(FindSource(args), "Error: Cannot reset a built-in time source\n"))
        source->Configure(settings);
}

void F_Call_Later(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    PaddedArguments padded(argc, args);
    RValue* given = padded.Get();
    TimeSourceSettings settings;
    settings.period = WZGR(given, 0);
    settings.units = WZGI32(given, 1);
    settings.callback = given[2];
    // -1 repetitions stand for an endless source; without a true fourth argument the callback runs
    // once.
    settings.repetitions = argc > 3 && WZGB(given, 3) ? -1 : 1;
    settings.expiry = static_cast<int32_t>(TimeSourceExpiry::AtOrAfter);
    CTimeSource& root = TimeSources_CallLaterRoot();
    auto source = std::make_unique<CSelfDestructingTimeSource>(&root);
    // The raw pointer is kept because ownership moves into Adopt. After a failure it points to a
    // deleted object, so the test of the result has to come before SetState.
    CSelfDestructingTimeSource* started = source.get();
    result = Adopt(&root, std::move(source), settings);
    if (result.val >= 0.0)
        started->SetState(TimeSourceState::Active);
}

// ---- Destroying ----

void F_TimeSource_Destroy(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    PaddedArguments padded(argc, args);
    CTimeSource* source = FindSource(padded.Get());
    if (source == nullptr)
        return;
    // With a true second argument the descendants go too, so neither the built-in check nor the
    // check for children below applies.
    if (argc > 1 && WZGB(padded.Get(), 1)) {
        // A root is its own parent: it loses its descendants and stays.
        if (source->FindRunning() != nullptr)
            source->MarkForDestroy(true);
        else
            TimeSources_Destroy(source);
        return;
    }
    // This comes before the check for children, so a root is reported as built in and not as
    // having children.
    CConfigurableTimeSource* configurable
        = ConfigurableOrReport(source, "Error: Cannot destroy a built-in time source\n");
    if (configurable == nullptr)
        return;
    if (!configurable->children.empty()) {
        DebugConsole->Output(
            "Error: Cannot destroy the time source (index %d) until its children have been destroyed\n", source->id);
        return;
    }
    DestroyOrMark(configurable);
}

void F_Call_Cancel(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t id = WZGI32(args, 0);
    // The lookup goes straight to this root and not through FindSource, so the index error has to
    // be printed here.
    CTimeSource* source = TimeSources_CallLaterRoot().FindById(id);
    if (source == nullptr) {
        IndexError(id);
        return;
    }
    if (CConfigurableTimeSource* configurable
        = ConfigurableOrReport(source, "Error: Cannot destroy a built-in time source\n"))
        DestroyOrMark(configurable);
}

// ---- State ----

void F_TimeSource_Start(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CStatefulTimeSource* source = StatefulOrReport(FindSource(args)))
        source->Start();
}

void F_TimeSource_Pause(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CStatefulTimeSource* source = StatefulOrReport(FindSource(args)))
        source->Pause();
}

void F_TimeSource_Resume(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CStatefulTimeSource* source = StatefulOrReport(FindSource(args)))
        source->Resume();
}

void F_TimeSource_Stop(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Stop and reset need a configurable source, while start, pause and resume also accept the
    // game-time root.
    if (CConfigurableTimeSource* source
        = ConfigurableOrReport(FindSource(args), "Error: Cannot stop a built-in time source\n"))
        source->Stop();
}

void F_TimeSource_Reset(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CConfigurableTimeSource* source
        = ConfigurableOrReport(FindSource(args), "Error: Cannot reset a built-in time source\n"))
        source->Reset();
}

// ---- Queries ----

void F_TimeSource_GetPeriod(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ConfigurableGetter(result, args, [](const CConfigurableTimeSource& source) { return source.PeriodInUnits(); });
}

void F_TimeSource_GetRepsCompleted(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ConfigurableGetter(result, args,
        [](const CConfigurableTimeSource& source) { return static_cast<double>(source.completedRepetitions); });
}

void F_TimeSource_GetRepsRemaining(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // An endless source has -1 repetitions left, which the getter turns into undefined.
    ConfigurableGetter(result, args,
        [](const CConfigurableTimeSource& source) { return static_cast<double>(source.remainingRepetitions); });
}

void F_TimeSource_GetUnits(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ConfigurableGetter(
        result, args, [](const CConfigurableTimeSource& source) { return static_cast<double>(source.units); });
}

void F_TimeSource_GetTimeRemaining(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ConfigurableGetter(
        result, args, [](const CConfigurableTimeSource& source) { return source.TimeRemainingInUnits(); });
}

void F_TimeSource_GetParent(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ConfigurableGetter(
        result, args, [](const CConfigurableTimeSource& source) { return static_cast<double>(source.parent->id); });
}

void F_TimeSource_GetState(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CTimeSource* source = FindSource(args);
    // Does not go through ConfigurableGetter, because the game-time root has a state too. The
    // real-time root gives undefined.
    if (source != nullptr && source->type != TimeSourceType::Plain)
        result = static_cast<double>(static_cast<CStatefulTimeSource*>(source)->state);
}

void F_TimeSource_GetChildren(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CTimeSource* source = FindSource(args);
    if (source == nullptr)
        return;
    // The array is made before the loop, so a source without children gives an empty array and an
    // unknown id leaves the result untouched. Roots are accepted here.
    Array_CreateResult(result);
    for (const CTimeSource* child : source->children)
        Array_Append(result, RValue(static_cast<double>(child->id)));
}

void F_TimeSource_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t id = WZGI32(args, 0);
    // Searches the roots directly, since FindSource would print an error for an id that is merely
    // being asked about.
    result = TimeSources_RealRoot().FindById(id) != nullptr || TimeSources_GameRoot().FindById(id) != nullptr;
}

void F_Time_SecondsToBpm(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double value = WZGR(args, 0);
    // 0.5 gives 120. Zero, negative values and NaN fail the comparison and give infinity.
    result = value > 0.0 ? 60.0 / value : std::numeric_limits<double>::infinity();
}

void Time_InitFunctions()
{
// TIME_BUILTINS applies this macro to its entries, each giving name, argument count and function;
// Function_Add takes the function before the count.
#define TIME_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    TIME_BUILTINS(TIME_REGISTER_BUILTIN)
#undef TIME_REGISTER_BUILTIN
}
