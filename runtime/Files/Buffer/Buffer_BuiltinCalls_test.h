#pragma once
// Test fixture for the buffer built-ins: private sandbox areas, an empty buffer table, and the raised
// errors and console lines collected instead of printed.

#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Value/Error.h"

// The fixture's tests call built-ins through the shared helpers.
using namespace builtin_calls;

class BufferBuiltinCalls : public SandboxTestAreas {
protected:
    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        Errors().clear();
        g_ErrorsSuppressed = false;
        g_ErrorHappened = false;
        m_previousReporter = Error_SetReporter([](const char* text) { Errors().push_back(text); });
        Buffer_FreeAll();
    }

    void TearDown() override
    {
        Buffer_FreeAll();
        Error_SetReporter(m_previousReporter);
        SandboxTestAreas::TearDown();
    }

    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> errors;
        return errors;
    }

    // The debug console's lines.
    std::vector<std::string>& LogLines() { return m_consoles.Debug(); }

    // A new buffer holding the bytes, written from offset 0.
    static int BufferOf(const std::string& bytes, int kind = buffer_fixed, int alignment = 1)
    {
        const int id = Buffer_Create(static_cast<int>(bytes.size()), kind, alignment);
        Buffer_Get(id)->WriteRaw(buffer_u8, bytes.data(), static_cast<int>(bytes.size()));
        return id;
    }

    static std::string BytesOf(int id)
    {
        const IBuffer* buffer = Buffer_Get(id);
        return std::string(reinterpret_cast<const char*>(buffer->data), static_cast<size_t>(buffer->size));
    }

private:
    ErrorReporter m_previousReporter = nullptr;
    ConsoleRecorder m_consoles;
};
