/*
 * Checks error raising at two levels. The first tests swap in a recording reporter and look at the
 * formatted text, the suppression flag and the length limit. The others install a null reporter,
 * so that Error_Raise falls through to Error_Report, and then compare the two outcomes that
 * Error_SetVariableTablesExist selects: a finished report that ends the game, or a script
 * exception whose members are read back.
 */
#include "Files/Value/Error.h"

#include <gtest/gtest.h>

#include <string>

#include "Files/Base/Object.h"
#include "Files/Code/Exception.h"
#include "Files/Code/StackTrace.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Value/Array.h"
#include "Files/Value/ErrorRecorder_test.h"

using ErrorRaiseTest = ErrorRecorder;

TEST_F(ErrorRaiseTest, FormatsTheTextForTheReporterAndNotesTheError)
{
    Error_Raise("%s argument %d incorrect type (%s)", "abs", 1, "string");

    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "abs argument 1 incorrect type (string)");
    EXPECT_TRUE(g_ErrorHappened);
}

TEST_F(ErrorRaiseTest, SuppressedErrorsAreOnlyNoted)
{
    g_ErrorsSuppressed = true;
    Error_Raise("quiet %d", 1);
    // Suppression is a global, so it is lifted again before the checks.
    g_ErrorsSuppressed = false;

    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(g_ErrorHappened);
}

TEST_F(ErrorRaiseTest, LongTextsAreCutAt1023Characters)
{
    // 3000 characters overflow the 1024-byte buffer in Error_Raise, where vsnprintf keeps 1023 and
    // the terminator.
    std::string longText(3000, 'x');
    Error_Raise("%s", longText.c_str());

    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], std::string(1023, 'x'));
}

// The default reporter as start-up installs it: finished and returned before the variable tables
// exist, thrown afterwards.
class ErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null reporter makes Error_Raise call g_ObjectServices.reportError, which the next line
        // points at the routine under test.
        m_previous = Error_SetReporter(nullptr);
        g_ObjectServices.reportError = Error_Report;
        g_ErrorsSuppressed = false;
        s_gameEndings = 0;
        Error_ClearAbort();
        // Counts endings instead of performing one. The counter is static so that the lambda needs
        // no capture.
        g_CodeServices.endGame = [] { ++s_gameEndings; };
    }

    void TearDown() override
    {
        Error_SetVariableTablesExist(false);
        g_ObjectServices = ObjectServices{};
        g_CodeServices = CodeServices{};
        // The frames a test pushes are its own locals, so the head must not keep pointing at them.
        g_StackTraceHead = nullptr;
        Error_ClearAbort();
        Error_SetReporter(m_previous);
    }

    // Raises the text and answers the exception struct it was thrown as.
    static RValue RaiseCaught(const std::string& text)
    {
        RValue caught;
        // The text is passed as an argument of "%s", so a percent sign in it is not read as a
        // format.
        Exception_TryCatch([&] { Error_Raise("%s", text.c_str()); }, [&](const RValue& value) { caught = value; });
        EXPECT_TRUE(Exception_IsStruct(&caught));
        return caught;
    }

    static std::string Member(const RValue& exception, const char* name)
    {
        return RValue::GetText(exception.pObj->FindMember(name));
    }

    static inline int s_gameEndings = 0;
    ErrorReporter m_previous = nullptr;
    ConsoleRecorder m_consoles;
};

TEST_F(ErrorReporterTest, BeforeTheVariableTablesExistTheReportIsFinishedAndTheGameEnds)
{
    // This call returns because nothing is thrown yet, which lets the checks below run.
    Error_Raise("early %s", "failure");
    EXPECT_EQ(m_consoles.Output(), std::vector<std::string>{"ERROR!!! :: early failure\n"});
    EXPECT_EQ(s_gameEndings, 1);
    EXPECT_STREQ(Error_LastText(), "early failure");
}

TEST_F(ErrorReporterTest, AThrownErrorDeliversTheFirst1023CharactersAndTheStackLines)
{
    Error_SetVariableTablesExist(true);
    StackTraceFrame outer;
    StackTraceFrame inner;
    StackTrace_Push(&outer, "krl_Script_outer", -1);
    StackTrace_Push(&inner, "krl_Script_inner", 12);

    std::string text(2000, 'x');
    // Index 1022 is the last character that survives the cut, so the 'y' shows that neither one
    // more nor one fewer is dropped.
    text[1022] = 'y';
    const RValue exception = RaiseCaught(text);

    // Catching the exception leaves the stack trace as it was; the inner frame is still the head.
    EXPECT_EQ(g_StackTraceHead, &inner);
    EXPECT_STREQ(exception.pObj->classText, "WZKRLException");
    EXPECT_STREQ(exception.pObj->prototype->classText, "[[WZKRLException]]");
    EXPECT_NE(exception.pObj->prototype->FindMember("toString"), nullptr);
    EXPECT_EQ(Member(exception, "message"), text.substr(0, 1023));
    EXPECT_EQ(Member(exception, "longMessage"), text.substr(0, 1023));
    EXPECT_EQ(Member(exception, "script"), "krl_Script_inner");
    EXPECT_EQ(exception.pObj->FindMember("line")->val, 0.0);
    RValue* stacktrace = exception.pObj->FindMember("stacktrace");
    ASSERT_EQ(stacktrace->Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_Length(stacktrace->pRefArray), 2);
    // The innermost frame comes first. The outer one was pushed with line -1 and gets no line
    // suffix.
    EXPECT_STREQ(RValue::GetText(Array_ElementPtr(stacktrace->pRefArray, 0)), "krl_Script_inner (line 12)");
    EXPECT_STREQ(RValue::GetText(Array_ElementPtr(stacktrace->pRefArray, 1)), "krl_Script_outer");
    EXPECT_EQ(s_gameEndings, 0);
}

TEST_F(ErrorReporterTest, TheLongMessageNamesWhereTheErrorHappened)
{
    Error_SetVariableTablesExist(true);
    struct Case {
        ErrorEventContext context;
        const char* longMessage;
    };
    // The numbers follow the event or step text without a space, as in "Step Event0" and "step30".
    // A null name is shown as <undefined>, and the last flag of a shader context chooses between
    // fragment and vertex.
    const Case cases[] = {
        {{ErrorSource::ObjectEvent, 3, 0, "obj_player"},
            "ERROR in\naction number 1\nof  Step Event0\nfor object obj_player:\n\n\nbad\n"},
        {{ErrorSource::TimeLine, 0, 30, "tl_intro"},
            "ERROR in\naction number 1\nat time step30\nof time line tl_intro:\n\n\nbad\n"},
        {{ErrorSource::TimeLine, 0, 2, nullptr},
            "ERROR in\naction number 1\nat time step2\nof time line <undefined>:\n\n\nbad\n"},
        {{ErrorSource::RoomCreation, 0, -2, "rm_main"},
            "FATAL ERROR in Room Creation Code for room rm_main\n\n\nbad\n\n"},
        {{ErrorSource::Shader, 0, 0, "sh_outline", true},
            "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_outline\n\n\nbad\n\n"},
        {{ErrorSource::Shader, 0, 0, "sh_outline", false},
            "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_outline\n\n\nbad\n\n"},
    };
    // Static, so that the lambda below can read the current case without capturing it.
    static ErrorEventContext s_context;
    g_CodeServices.errorEventContext = [](ErrorEventContext* out) {
        *out = s_context;
        return true;
    };
    for (const Case& entry : cases) {
        s_context = entry.context;
        const RValue exception = RaiseCaught("bad");
        EXPECT_EQ(Member(exception, "message"), "bad");
        EXPECT_EQ(Member(exception, "longMessage"), entry.longMessage);
        // No frame was pushed in this test, so there is no script to name.
        EXPECT_EQ(Member(exception, "script"), "unknown");
    }
    EXPECT_EQ(s_gameEndings, 0) << "a thrown report is not finished";
}
