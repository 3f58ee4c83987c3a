#pragma once
// Test fixture for the maths-family built-ins: direct calls whose result arrives undefined, as the
// registry's calls give it, with the raised errors collected instead of reported.

#include <cmath>
#include <string>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Code/ErrorRecorder_test.h"
#include "Files/Code/String.h"
#include "Files/Code/Value.h"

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

    static RValue Call(BuiltinFunction function, std::vector<RValue> args = {})
    {
        RValue result;
        result.kind = VALUE_UNDEFINED;
        function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }

    // The result as a real; NaN when it is not a real.
    static double RealOf(BuiltinFunction function, std::vector<RValue> args = {})
    {
        const RValue result = Call(function, std::move(args));
        return result.Kind() == VALUE_REAL ? result.val : std::nan("");
    }

    static RValue Text(const char* text)
    {
        RValue value;
        RValue::SetString(&value, text);
        return value;
    }

    static std::string TextOf(const RValue& value)
    {
        return value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "<not a string>";
    }

private:
    const char* m_previousName = nullptr;
};
