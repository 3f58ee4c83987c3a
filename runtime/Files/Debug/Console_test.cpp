/*
 * Checks the consoles end to end by capturing standard output and reading back log files from a
 * temporary folder. Settings and the loader pointer are process-wide, so the fixture resets them
 * around each test. The cases cover null formats, line-end folding, the length limit, separate
 * logs, an unopenable log and the loader switch.
 */
#include "Files/Debug/Console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        m_folder = fs::temp_directory_path() / ("vornalt-console-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
        Console_Settings() = ConsoleSettings{};
    }

    void TearDown() override
    {
        Console_Settings() = ConsoleSettings{};
        Console_SetLoaderWrites(false);
        fs::remove_all(m_folder);
    }

    std::string LogPath(const char* name) const { return (m_folder / name).string(); }

    static std::string FileText(const std::string& path)
    {
        // Binary mode keeps CR and LF bytes as written, which the folding test compares exactly.
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // What the writes reached standard output with.
    template <typename Writes>
    static std::string StandardOutputOf(Writes&& writes)
    {
        // The capture works on the process's standard output itself, so it also sees what the C
        // library calls write.
        testing::internal::CaptureStdout();
        writes();
        return testing::internal::GetCapturedStdout();
    }

private:
    fs::path m_folder;
};

TEST_F(ConsoleTest, ANullFormatWritesNothingAnywhere)
{
    // With a path set, a missing file shows that the null format stopped the write, not an empty
    // path.
    Console_Settings().outputLogPath = LogPath("output.log");
    const std::string written = StandardOutputOf([] { OutputConsole->Output(nullptr); });
    EXPECT_EQ(written, "");
    EXPECT_FALSE(fs::exists(LogPath("output.log")));
}

TEST_F(ConsoleTest, FoldingWritesLineEndPairsAsOneLineFeed)
{
    struct Case {
        std::string text;
        std::string folded;
    };
    // In CR CR LF LF the first CR is followed by another CR and stays alone; the next two fold,
    // and the last LF is left over, giving CR LF LF.
    const Case cases[] = {
        {"a\r\nb\n\rc\rd", "a\nb\nc\rd"},
        {"\r\n\r\n", "\n\n"},
        {"\n\r\n", "\n\n"},
        {"\r\r\n\n", "\r\n\n"},
        {"\n", "\n"},
        {"plain", "plain"},
    };
    Console_Settings().foldLineEnds = true;
    Console_Settings().outputLogPath = LogPath("output.log");
    for (const Case& test : cases) {
        // The console appends, so without this each case would read the earlier texts as well.
        fs::remove(LogPath("output.log"));
        EXPECT_EQ(StandardOutputOf([&] { OutputConsole->Output("%s", test.text.c_str()); }), test.folded);
        EXPECT_EQ(FileText(LogPath("output.log")), test.text) << "the log file takes the text unchanged";
    }
}

TEST_F(ConsoleTest, UnfoldedStandardOutputIsWholeWhileEveryOtherDestinationGetsTheFirst4095Characters)
{
    // 5000 exceeds the limit of 4095, so a cut copy differs from the whole one.
    const std::string message(5000, 'm');
    Console_Settings().outputLogPath = LogPath("output.log");
    EXPECT_EQ(StandardOutputOf([&] { OutputConsole->Output("%s", message.c_str()); }), message);
    EXPECT_EQ(FileText(LogPath("output.log")), message.substr(0, CONSOLE_MESSAGE_LIMIT));

    Console_Settings().foldLineEnds = true;
    EXPECT_EQ(StandardOutputOf([&] { OutputConsole->Output("%s", message.c_str()); }),
        message.substr(0, CONSOLE_MESSAGE_LIMIT));
}

TEST_F(ConsoleTest, EachKindAppendsToItsOwnLogWithPercentSignsUnchanged)
{
    Console_Settings().outputLogPath = LogPath("output.log");
    Console_Settings().debugLogPath = LogPath("debug.log");
    StandardOutputOf([] {
        // The percent sign arrives as an argument; if the log treated the finished message as a
        // format, "%s" would be read as a conversion.
        OutputConsole->Output("%s\n", "100%s");
        DebugConsole->Output("warning %d\n", 2);
        OutputConsole->Output("second\n");
    });
    EXPECT_EQ(FileText(LogPath("output.log")), "100%s\nsecond\n");
    EXPECT_EQ(FileText(LogPath("debug.log")), "warning 2\n");
}

TEST_F(ConsoleTest, ALogInAMissingFolderLosesNothingOnStandardOutput)
{
    // Opening with "a+" creates a missing file but not a missing folder, so the open fails here.
    Console_Settings().outputLogPath = LogPath("missing/output.log");
    EXPECT_EQ(StandardOutputOf([] { OutputConsole->Output("kept %d\n", 1); }), "kept 1\n");
    EXPECT_FALSE(fs::exists(LogPath("missing")));
}

TEST_F(ConsoleTest, TheLoaderConsoleWritesAsTheDebugConsoleOnlyWhenAsked)
{
    Console_Settings().debugLogPath = LogPath("debug.log");
    EXPECT_EQ(StandardOutputOf([] { LoaderConsole->Output("Create Window\n"); }), "");
    Console_SetLoaderWrites(true);
    EXPECT_EQ(StandardOutputOf([] { LoaderConsole->Output("Create Window\n"); }), "Create Window\n");
    EXPECT_EQ(FileText(LogPath("debug.log")), "Create Window\n");
}

}  // namespace
