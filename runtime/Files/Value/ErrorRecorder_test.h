/*
 * Routes raised texts into one shared list that SetUp empties before a test, and puts the earlier
 * reporter back afterwards.
 */
#pragma once
// Test fixture that collects the texts raised through Error_Raise instead of printing them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Value/Error.h"

class ErrorRecorder : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reports().clear();
        g_ErrorsSuppressed = false;
        g_ErrorHappened = false;
        m_previous = Error_SetReporter(Record);
    }

    void TearDown() override { Error_SetReporter(m_previous); }

    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }

private:
    // Static, because Error_SetReporter takes a plain function pointer, which cannot carry the
    // fixture.
    static void Record(const char* text) { Reports().push_back(text); }

    ErrorReporter m_previous = nullptr;
};
