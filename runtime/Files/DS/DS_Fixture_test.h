#pragma once
// Shared set-up of the container tests: the lock exists, errors and debug lines are recorded, and
// every container is destroyed after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/String.h"

inline RValue Text(const char* text)
{
    RValue value;
    RValue::InitString(&value, text);
    return value;
}

inline RValue Int32Value(int32_t number)
{
    RValue value;
    value.v32 = number;
    value.kind = VALUE_INT32;
    return value;
}

inline std::string TakeText(char* text)
{
    std::string copy = text != nullptr ? text : "";
    MEM_FREE(text);
    return copy;
}

class DsFixture : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        DS_InitLock();
    }

    void TearDown() override
    {
        DS_FreeAll();
        ErrorRecorder::TearDown();
    }

    // The debug console's lines.
    std::vector<std::string>& Lines() { return m_consoles.Debug(); }

private:
    ConsoleRecorder m_consoles;
};
