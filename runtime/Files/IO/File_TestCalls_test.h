#pragma once
// Test fixture for the file built-ins: private sandbox areas, the raised errors and the debug-output
// lines collected, and short ways to call a built-in.

#include <string>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/IO/File_Builtins.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Value/Error.h"

// The fixture's tests call built-ins through the shared helpers.
using namespace builtin_calls;

class FileBuiltinsTest : public SandboxTestAreas {
protected:
    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        Errors().clear();
        m_previousReporter = Error_SetReporter([](const char* text) { Errors().push_back(text); });
    }

    void TearDown() override
    {
        FileText_CloseAll(false);
        FileBinary_CloseAll(false);
        Error_SetReporter(m_previousReporter);
        SandboxTestAreas::TearDown();
    }

    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> errors;
        return errors;
    }
    // The debug console's lines.
    std::vector<std::string>& Lines() { return m_consoles.Debug(); }

    static double Number(const RValue& value) { return value.Kind() == VALUE_REAL ? value.val : -999.0; }

private:
    ErrorReporter m_previousReporter = nullptr;
    ConsoleRecorder m_consoles;
};
