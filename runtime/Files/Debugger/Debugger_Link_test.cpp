// The debugger link end to end: a test client logs in over loopback, sets breakpoints on source
// lines of bytecode scripts, reads the paused game's frame, steps and resumes.

#include "Files/Code/Exception.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Debugger/DebuggerFixture_test.h"
#include "Files/Object/Event.h"
#include "Files/Services/CodeServices.h"
#include "Files/Value/Error.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

using namespace debugger_test;
using DebuggerLink = DebuggerLinkTest;

TEST_F(DebuggerLink, ABreakpointOnALinePausesAndStepsMoveLineByLine)
{
    // Line 2 of script0 (the call): pause there, into script1, out to the rest of line 2, over to line 3.
    const int32_t callLine = units[0].lines[1].offset;
    SetBreakpoint(0, callLine);
    const std::vector<Stop> stops = RunUnderClient({STEP_INTO, STEP_OUT, STEP_OVER});
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[0], (Stop{Address(0), static_cast<uint32_t>(callLine)}));
    EXPECT_DOUBLE_EQ(stops[0].firstLocal, 1.0);
    EXPECT_EQ(stops[0].callRecords, 0u);
    EXPECT_EQ(stops[1], (Stop{Address(1), 0}));
    // Inside script1 its caller is one record of the call stack.
    EXPECT_EQ(stops[1].callRecords, 1u);
    // Out of script1: the instruction after the call, still on line 2.
    EXPECT_EQ(stops[2], (Stop{Address(0), static_cast<uint32_t>(callLine + 8)}));
    EXPECT_EQ(stops[3], (Stop{Address(0), static_cast<uint32_t>(units[0].lines[2].offset)}));
    EXPECT_DOUBLE_EQ(stops[3].firstLocal, 1.0);
    EXPECT_FALSE(g_DebugLink.paused);
}

TEST_F(DebuggerLink, AStepOverFromACallerNeverStopsInsideTheCallee)
{
    SetBreakpoint(0, units[0].lines[1].offset);
    const std::vector<Stop> stops = RunUnderClient({STEP_OVER});
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[1].code, Address(0));
    EXPECT_EQ(stops[1].position, static_cast<uint32_t>(units[0].lines[2].offset));
}

TEST_F(DebuggerLink, AConditionalBreakpointStopsOnlyWhenItsConditionHolds)
{
    const struct {
        double condition;
        size_t stops;
    } cases[] = {{0.5, 0}, {0.51, 1}};
    for (const auto& c : cases) {
        const DebugReply condition = Package(Constant(c.condition));
        SetBreakpoint(0, units[0].lines[2].offset, &condition);
        EXPECT_EQ(RunUnderClient().size(), c.stops) << c.condition;
        DebugReply clear;
        clear.U32(1);
        clear.U64(Address(0) + static_cast<uint64_t>(units[0].lines[2].offset));
        clear.U32(0);
        clear.U32(0);
        client.Send(BREAKPOINTS, clear);
        ASSERT_TRUE(client.Silent(pump));
    }
}

TEST_F(DebuggerLink, AnErrorReportWaitsInTheDebuggerUntilItResumes)
{
    std::string seen;
    std::thread ide([&] {
        DebugReply flags;
        flags.S32(0);
        while (seen.empty()) {
            const std::optional<Reply> reply = client.Exchange(SNAPSHOT, flags, nullptr);
            if (!reply)
                return;
            DebugRequest in = reply->Reader();
            if (in.U32() == 1) {
                const std::vector<uint8_t>& bytes = reply->payload;
                seen.assign(reinterpret_cast<const char*>(bytes.data()) + bytes.size() - 5, 4);
            }
        }
        client.Send(RESUME);
    });
    Error_ShowDialog("boom");
    ide.join();
    EXPECT_EQ(seen, "boom");
    EXPECT_FALSE(g_DebugLink.paused);
    EXPECT_TRUE(g_DebugLink.lastError.empty());
}

// Raised while bytecode with line information runs, the report names the code, the line and its text,
// and an object's code its action number.
TEST_F(DebuggerLink, AnErrorInBytecodeNamesItsUnitLineAndAction)
{
    Variable_BuiltIn_ClearTable();
    Variable_BuiltIn_RecordInstanceCount();
    const ErrorReporter recorder = Error_SetReporter(nullptr);
    g_ObjectServices.reportError = Error_Report;
    const CodeServices savedCode = g_CodeServices;
    g_CodeServices.errorEventContext = Event_ErrorContext;
    const EventContext savedEvent = g_EventContext;
    g_EventContext = {.type = 3, .number = 0, .object = -1, .depth = 1};
    Error_SetVariableTablesExist(true);
    RValue caught;
    Exception_TryCatch(
        [&] {
            RValue result;
            VM_Exec(Code(2), self, self, &result, nullptr, 0, nullptr);
        },
        [&](const RValue& value) { caught = value; });
    Error_SetVariableTablesExist(false);
    g_EventContext = savedEvent;
    g_CodeServices = savedCode;
    Error_SetReporter(recorder);
    ASSERT_TRUE(Exception_IsStruct(&caught));
    const auto member = [&](const char* name) { return caught.pObj->FindMember(name); };
    const std::string longMessage = RValue::GetText(member("longMessage"));
    EXPECT_TRUE(longMessage.starts_with("ERROR in\naction number 7\nof  Step Event0\n")) << longMessage;
    const std::string location = " at script2 (line 2) - oops = builtin 5\n";
    ASSERT_GE(longMessage.size(), location.size());
    EXPECT_EQ(longMessage.substr(longMessage.size() - location.size()), location) << longMessage;
    EXPECT_EQ(member("line")->val, 2.0);
}

}  // namespace
