/*
 * Checks the choice of save folder and the one-time move of old saves on real folders below a
 * temporary data home. Each test sets up the state that decides the outcome, namely the game's
 * path, the folders present and any chosen folder, then settles the save area and looks at what is
 * on disk. Forget has to run between two settlings in one test, or the second would start from the
 * folder the first one left.
 */
#include "Files/Run/Run_SaveArea.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "Files/GameData/GameData.h"
#include "Files/IO/Sandbox.h"
#include "Files/Option/Option_Main.h"
#include "Files/Window/Run_WindowPaths.h"
#include "Host/ExecutablePath.h"

namespace {

namespace fs = std::filesystem;

// A private data home with the project "Vornalt Saves", the sandbox's areas forgotten before and
// after each test.
class SaveAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = fs::temp_directory_path().string() + "/vornalt_savearea_XXXXXX";
        // mkdtemp replaces the X's inside pattern, so m_home can be copied only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_home = pattern;
        const char* previous = std::getenv("XDG_DATA_HOME");
        // Tells an unset variable from an empty one, so that TearDown can put back exactly what
        // was there.
        m_hadHome = previous != nullptr;
        m_previousHome = previous != nullptr ? previous : "";
        setenv("XDG_DATA_HOME", m_home.c_str(), 1);
        // Runs after the variable is set, so that no path worked out from the previous home stays
        // in use.
        Forget();
        GameData_State().projectName = "Vornalt Saves";
    }

    void TearDown() override
    {
        GameData_State().projectName = nullptr;
        Options_State().gameFile.clear();
        Forget();
        if (m_hadHome)
            setenv("XDG_DATA_HOME", m_previousHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        fs::remove_all(m_home);
    }

    static void Forget()
    {
        WindowPaths_Reset();
        Sandbox_State().saveFolder.clear();
        Sandbox_State().saveFolderByProgram = false;
        Sandbox_State().saveFolderUnavailable = false;
    }

    // Ends in '/', as GetSavePrePend does, so the two compare as plain strings and file names can
    // be appended.
    std::string Project() const { return m_home + "/Vornalt Saves/"; }
    std::string Legacy() const { return Sandbox_ProgramSaveFolder(); }

    static void Write(const std::string& path, const char* text)
    {
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(path) << text;
    }

    // Names a game file in the executable's own folder, for example "/x/game.dat" for the program
    // "/x/tests". The file is not created: the folders' paths are what is compared.
    static void PlayTheProgramsOwnGame()
    {
        const std::string program = Process_ExecutablePath();
        Options_State().gameFile = program.substr(0, program.rfind('/') + 1) + "game.dat";
    }

    std::string m_home;
    std::string m_previousHome;
    bool m_hadHome = false;
};

TEST_F(SaveAreaTest, FilesAreSavedBelowTheFolderThatGameSaveIdNames)
{
    // No game file is set, so the game does not count as the program's own and this settles the
    // folder without a move.
    Runner_SettleSaveArea();
    ASSERT_EQ(GetSavePrePend(), Project());

    char path[2048];
    ASSERT_EQ(LoadSave_SavePath(path, sizeof path, "scores.txt"), 0);
    EXPECT_EQ(std::string(path), Project() + "scores.txt");
    ASSERT_TRUE(LoadSave_WriteSaveFile("scores.txt", "12", 2));
    EXPECT_TRUE(fs::is_regular_file(Project() + "scores.txt"));
    EXPECT_FALSE(fs::exists(Legacy()));
}

TEST_F(SaveAreaTest, TheProgramsOwnSavesMoveOnceFromTheExecutablesFolder)
{
    PlayTheProgramsOwnGame();
    // A file in a subfolder shows that the whole tree moves, not just the files at the top.
    Write(Legacy() + "prefs/settings.ini", "[a]\n");
    Runner_SettleSaveArea();

    EXPECT_TRUE(fs::is_regular_file(Project() + "prefs/settings.ini"));
    EXPECT_FALSE(fs::exists(Legacy()));
    EXPECT_TRUE(LoadSave_SaveFileExists("prefs/settings.ini"));
}

TEST_F(SaveAreaTest, NothingMovesOverAProjectFolderOrFromAnotherGamesRunner)
{
    PlayTheProgramsOwnGame();
    Write(Legacy() + "old.sav", "old");
    Write(Project() + "new.sav", "new");
    Runner_SettleSaveArea();
    EXPECT_TRUE(fs::is_regular_file(Legacy() + "old.sav"));
    EXPECT_FALSE(fs::exists(Project() + "old.sav"));

    // With the project's folder gone, the game's path is the one thing left that can stop the
    // move.
    fs::remove_all(Project());
    Forget();
    Options_State().gameFile = m_home + "/elsewhere/game.dat";
    Runner_SettleSaveArea();
    EXPECT_TRUE(fs::is_regular_file(Legacy() + "old.sav"));
    EXPECT_FALSE(fs::exists(Project() + "old.sav"));
}

// An embedder or a test that chose the sandbox's save folder keeps it, and game_save_id names it.
TEST_F(SaveAreaTest, AChosenSaveFolderStaysTheOneRoot)
{
    PlayTheProgramsOwnGame();
    Write(Legacy() + "old.sav", "old");
    // Set while saveFolderByProgram is false, as Forget left it, which makes it a chosen folder.
    Sandbox_State().saveFolder = m_home + "/chosen/";
    Runner_SettleSaveArea();
    EXPECT_EQ(GetSavePrePend(), m_home + "/chosen/");
    EXPECT_EQ(Sandbox_State().saveFolder, m_home + "/chosen/");
    EXPECT_TRUE(fs::is_regular_file(Legacy() + "old.sav")) << "nothing moves into a chosen folder";
    EXPECT_FALSE(fs::exists(Project()));
}

// Runs in one process (the editor's tests) each choose their own save folder: the root follows.
TEST_F(SaveAreaTest, ALaterChosenFolderReplacesAnEarlierOne)
{
    Sandbox_State().saveFolder = m_home + "/first/";
    EXPECT_EQ(GetSavePrePend(), m_home + "/first/");
    // Forget is not called in between: the new choice has to take effect without a reset.
    Sandbox_State().saveFolder = m_home + "/second/";
    EXPECT_EQ(GetSavePrePend(), m_home + "/second/");
}

TEST_F(SaveAreaTest, AMissingOrLinkedSourceIsNotMoved)
{
    EXPECT_FALSE(Runner_MoveSaveFolder(m_home + "/none/", Project()));
    fs::create_directories(m_home + "/real");
    fs::create_directory_symlink(m_home + "/real", m_home + "/link");
    // The link leads to a real folder, and the trailing '/' would make the system follow it; it is
    // refused because the separator is cut off first.
    EXPECT_FALSE(Runner_MoveSaveFolder(m_home + "/link/", Project()));
    EXPECT_FALSE(Runner_MoveSaveFolder(Project(), Project()));
    // Succeeds only because the refused calls above left the project's folder unmade, so this
    // check has to come last.
    EXPECT_TRUE(Runner_MoveSaveFolder(m_home + "/real/", Project()));
    EXPECT_TRUE(fs::is_directory(Project()));
}

}  // namespace
