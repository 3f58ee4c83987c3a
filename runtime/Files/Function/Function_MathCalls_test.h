#pragma once
// Test fixture for the maths-family built-ins: direct calls whose result arrives undefined, as the
// registry's calls give it, with the raised errors collected instead of reported.

#include <cmath>
#include <string>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"

// The fixture's tests call built-ins through the shared helpers.
using namespace builtin_calls;

class MathCalls : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        m_previousName = g_CurrentBuiltinName;
        g_CurrentBuiltinName = "builtin";
    }

    void TearDown() override
    {
        g_CurrentBuiltinName = m_previousName;
        ErrorRecorder::TearDown();
    }

    // The result as a real; NaN when it is not a real.
    static double RealOf(BuiltinFunction function, std::vector<RValue> args = {})
    {
        const RValue result = Call(function, std::move(args));
        return result.Kind() == VALUE_REAL ? result.val : std::nan("");
    }

private:
    const char* m_previousName = nullptr;
};
