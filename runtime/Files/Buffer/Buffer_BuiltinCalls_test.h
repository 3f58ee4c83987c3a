#pragma once
// Test fixture for the buffer built-ins: private sandbox areas, an empty buffer table, and the raised
// errors and log lines collected instead of printed.

#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Log.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Error.h"
#include "Files/IO/Sandbox_TestAreas.h"

class BufferBuiltinCalls : public SandboxTestAreas {
protected:
    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        Errors().clear();
        LogLines().clear();
        g_ErrorsSuppressed = false;
        g_ErrorHappened = false;
        m_previousReporter = Error_SetReporter([](const char* text) { Errors().push_back(text); });
        m_previousSink = Buffer_SetLogSink([](const char* text) { LogLines().push_back(text); });
        Buffer_FreeAll();
    }

    void TearDown() override
    {
        Buffer_FreeAll();
        Buffer_SetLogSink(m_previousSink);
        Error_SetReporter(m_previousReporter);
        SandboxTestAreas::TearDown();
    }

    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> errors;
        return errors;
    }

    static std::vector<std::string>& LogLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    // Calls a built-in directly, its result arriving undefined as the registry's calls give it.
    static RValue Call(BuiltinFunction function, std::vector<RValue> args = {})
    {
        RValue result;
        result.kind = VALUE_UNDEFINED;
        function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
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
    BufferLogSink m_previousSink = nullptr;
};
