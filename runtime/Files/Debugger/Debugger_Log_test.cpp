// The message log and the output text the IDE collects, with no server and with one.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "Files/Debugger/Debugger_Link.h"
#include "Files/Debugger/Debugger_Wire.h"

namespace {

class DebuggerLog : public ::testing::Test {
protected:
    // The link's state is global, so each test must leave it empty for the next.
    void TearDown() override { Debug_Reset(); }
};

TEST_F(DebuggerLog, WithoutAServerTheLogFillsToItsLimitAndThenDropsWithAFlag)
{
    Debug_Poll();
    EXPECT_FALSE(Debug_HasServer());
    // Numbers 0 to 4095 fill the log exactly, so the flag is still clear here and "message 4095"
    // must stay the last entry.
    for (int i = 0; i < DEBUG_LOG_LIMIT; ++i)
        Debug_AddLogMessage(1, "message %d", i);
    EXPECT_FALSE(g_DebugLink.logOverflow);
    Debug_AddLogMessage(1, "one too many");
    EXPECT_TRUE(g_DebugLink.logOverflow);
    ASSERT_EQ(g_DebugLink.log.size(), static_cast<size_t>(DEBUG_LOG_LIMIT));
    EXPECT_EQ(g_DebugLink.log.back().text, "message 4095");
    // Taken by the frame status: the log is emptied and the flag cleared.
    DebugReply out;
    Debug_WriteLog(out);
    EXPECT_TRUE(g_DebugLink.log.empty());
    EXPECT_FALSE(g_DebugLink.logOverflow);
    uint16_t count = 0;
    // The count is the first thing Debug_WriteLog puts into the reply, as 16 bits.
    std::memcpy(&count, out.Data().data(), 2);
    EXPECT_EQ(count, DEBUG_LOG_LIMIT);
}

TEST_F(DebuggerLog, ALongMessageKeepsItsFirst511Characters)
{
    // The formatting buffer has 512 bytes with the terminator, so 511 of the 600 characters are
    // kept.
    const std::string text(600, 'x');
    Debug_AddLogMessage(2, "%s", text.c_str());
    ASSERT_EQ(g_DebugLink.log.size(), 1u);
    EXPECT_EQ(g_DebugLink.log[0].text, std::string(511, 'x'));
    EXPECT_EQ(g_DebugLink.log[0].kind, 2);
}

TEST_F(DebuggerLog, TheOutputTextDropsWholeTextsThatDoNotFit)
{
    // 32000 + 800 exceeds the limit of 32766, while 32000 + 3 fits, so a dropped text does not
    // block a shorter one after it.
    const std::string big(32000, 'a');
    Debug_AppendOutput(big.c_str());
    Debug_AppendOutput(std::string(800, 'b').c_str());
    Debug_AppendOutput("end");
    EXPECT_EQ(g_DebugLink.output, big + "end");
    DebugReply out;
    Debug_WriteOutput(out);
    EXPECT_TRUE(g_DebugLink.output.empty());
    // 32008 bytes: four in front, 32003 characters and one after them.
    EXPECT_EQ(out.Size(), 4 + big.size() + 3 + 1);
}

}  // namespace
