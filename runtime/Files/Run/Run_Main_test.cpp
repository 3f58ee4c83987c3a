/*
 * Checks the entry point's helpers on real files and on the process-wide state: sorting '@' files,
 * finding the game, granting command line files, rebuilding the arguments, and setting and
 * clearing the run state and timer period. The file tests share a fixture that makes a scratch
 * folder and removes it afterwards; the game search extends it by making that folder the program's
 * folder. Since the run state, options and sleep margin are globals, tests that depend on them set
 * them first, and several put them back at the end.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "Files/IO/Sandbox.h"
#include "Files/Option/CommandLine.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Room.h"
#include "Files/Value/String.h"
#include "Files/Variable/BuiltIn_State.h"
#include "Host/Timing.h"

namespace {

namespace fs = std::filesystem;

class AtFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders;
        // what an earlier run with the same id left is removed first.
        m_folder = fs::temp_directory_path() / ("vornalt-at-" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "inner");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void Make(const std::string& name) { std::ofstream(m_folder / name) << name; }
    // Looks at the entry itself without following it, so a link counts as present even when its
    // target is missing.
    bool Exists(const std::string& path) const { return fs::exists(fs::symlink_status(m_folder / path)); }

    fs::path m_folder;
};

TEST_F(AtFilesTest, EachAtBecomesAFolderCreatedWhenMissing)
{
    // The three names cover one new folder, two nested new ones (a, then a/b) and a folder that
    // exists already, which is used as it is.
    Make("sprites@hero.png");
    Make("a@b@c.txt");
    Make("inner@kept.txt");
    Runner_SortAtFiles(m_folder.string());
    EXPECT_TRUE(Exists("sprites/hero.png"));
    EXPECT_TRUE(Exists("a/b/c.txt"));
    EXPECT_TRUE(Exists("inner/kept.txt"));
    EXPECT_FALSE(Exists("sprites@hero.png"));
    EXPECT_FALSE(Exists("a@b@c.txt"));
}

TEST_F(AtFilesTest, HiddenReadOnlyAndPathLeavingNamesStayWhereTheyAre)
{
    // Each name fails a different way: a leading dot, a ".." part, an empty part at the start, end
    // or middle, or no '@' at all. With its separators turned into slashes, "a@..@..@escape" would
    // land beside the test folder, which the last check looks for.
    const std::vector<std::string> kept
        = {".hidden@file", "..@escape", "a@..@..@escape", "@leading", "trailing@", "a@@b", "plain.txt"};
    for (const std::string& name : kept)
        Make(name);
    Make("locked@file");
    // The sorter reads the owner's write bit from the file's mode, so this holds even when the
    // tests run as root.
    chmod((m_folder / "locked@file").c_str(), 0444);
    Runner_SortAtFiles(m_folder.string());
    for (const std::string& name : kept)
        EXPECT_TRUE(Exists(name)) << name;
    EXPECT_TRUE(Exists("locked@file"));
    // The file is refused before any folder is made for it, so no empty "locked" is left behind.
    EXPECT_FALSE(Exists("locked"));
    EXPECT_FALSE(fs::exists(m_folder.parent_path() / "escape"));
}

TEST_F(AtFilesTest, NeitherAnExistingFileNorALinkedFolderIsFollowedOrReplaced)
{
    fs::create_directories(m_folder / "target");
    // Its destination target/name.txt is taken, and the rename must fail rather than replace it.
    Make("target@name.txt");
    std::ofstream(m_folder / "target" / "name.txt") << "already here";
    // The link leads to a real folder, so only a check that does not follow links can refuse it.
    // If it were followed, the file would end up as outside.txt in the temporary folder.
    fs::create_directory_symlink(fs::temp_directory_path(), m_folder / "link");
    Make("link@outside.txt");
    Runner_SortAtFiles(m_folder.string());
    EXPECT_TRUE(Exists("target@name.txt"));
    std::ifstream existing(m_folder / "target" / "name.txt");
    std::string text;
    std::getline(existing, text);
    EXPECT_EQ(text, "already here");
    EXPECT_TRUE(Exists("link@outside.txt"));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "outside.txt"));
}

// The folder stands as the program's folder, the bundle area's root, as it does at start-up.
class GameBesideProgramTest : public AtFilesTest {
protected:
    void SetUp() override
    {
        AtFilesTest::SetUp();
        // The sandbox state outlives the test, so the folder is remembered and put back in
        // TearDown.
        m_previousFolder = Sandbox_State().programFolder;
        Sandbox_State().programFolder = m_folder.string() + "/";
        Options_Reset();
    }
    void TearDown() override
    {
        Options_Reset();
        Sandbox_State().programFolder = m_previousFolder;
        AtFilesTest::TearDown();
    }

    std::string m_previousFolder;
};

TEST_F(GameBesideProgramTest, OnlyARegularFileIsTakenAndNothingBlocks)
{
    const fs::path game = m_folder / "game.dat";
    const std::string programFolder = m_folder.string() + "/";
    const struct {
        const char* what;
        std::function<void()> make;
        bool taken;
    } cases[] = {
        {"regular file", [&] { std::ofstream(game) << "FORM"; }, true},
        {"missing", [] {}, false},
        {"folder", [&] { fs::create_directory(game); }, false},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(game.c_str(), 0600), 0); }, false},
        {"link to a regular file",
            [&] {
                // The target lies inside the program's folder, so the refusal comes from the link
                // itself and not from where it leads.
                std::ofstream(m_folder / "inner" / "real.dat") << "FORM";
                fs::create_symlink(m_folder / "inner" / "real.dat", game);
            },
            false},
    };
    for (const auto& test : cases) {
        // Removes what the previous case made; for a link this takes away the link, not its
        // target.
        fs::remove_all(game);
        test.make();
        Options_State().gameFile.clear();
        // The search runs on its own thread, so that a blocking open shows up as a failed check
        // after ten seconds instead of a hung test.
        std::future<void> finding
            = std::async(std::launch::async, [&] { Runner_FindGameBesideProgram(programFolder); });
        const bool finished = finding.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // O_NONBLOCK keeps the writer's open from waiting in its turn when nobody reads the FIFO.
        if (!finished) {
            // A reader blocked on the FIFO: a writer's open lets it go, so the test can end.
            close(open(game.c_str(), O_WRONLY | O_NONBLOCK));
        }
        // The thread uses the shared options and the file, so it must be done before the result is
        // read and the next case begins.
        finding.wait();
        EXPECT_TRUE(finished) << test.what;
        // gameFile was emptied before the search, so an untaken entry must leave it empty.
        EXPECT_EQ(Options_State().gameFile, test.taken ? game.string() : "") << test.what;
    }
}

TEST(RestartCommandLine, AnExitGameGivesOneMorePassRunningItAsOneArgument)
{
    // A quote in the name would end the value early if the rebuilt command line were a text split again.
    const std::string next = "/games/next \"one\" -debugoutput x.txt";
    Options_Reset();
    g_Runner = RunnerState{};
    g_Runner.arguments = {"/opt/vornalt/vornalt", "-exit", next};
    CommandLine_ParseArguments(g_Runner.arguments);
    Runner_BuildRestartCommandLine();
    EXPECT_TRUE(g_Runner.restart);
    EXPECT_EQ(g_Runner.arguments, (std::vector<std::string>{"/opt/vornalt/vornalt", "-game", next}))
        << "the next pass keeps the program's path as token 0";

    // The second pass has "-game" but no "-exit", and the first build emptied the exit game, so
    // nothing asks for a third.
    g_Runner.restart = false;
    CommandLine_ParseArguments(g_Runner.arguments);
    Runner_BuildRestartCommandLine();
    EXPECT_FALSE(g_Runner.restart);
    EXPECT_EQ(Options_State().gameFile, next);
    // The "-debugoutput x.txt" inside the name stayed part of one token and was not read as an
    // option.
    EXPECT_EQ(Options_State().debugOutputFile, "");
    Options_Reset();
    g_Runner = RunnerState{};
}

TEST_F(AtFilesTest, ACommandLineFileIsGrantedForReadingAndNothingElseIs)
{
    // "program" is a real file too, so its refusal below shows that token 0 is skipped, not that
    // the file was missing.
    for (const char* name : {"program", "chosen.qor", "option.qor"})
        Make(name);
    const std::string folder = m_folder.string();
    // Grants are stored as full paths, so the lookup resolves the path the same way.
    const auto granted = [](const std::string& path) {
        return AllowedPaths_Contains(Sandbox_State().readList, Sandbox_FullPath(path.c_str()).c_str());
    };
    Runner_GrantCommandLineFiles({folder + "/program", folder + "/chosen.qor", "-game", folder + "/inner",
        folder + "/missing.qor", folder + "/inner/../option.qor"});
    EXPECT_TRUE(granted(folder + "/chosen.qor"));
    EXPECT_TRUE(granted(folder + "/option.qor")) << "named through a folder step, granted as its full path";
    EXPECT_FALSE(granted(folder + "/program")) << "token 0 is the program, not a choice of the user";
    EXPECT_FALSE(granted(folder + "/inner")) << "a folder is not a file";
    // Naming a folder must not open the files below it either.
    EXPECT_FALSE(AllowedPaths_HasFolderFor(Sandbox_State().readList, (folder + "/inner/x").c_str()));
    EXPECT_FALSE(granted(folder + "/missing.qor"));

    // Beyond the list entry itself, the grant must let the sandbox resolve the file for reading.
    char path[4096];
    EXPECT_TRUE(LoadSave_ResolveReadPath(path, sizeof path, (folder + "/chosen.qor").c_str()));
    EXPECT_EQ(std::string(path), folder + "/chosen.qor");
}

// A pass starts from the game's start values whatever the last pass left.
TEST(RunState, InitGivesTheStartValues)
{
    // Every value set here differs from its start value, so one that the reset skips is noticed.
    g_Runner.running = g_Runner.quit = true;
    g_BuiltInGlobals.score = 7;
    g_BuiltInGlobals.lives = 2;
    g_BuiltInGlobals.health = 5.0;
    g_BuiltInGlobals.showScore = false;
    g_BuiltInGlobals.cursorSprite = 3;
    Run_InitState();
    EXPECT_FALSE(g_Runner.running);
    EXPECT_FALSE(g_Runner.quit);
    const BuiltInGlobals& globals = g_BuiltInGlobals;
    EXPECT_EQ(globals.score, 0);
    EXPECT_EQ(globals.lives, -1);
    EXPECT_EQ(globals.health, 100.0);
    EXPECT_TRUE(globals.showScore);
    EXPECT_EQ(globals.cursorSprite, -1);
    const std::pair<RefCountedString*, const char*> captions[]
        = {{globals.captionScore, "Score: "}, {globals.captionLives, "Lives: "}, {globals.captionHealth, "Health: "}};
    for (const auto& [record, text] : captions) {
        ASSERT_NE(record, nullptr) << text;
        EXPECT_STREQ(record->text, text);
        EXPECT_EQ(record->refCount, 1);
    }
}

// The clear frees the collector's pools, which the other tests of this program keep using: it runs
// in a fresh copy of the program, and the exit code says whether everything was cleared.
TEST(RunStateDeathTest, ClearFreesTheCaptionsAndForgetsTheGame)
{
    // This style runs the program anew for the child process, where the default one would only
    // fork it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Run_InitState();
            g_Runner.running = true;
            Options_State().gameFile = "/games/next.qor";
            Run_ClearState();
            const BuiltInGlobals& globals = g_BuiltInGlobals;
            const bool cleared = !g_Runner.running && Options_State().gameFile.empty()
                && globals.captionScore == nullptr && globals.captionLives == nullptr
                && globals.captionHealth == nullptr;
            std::exit(cleared ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(TimerResolution, LowersTheSleepMarginAndRestoresItWhenUndone)
{
    const int margin = g_SleepMargin;
    // Starts from 10 so that period 1 lies below the margin and lowers it, while period 20 lies
    // above and leaves it at 10. The second call also shows that the first one's lowering is
    // undone before the new period is applied.
    g_SleepMargin = 10;
    Timer_SetResolution(1);
    EXPECT_EQ(Timer_GetResolution(), 1);
    EXPECT_EQ(g_SleepMargin, 1);
    Timer_SetResolution(20);
    EXPECT_EQ(Timer_GetResolution(), 20);
    EXPECT_EQ(g_SleepMargin, 10);
    Timer_SetResolution(0);
    EXPECT_EQ(Timer_GetResolution(), -1);
    EXPECT_EQ(g_SleepMargin, 10);
    // The margin is shared by the whole process, so the value found at the start is put back.
    g_SleepMargin = margin;
}

}  // namespace
