// The log's lines, where they go, and the warning text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Log = AppHarness;

// The last entry of the on-screen list.
std::string LastLine() { return krl::ds_list_find_value(g.logmsgs(), krl::ds_list_size(g.logmsgs()) - 1).Text(); }

// The frame counter is set by hand before each call, so the expected prefix is the table's number
// and not the run's own frame.
TEST_F(Log, LinesStartWithTheFrameAndJoinTheValues)
{
    ExpectCleanRun(RunInFrame([] {
        // Only the outer array is written out; the array inside it is expected as the bare word
        // <array>, which bounds the line however deep the nesting goes.
        const krl::Value nested = krl::Value::Array({1, krl::Value::Array({2, 3}), "x"});
        struct Case {
            int frame;
            std::vector<krl::Value> arguments;
            const char* line;
        };
        // With no arguments the line is still the frame, colon and space. A fraction is expected
        // with two decimals, 2.5 as 2.50, while the whole number 7 stays bare.
        const Case cases[] = {
            {5, {}, "5: "},
            {3, {"a", "b"}, "3: a, b"},
            {9, {krl::Value::Array()}, "9: Array: []"},
            {9, {nested}, "9: Array: [1, <array>, x]"},
            {120, {"error: array out of range:", krl::Value::Array({1, 2}), "req:", 5},
                "120: error: array out of range:, Array: [1, 2], req:, 5"},
            {4, {2.5, 7}, "4: 2.50, 7"},
        };
        for (const Case& c : cases) {
            g.set_framecount(c.frame);
            // The arguments are passed one by one, so each count needs its own call. The default
            // branch reads four entries: a case with three would index past the vector's end, and
            // a fifth argument would be dropped.
            switch (c.arguments.size()) {
            case 0:
                krl::CallScript(log);
                break;
            case 1:
                krl::CallScript(log, c.arguments[0]);
                break;
            case 2:
                krl::CallScript(log, c.arguments[0], c.arguments[1]);
                break;
            default:
                krl::CallScript(log, c.arguments[0], c.arguments[1], c.arguments[2], c.arguments[3]);
            }
            EXPECT_EQ(LastLine(), c.line);
        }
    }));
    EXPECT_NE(Output().find("120: error: array out of range:, Array: [1, 2], req:, 5\n"), std::string::npos);
}

TEST_F(Log, TheListStartsWithTheSeedsAndTheStartLine)
{
    ExpectCleanRun(RunInFrame([] {
        // The size is asserted before entries 0 to 4 are read, because a failed ASSERT leaves the
        // lambda while an EXPECT would go on to index past the end.
        const std::vector<krl::Value> entries = ListEntries(g.logmsgs());
        // Then the crash check's line of the start.
        ASSERT_EQ(entries.size(), 5u);
        EXPECT_EQ(entries[0].Text(), "default msg1");
        EXPECT_EQ(entries[1].Text(), "default msg2");
        EXPECT_EQ(entries[2].Text(), "default msg3");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the rest of the line is left open.
        EXPECT_EQ(entries[3].Text().rfind("0: Qor log file ", 0), 0u);
        EXPECT_EQ(entries[4].Text().rfind("0: crashfile, ", 0), 0u);
        EXPECT_EQ(g.logtimer(), 0);
        EXPECT_EQ(g.logmsgtime(), 4);
    }));
}

TEST_F(Log, FileLoggingOnWritesTheStartLineAndOneLinePerCall)
{
    // The file is filled only with this setting; the next test leaves it out and expects an empty
    // file.
    SetPublic(false);
    std::string name, startLine, crashLine;
    ExpectCleanRun(RunInFrame([&] {
        name = g.logfilepath();
        // Entries 0 to 2 are the seeds, which the list holds but the file does not, so the
        // expected file begins with entry 3.
        startLine = ListEntries(g.logmsgs())[3].Text();
        crashLine = ListEntries(g.logmsgs())[4].Text();
        // The counter is still 7 when the run ends. The closing crash line is therefore the first
        // one with its leading 0 cut off and a 7 put in its place.
        g.set_framecount(7);
        krl::CallScript(log, krl::Value("one"));
        krl::CallScript(log, krl::Value("two"), krl::Value(2));
    }));
    // The file's lines end as the runtime's text files end them; the crash check of the start and
    // of the end logs its file.
    EXPECT_EQ(
        SaveFile(name), startLine + "\r\n" + crashLine + "\r\n7: one\r\n7: two, 2\r\n7" + crashLine.substr(1) + "\r\n");
}

TEST_F(Log, FileLoggingOffLeavesTheFileEmptyButFillsTheList)
{
    std::string name;
    ExpectCleanRun(RunInFrame([&] {
        name = g.logfilepath();
        // The controller's Step has counted the first frame.
        krl::CallScript(log, krl::Value("kept on screen"));
        EXPECT_EQ(LastLine(), "1: kept on screen");
    }));
    // The file is read after the run has ended, so a line written late, such as the closing crash
    // check's, would also show here.
    EXPECT_EQ(SaveFile(name), "");
    EXPECT_NE(Output().find("1: kept on screen\n"), std::string::npos);
}

TEST_F(Log, CatchErrorLogsWhatIsNoArray)
{
    ExpectCleanRun(RunInFrame([] {
        // An array must add no entry at all, so the length is compared; any other value is logged
        // like a plain message.
        const size_t before = ListEntries(g.logmsgs()).size();
        krl::CallScript(catcherror, krl::Value::Array({"not", "logged"}));
        EXPECT_EQ(ListEntries(g.logmsgs()).size(), before);
        krl::CallScript(catcherror, krl::Value("caught"));
        EXPECT_EQ(LastLine(), "1: caught");
    }));
}

TEST_F(Log, ErrorSetsTheWarningTextAndLogsNothing)
{
    ExpectCleanRun(RunInFrame([] {
        const size_t before = ListEntries(g.logmsgs()).size();
        krl::CallScript(Error);
        EXPECT_EQ(g.warning_txt(), "Undefined error");
        // A default-constructed value must give the same text as a call with no argument.
        krl::CallScript(Error, krl::Value());
        EXPECT_EQ(g.warning_txt(), "Undefined error");
        krl::CallScript(Error, krl::Value("Disk full"));
        EXPECT_EQ(g.warning_txt(), "Disk full");
        EXPECT_EQ(ListEntries(g.logmsgs()).size(), before);
    }));
}

}  // namespace
