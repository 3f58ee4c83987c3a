#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataFile.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Option/Option_Main.h"

namespace {

class GameDataRunnerTest : public SandboxTestAreas {
protected:
    void TearDown() override
    {
        Options_State().gameFile.clear();
        GameData_SetFile(nullptr, 0);
        SandboxTestAreas::TearDown();
    }
};

// The program lies in one folder, the game data (named with -game) in another: the files beside the
// game data are the bundle.
TEST_F(GameDataRunnerTest, TheBundleIsTheFolderOfTheGameData)
{
    WriteFile(root + "/other/game.dat", "FORM0000");
    WriteFile(root + "/other/game.json", "{}");
    WriteFile(root + "/program/only_beside_program.txt", "x");
    Options_State().gameFile = root + "/other/game.dat";
    ConsoleRecorder consoles;
    ASSERT_TRUE(RunnerLoadGame());
    // Mapped, not copied: the file's pages are read only where the run touches them.
    const GameDataState& game = GameData_State();
    ASSERT_NE(game.mapped, nullptr);
    EXPECT_TRUE(game.bytes.empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(game.file.Base()), game.file.Size()), "FORM0000");
    const std::string rule(73, '#');
    const std::vector<std::string>& log = consoles.Loader();
    EXPECT_NE(std::find(log.begin(), log.end(), rule + "\n####!!!!$$$$$$ pwd - " + root + "/other/\n" + rule + "\n"),
        log.end());

    EXPECT_TRUE(LoadSave_BundleFileExists("game.json"));
    EXPECT_FALSE(LoadSave_BundleFileExists("only_beside_program.txt"));
    char path[2048];
    ASSERT_TRUE(LoadSave_ResolveReadPath(path, sizeof path, "game.json"));
    EXPECT_EQ(std::string(path), root + "/other/game.json");
    int size = 0;
    char* bytes = LoadSave_ReadBundleFile("game.json", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, size), "{}");
    MemoryManager_Free(bytes);
}

}  // namespace
