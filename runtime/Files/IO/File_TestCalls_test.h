#pragma once
// Test fixture for the file built-ins: private sandbox areas, the raised errors and the debug-output
// lines collected, and short ways to call a built-in.

#include <string>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Code/Error.h"
#include "Files/IO/File_Builtins.h"
#include "Files/IO/Sandbox_TestAreas.h"

class FileBuiltinsTest : public SandboxTestAreas {
protected:
    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        Errors().clear();
        Lines().clear();
        m_previousReporter = Error_SetReporter([](const char* text) { Errors().push_back(text); });
        m_previousWriter = Runner_SetDebugOutputWriter([](const char* text) { Lines().push_back(text); });
    }

    void TearDown() override
    {
        FileText_CloseAll(false);
        FileBinary_CloseAll(false);
        Error_SetReporter(m_previousReporter);
        Runner_SetDebugOutputWriter(m_previousWriter);
        SandboxTestAreas::TearDown();
    }

    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> errors;
        return errors;
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    static RValue Call(BuiltinFunction function, std::vector<RValue> args = {})
    {
        RValue result;
        result.kind = VALUE_UNDEFINED;
        function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }
    static RValue Text(const std::string& text)
    {
        RValue value;
        RValue::InitString(&value, text.c_str());
        return value;
    }
    static std::string TextOf(const RValue& value)
    {
        return value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "<not a string>";
    }
    static double Number(const RValue& value) { return value.Kind() == VALUE_REAL ? value.val : -999.0; }

private:
    ErrorReporter m_previousReporter = nullptr;
    DebugOutputWriter m_previousWriter = nullptr;
};
