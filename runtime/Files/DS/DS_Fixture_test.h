#pragma once
// Shared set-up of the container tests: the lock exists, errors and debug lines are recorded, and
// every container is destroyed after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/ErrorRecorder_test.h"
#include "Files/Code/String.h"
#include "Files/DS/DS_Tables.h"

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
        Lines().clear();
        m_previousWriter = Runner_SetDebugOutputWriter(RecordLine);
    }

    void TearDown() override
    {
        DS_FreeAll();
        Runner_SetDebugOutputWriter(m_previousWriter);
        ErrorRecorder::TearDown();
    }

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void RecordLine(const char* text) { Lines().push_back(text); }

    DebugOutputWriter m_previousWriter = nullptr;
};
