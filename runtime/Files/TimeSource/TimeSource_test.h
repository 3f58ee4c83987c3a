#pragma once
// Fixture of the time-source tests: a collector world (an old global object holding the root
// container), the "Time.." built-ins in the registry, fresh roots, and the raised errors and console
// lines recorded. Callbacks are native methods that log what they ran with.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/GCThread.h"
#include "Files/Base/GCWorld_test.h"
#include "Files/Base/ObjectPools.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Function/Function_CallByName_test.h"
#include "Files/Function/Function_Time.h"
#include "Files/TimeSource/TimeSource.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/Struct.h"
#include "Files/Value/ValueTestArrays_test.h"

namespace time_source_test {

constexpr int64_t SECOND = 1'000'000;

// What each callback did, in firing order: its first argument's text, or "*" without arguments.
inline std::vector<std::string>& Fired()
{
    static std::vector<std::string> fired;
    return fired;
}

// Runs inside a callback after it logged (destroying a source, say); empty does nothing.
inline std::function<void()>& DuringCallback()
{
    static std::function<void()> action;
    return action;
}

inline void LogCall(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    Fired().push_back(argc > 0 && args[0].Kind() == VALUE_STRING ? RValue::GetText(&args[0]) : "*");
    if (DuringCallback())
        DuringCallback()();
}

class TimeSourceTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        GCWorld_Start();
        Function_FreeAll();
        Time_InitFunctions();
        TimeSources_Reset();
        Fired().clear();
        DuringCallback() = nullptr;
        m_callback.pObj = Method_CreateNative(LogCall, -1, false);
        m_callback.kind = VALUE_OBJECT;
        GC_AddRoot(m_callback.pObj);
    }

    void TearDown() override
    {
        DuringCallback() = nullptr;
        TimeSources_Reset();
        Function_FreeAll();
        GCWorld_End();
        ErrorRecorder::TearDown();
    }

    static RValue Call(const char* name, std::vector<RValue> arguments)
    {
        return CallBuiltinByName(name, std::move(arguments));
    }

    static RValue Id(double id) { return RValue(id); }

    // A new source under the parent, logging the label when it fires: its id.
    double Create(double parent, double period, int units, const char* label, double repetitions = 1, int expiry = 1)
    {
        return Call("time_source_create",
            {Id(parent), RValue(period), RValue(static_cast<double>(units)), m_callback, MakeArray({MakeString(label)}),
                RValue(repetitions), RValue(static_cast<double>(expiry))})
            .val;
    }

    // One frame and its step: the real time passed and the step's time.
    static void Frame(int64_t microseconds)
    {
        TimeSources_AddRealTime(microseconds);
        TimeSources_StepPass(microseconds);
    }

    CConfigurableTimeSource* Source(double id)
    {
        CTimeSource* found = TimeSources_RealRoot().FindById(static_cast<int32_t>(id));
        if (found == nullptr)
            found = TimeSources_GameRoot().FindById(static_cast<int32_t>(id));
        return found != nullptr ? found->AsConfigurable() : nullptr;
    }

    std::string IndexError(int id) const
    {
        return "Error: Index " + std::to_string(id) + " does not correspond to an existing time source\n";
    }

    RValue m_callback;
    ConsoleRecorder m_consoles;
};

}  // namespace time_source_test
