/*
 * Exercises the three ways a script exception can end: at the unhandled handler, in a try block of
 * compiled code, and through the registered built-ins. Exception_HandleUnhandled ends the process,
 * so its tests run it in a death test child and check the exit code and standard error. The
 * compiled try tests raise or throw with no interpreter try block around them, so the exception
 * arrives as a native one in Exception_TryCatch. Handler, error reporter, services, stack trace
 * head and registry are process-wide state, which the fixtures or the tests themselves put back.
 */
#include "Files/Code/Exception.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Files/Base/ScriptRef.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Code/StackTrace.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Value/Array.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/String.h"

namespace {

// Builds the block as Exception_CreateStruct expects to receive it: the block and each string are
// separate Mem_ allocations, because TakeStackLines frees both. String literals could not be
// passed directly.
char** Lines(std::initializer_list<const char*> texts)
{
    auto** lines = static_cast<char**>(Mem_Alloc(sizeof(char*) * texts.size()));
    int index = 0;
    for (const char* text : texts)
        lines[index++] = String_Duplicate(text);
    return lines;
}

// Only the long message varies between tests. The count 2 must match the number of lines given,
// since it bounds both the copying and the freeing.
RValue NewException(const char* longMessage)
{
    RValue exception;
    Exception_CreateStruct(&exception, "message", longMessage, "krl_Script_inner", 0,
        Lines({"krl_Script_inner (line 4)", "krl_Script_outer"}), 2);
    return exception;
}

// Each call makes a new object, so tests can tell by pPointer-free comparison of pObj which
// handler is installed.
RValue MethodOf(ScriptRefCompiled function)
{
    auto* method = new CScriptRef(0, VALUE_UNSET);
    method->compiled = function;
    RValue value;
    value.pObj = method;
    value.kind = VALUE_OBJECT;
    return value;
}

// As an argument of Exception_SetUnhandledHandler this removes the installed handler; it is also
// what that function answers when there was none.
RValue Undefined()
{
    RValue value;
    value.kind = VALUE_UNDEFINED;
    return value;
}

// The result 3.0 becomes exit code 3, which differs from the 1 of an exception shown without a
// handler.
RValue& ReturnThree(CInstance*, CInstance*, RValue& result, int argc, RValue** args)
{
    // The death test reads this marker once per call.
    fprintf(stderr, "handler called with %s\n", argc == 1 && Exception_IsStruct(args[0]) ? "the exception" : "?");
    result = 3.0;
    return result;
}

RValue& ReturnText(CInstance*, CInstance*, RValue& result, int, RValue**)
{
    RValue::SetString(&result, "not a number");
    return result;
}

class UnhandledExceptionTest : public ErrorRecorder {
protected:
    // The threadsafe style runs the test again from its start in a new process, so a handler
    // installed before EXPECT_EXIT is installed in the child as well.
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    void TearDown() override
    {
        // The handler is a static that outlives the test, and its object is a collector root.
        // Installing undefined drops both, so the next test starts without a handler.
        Exception_SetUnhandledHandler(Undefined());
        ErrorRecorder::TearDown();
    }
};

TEST_F(UnhandledExceptionTest, WithoutAHandlerTheExceptionIsPrintedBetweenRowsAndTheExitCodeIs1)
{
    // The 92 matches the length asserted for ROW. The message has no line end, so
    // DescribeException adds one before the closing row. The parentheses are escaped because the
    // expectation is a regular expression. The prefix and the second newline at the end are added
    // outside DescribeException.
    const std::string row(92, '#');
    const std::string expected = "^ERROR!!! :: " + row + "\nERROR in an event\n" + row
        + "\nkrl_Script_inner \\(line 4\\)\nkrl_Script_outer\n\n$";
    EXPECT_EXIT(
        {
            // The output console writes to standard output; the death test reads standard error.
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Error_SetReporter(nullptr);
            Exception_HandleUnhandled(NewException("ERROR in an event"));
        },
        testing::ExitedWithCode(1), expected);
}

TEST_F(UnhandledExceptionTest, AValueThatIsNotAnExceptionIsPrintedAsItsText)
{
    // A value that is no exception struct gets neither rows nor stack lines: just its text and a
    // newline from DescribeException.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Error_SetReporter(nullptr);
            RValue thrown;
            RValue::InitString(&thrown, "thrown text");
            Exception_HandleUnhandled(thrown);
        },
        testing::ExitedWithCode(1), "^ERROR!!! :: thrown text\n\n$");
}

TEST_F(UnhandledExceptionTest, TheHandlersResultIsTheExitCodeAndItIsCalledOnce)
{
    EXPECT_TRUE(Exception_SetUnhandledHandler(MethodOf(ReturnThree)).Kind() == VALUE_UNDEFINED);
    // The anchors make the pattern cover all of standard error, so a second call of the handler,
    // or an error display after it, would fail the match.
    EXPECT_EXIT(Exception_HandleUnhandled(NewException("long")), testing::ExitedWithCode(3),
        "^handler called with the exception\n$");
}

// CallHandler turns errors off before it converts the result, so the text gives exit code 0 and
// nothing on standard error.
TEST_F(UnhandledExceptionTest, AResultThatIsNotANumberIsConvertedQuietly)
{
    Exception_SetUnhandledHandler(MethodOf(ReturnText));
    EXPECT_EXIT(
        {
            Error_SetReporter(nullptr);
            Exception_HandleUnhandled(NewException("long"));
        },
        testing::ExitedWithCode(0), "^$");
}

TEST_F(UnhandledExceptionTest, InstallingAnInvalidFunctionIndexKeepsThePreviousHandler)
{
    const RValue first = MethodOf(ReturnThree);
    Exception_SetUnhandledHandler(first);

    struct Case {
        RValue handler;
        const char* error;
    };
    RValue text;
    RValue::InitString(&text, "handler");
    // The two numbers take the function index branch, the text takes the default branch. Both
    // return before the swap of handlers, so neither the collector roots nor the installed handler
    // change.
    const Case cases[] = {
        {RValue(100005.0), "attempting to call invalid function with script index 100005"},
        {RValue(-1.0), "attempting to call invalid function with script index -1"},
        {text, "argument needs to be callable"},
    };
    for (const Case& entry : cases) {
        // Cleared for each case, so the size of 1 below counts this case's error alone.
        Reports().clear();
        Exception_SetUnhandledHandler(entry.handler);
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0], entry.error);
    }
    // Removing the handler answers the one that was installed, which shows that the three refusals
    // left the first in place.
    const RValue previous = Exception_SetUnhandledHandler(Undefined());
    EXPECT_EQ(previous.Kind(), VALUE_OBJECT);
    EXPECT_EQ(previous.pObj, first.pObj);
}

// ---- Try blocks of compiled code ----
// Raised errors go to the runtime's error report, as start-up installs it.
class CompiledTryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = Error_SetReporter(nullptr);
        g_ObjectServices.reportError = Error_Report;
        Error_SetVariableTablesExist(true);
    }

    void TearDown() override
    {
        Error_SetVariableTablesExist(false);
        g_ObjectServices = ObjectServices{};
        Error_SetReporter(m_previous);
        // A failed ASSERT returns from a test before its StackTrace_Pop, which would leave the
        // head pointing at a frame on a dead stack.
        g_StackTraceHead = nullptr;
    }

    ErrorReporter m_previous = nullptr;
};

// A nested compiled call whose frame stays pushed when the error passes through it.
void FailingInnerScript()
{
    // Static because the error leaves the function before the pop: the frame is still linked from
    // the head while the exception travels, so its memory must outlive the call.
    static StackTraceFrame frame;
    StackTrace_Push(&frame, "krl_Script_inner", 7);
    Error_Raise("inner failed");
    StackTrace_Pop(&frame);
}

TEST_F(CompiledTryTest, AnErrorCaughtInAnOuterScriptLeavesTheHeadAtTheOuterFrame)
{
    StackTraceFrame outer;
    StackTrace_Push(&outer, "krl_Script_outer", 3);
    bool afterError = false;
    RValue caught;
    Exception_TryCatch(
        [&] {
            FailingInnerScript();
            afterError = true;
        },
        [&](const RValue& value) { caught = value; });

    EXPECT_FALSE(afterError);
    // Nothing here pops the inner frame, so Exception_TryCatch itself must bring the head back to
    // where it was on entry.
    EXPECT_EQ(g_StackTraceHead, &outer);
    ASSERT_TRUE(Exception_IsStruct(&caught));
    EXPECT_STREQ(RValue::GetText(caught.pObj->FindMember("message")), "inner failed");
    RValue* stacktrace = caught.pObj->FindMember("stacktrace");
    ASSERT_EQ(Array_Length(stacktrace->pRefArray), 2);
    EXPECT_STREQ(RValue::GetText(Array_ElementPtr(stacktrace->pRefArray, 0)), "krl_Script_inner (line 7)");
    StackTrace_Pop(&outer);
}

TEST_F(CompiledTryTest, AThrownStructGoesOnNativelyAndOtherValuesAreRaisedAsErrors)
{
    const RValue exception = NewException("long");
    RValue caught;
    Exception_TryCatch([&] { Exception_Throw(exception); }, [&](const RValue& value) { caught = value; });
    // The same pointer shows that PassOn carried the thrown struct on as it was instead of
    // building a new one.
    EXPECT_EQ(caught.pObj, exception.pObj);

    RValue text;
    RValue::InitString(&text, "oops");
    Exception_TryCatch([&] { Exception_Throw(text); }, [&](const RValue& value) { caught = value; });
    ASSERT_TRUE(Exception_IsStruct(&caught));
    // A text is no exception struct, so PassOn raises an error with it, and that error is what
    // gets caught. With no callstack member the short format is used, and its newline stays in the
    // message.
    EXPECT_STREQ(RValue::GetText(caught.pObj->FindMember("message")), "Unable to find a handler for exception oops\n");
}

}  // namespace

namespace {

class ExceptionBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override { Exception_RegisterBuiltins(); }
    void TearDown() override { Function_FreeAll(); }

    // Calls a built-in the way the registry holds it, with contiguous arguments. Only the first
    // argument is copied, so argc must be 0 or 1. The result starts as resultBefore, which lets a
    // test see whether the built-in wrote to it.
    static RValue Call(const char* name, int argc, RValue** args, const RValue& resultBefore)
    {
        const RegisteredBuiltin registered = Function_Registered(name);
        EXPECT_GE(registered.index, 0) << name;
        RValue result(resultBefore);
        RValue argument = argc > 0 ? *args[0] : RValue();
        registered.function(result, nullptr, nullptr, argc, &argument);
        return result;
    }
};

TEST_F(ExceptionBuiltinsTest, TheHandlerBuiltInAnswersThePreviousHandler)
{
    RValue handler = MethodOf(ReturnThree);
    RValue* arguments[] = {&handler};
    EXPECT_EQ(Call("exception_unhandled_handler", 1, arguments, RValue()).Kind(), VALUE_UNDEFINED);
    RValue undefined = Undefined();
    RValue* removal[] = {&undefined};
    // This second call also leaves no handler behind, which matters because the fixture's TearDown
    // frees the registry but does not touch the handler.
    EXPECT_EQ(Call("exception_unhandled_handler", 1, removal, RValue()).pObj, handler.pObj);
}

TEST_F(ExceptionBuiltinsTest, FinishFinallyWithoutAPendingExceptionLeavesTheResult)
{
    // With nothing pending the built-in returns before it assigns, so the 42 survives. This relies
    // on Exception_Unwind clearing the pending mark before it passes an exception on, as earlier
    // tests in the same process do throw.
    EXPECT_EQ(Call("@@finish_finally@@", 0, nullptr, RValue(42.0)).val, 42.0);
}

}  // namespace
