/*
 * Feeds command lines to the parser and checks what lands in the shared options record and in the
 * parameter list. Most tests pass one string to CommandLine_Parse, which has to split it, while
 * one passes ready-made tokens to CommandLine_ParseArguments. The options outlive a parse, so the
 * fixture resets them before each test, and the tests that parse twice check what the second parse
 * clears and what it keeps.
 */
#include "Files/Option/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Option/Option_Main.h"

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { Options_Reset(); }
    // Options_Reset replaces only the options record, so the headless switch held by GC is put
    // back here; a test that parses "-headless" could otherwise leave it on for the next one.
    void TearDown() override { GC_SetHeadless(false); }
};

TEST_F(CommandLineTest, QuotedGamePathLosesItsQuotesAndKeepsItsUtf8)
{
    CommandLine_Parse("vornalt -game \"/home/ana/my gämes/ñes.dat\" -noaudio");
    EXPECT_EQ(Options_State().gameFile, "/home/ana/my gämes/ñes.dat");
    EXPECT_TRUE(Options_State().noAudio);
    // The value of an option counts as a parameter too: 0 is the program, 1 "-game", 2 the path, 3
    // "-noaudio", so index 4 is the first one past the end.
    ASSERT_EQ(CommandLine_ParameterCount(), 4);
    EXPECT_STREQ(CommandLine_Parameter(0), "vornalt") << "the program's path is token 0";
    EXPECT_STREQ(CommandLine_Parameter(2), "/home/ana/my gämes/ñes.dat");
    EXPECT_EQ(CommandLine_Parameter(4), nullptr);

    CommandLine_Parse("");
    EXPECT_EQ(CommandLine_ParameterCount(), 0) << "an empty line leaves no parameters of the previous one";
}

TEST_F(CommandLineTest, EachArgumentIsOneTokenWhateverItHolds)
{
    // The third argument would fall apart if it were put in quotes and split again: "my game",
    // "-debugoutput" and "/tmp/x.txt". An empty debugOutputFile below shows that this did not
    // happen.
    const std::vector<std::string> arguments
        = {"/opt/vornalt/vornalt", "-game", "my game\" -debugoutput \"/tmp/x.txt", "-headless", "", "-output"};
    CommandLine_ParseArguments(arguments);
    const RunOptions& options = Options_State();
    EXPECT_EQ(options.gameFile, arguments[2]);
    EXPECT_EQ(options.debugOutputFile, "");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.outputFile, "") << "a value after the last argument is empty";
    ASSERT_EQ(CommandLine_ParameterCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CommandLine_Parameter(i), arguments[static_cast<size_t>(i)]);
}

TEST_F(CommandLineTest, TokensSplitOnBlanksOutsideQuotes)
{
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
    };
    // Quotes join onto the text around them, so the second line gives one token from three pieces.
    // An empty pair still makes a token, and a quote left open runs to the end of the line.
    const Case cases[] = {
        {"  a\tb\r\nc  ", {"a", "b", "c"}},
        {"pre\"fix mid\"dle end", {"prefix middle", "end"}},
        {"\"\" x", {"", "x"}},
        {"\"unterminated quote", {"unterminated quote"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CommandLine_Parse(c.line);
        ASSERT_EQ(CommandLine_ParameterCount(), static_cast<int>(c.tokens.size()));
        for (size_t i = 0; i < c.tokens.size(); ++i)
            EXPECT_EQ(CommandLine_Parameter(static_cast<int>(i)), c.tokens[i]);
    }
}

TEST_F(CommandLineTest, ValueAtTheEndOfTheLineIsEmpty)
{
    // The field starts non-empty so that the check below proves it was overwritten, not merely
    // left at its default.
    Options_State().outputFile = "before";
    CommandLine_Parse("vornalt -trace -output");
    EXPECT_TRUE(Options_State().trace);
    EXPECT_EQ(Options_State().outputFile, "");
}

TEST_F(CommandLineTest, DebugOnlyWhileNoGameIsKnown)
{
    CommandLine_Parse("vornalt -debug -audiodebug");
    EXPECT_TRUE(Options_State().debug);
    // 2 from "-debug" and 0x10 from "-audiodebug", combined with OR.
    EXPECT_EQ(Options_State().debugFlags, 0x12u);

    // With a game file already known, "-debug" has no effect, and the values of the first parse
    // must not linger either.
    Options_State().gameFile = "/opt/vornalt/game.dat";
    CommandLine_Parse("vornalt -debug");
    EXPECT_FALSE(Options_State().debug);
    EXPECT_EQ(Options_State().debugFlags, 0u) << "every parse starts the flags word from 0";
}

TEST_F(CommandLineTest, OptionsWithValuesAndFlags)
{
    // "-profiledump" takes two values, the file and the count 250. The last word is no known
    // option, and the settings before it must still hold.
    CommandLine_Parse(
        "vornalt -record in.rec -profiledump prof.txt 250 -sleepmargin 3 -novb -headless -inawindow -bogus");
    const RunOptions& options = Options_State();
    EXPECT_TRUE(options.recordInput);
    EXPECT_EQ(options.inputFile, "in.rec");
    EXPECT_EQ(options.profileDumpFile, "prof.txt");
    EXPECT_EQ(options.profileSampleCount, 250);
    EXPECT_EQ(options.sleepMargin, 3);
    EXPECT_TRUE(options.sleepMarginFromCommandLine);
    EXPECT_EQ(options.vertexBufferMethod, VertexBufferMethod::None);
    EXPECT_TRUE(options.headless);
    // No option on the line names a minidump, yet the flag is expected to be on after this parse.
    EXPECT_TRUE(options.minidump);
    EXPECT_TRUE(options.inAWindow);

    CommandLine_Parse("vornalt -trace");
    EXPECT_FALSE(Options_State().inAWindow) << "reset by every parse";
    EXPECT_FALSE(Options_State().recordInput);
    EXPECT_TRUE(Options_State().headless) << "kept across parses";
}

TEST_F(CommandLineTest, TheProgramsPathIsNeverTakenForAnOption)
{
    // A program started under an option's name still runs with the settings its arguments give.
    CommandLine_Parse("-headless -noaudio");
    EXPECT_FALSE(Options_State().headless);
    EXPECT_TRUE(Options_State().noAudio);
    EXPECT_STREQ(CommandLine_Parameter(0), "-headless");
}

TEST_F(CommandLineTest, OverlongTokenIsCutAndTheParameterListStopsAtItsLimit)
{
    // One token of 5000 characters and 120 short ones make 121 tokens. The cut-off rest of the
    // first must be dropped rather than become a second token, which is why parameter 1 has to be
    // "t".
    std::string line(5000, 'x');
    for (int i = 0; i < 120; ++i)
        line += " t";
    CommandLine_Parse(line.c_str());
    ASSERT_EQ(CommandLine_ParameterCount(), COMMAND_LINE_MAX_PARAMETERS);
    EXPECT_EQ(std::string(CommandLine_Parameter(0)).size(), size_t{COMMAND_LINE_TOKEN_SIZE - 1});
    EXPECT_STREQ(CommandLine_Parameter(1), "t");
}

}  // namespace
