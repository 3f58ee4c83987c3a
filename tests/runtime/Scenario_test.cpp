// Scenario tests: the test program runs headless on SDL's offscreen driver; its standard output
// (the consoles, with "-debugoutput" so that the stage console writes too) and exit code are checked.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

class ScenarioTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("vornalt-scenario-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    }

    void TearDown() override { std::filesystem::remove_all(m_folder); }

    RunResult Run(std::vector<std::string> arguments)
    {
        const std::string outputPath = (m_folder / "stdout.txt").string();
        const std::string debugPath = (m_folder / "debug.txt").string();
        arguments.insert(arguments.begin(), {VORNALT_TEST_GAME, "-debugoutput", debugPath});
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(
            &actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        RunResult result;
        const int spawned = posix_spawn(&child, VORNALT_TEST_GAME, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return result;
        int status = 0;
        waitpid(child, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream file(outputPath);
        std::stringstream text;
        text << file.rdbuf();
        result.output = text.str();
        return result;
    }

private:
    std::filesystem::path m_folder;
};

// Each line is found after the previous one.
void ExpectInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    size_t position = 0;
    for (const std::string& line : lines) {
        const size_t found = output.find(line, position);
        ASSERT_NE(found, std::string::npos) << "missing in order: \"" << line << "\"\n--- output ---\n" << output;
        position = found + line.size();
    }
}

TEST_F(ScenarioTest, StartUpRunsTheStagesInOrderAndTheFirstRoomsCreateEventsThenAScriptsGameEndEndsTheRun)
{
    const RunResult result = Run({"end-in-create"});
    EXPECT_EQ(result.exitCode, 3) << result.output;
    ExpectInOrder(result.output,
        {"Create Error Form\n", "Wezo Games Runner v2023.2(1)[r90]", "RunnerLoadGame: ", "Get Resolution\n",
            "HighScore..", "Math..", "Buffers..", "Multiplayer..", "Fini\n", "Create Window\n", "Init Graphics\n",
            "GR_D3D_Init()\n", "IO Init\n", "Process Messages\n", "Splash!\n", "Start Frame\n",
            "Part Create Textures\n", "Debug Init Remote Interface\n", "VM Init\n", "Create Load Form\n",
            "Do The Work\n", "LoadGameData()\n", "Variable_Global_Init()\n", "PrepareGame()\n",
            "Finished PrepareGame() \n", "Run_Start\n", "About to startroom\n", "create ctrl\n",
            "create marker in room 0\n", "###game_end###3\n", "game end code\n", "room creation code first\n",
            "Entering main loop.\n", "game end ctrl\n"});
    // The game end asked for in a Create event holds back the room-start events.
    EXPECT_EQ(result.output.find("room start ctrl"), std::string::npos) << result.output;
}

TEST_F(ScenarioTest, HeadlessOptionRunsNoFrameAndNoGameEnd)
{
    const RunResult result = Run({"-headless", "end-in-create"});
    EXPECT_EQ(result.exitCode, 3) << result.output;
    ExpectInOrder(result.output, {"create ctrl\n", "Entering main loop.\n"});
    EXPECT_EQ(result.output.find("game end ctrl"), std::string::npos) << result.output;
}

TEST_F(ScenarioTest, RoomGotoTwiceInOneStepGoesToTheLastRoomAsked)
{
    const RunResult result = Run({"goto-twice"});
    EXPECT_EQ(result.exitCode, 4) << result.output;
    ExpectInOrder(result.output,
        {"create marker in room 0\n", "step asks for rooms 1 then 2\n", "create marker in room 2\n",
            "###game_end###4\n", "game end code\n"});
    EXPECT_EQ(result.output.find("create marker in room 1"), std::string::npos) << result.output;
}

TEST_F(ScenarioTest, ClosingTheWindowLogsGameEnd254AndRunsTheGameEndEvents)
{
    const RunResult result = Run({"close"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ExpectInOrder(result.output, {"step closes the window\n", "###game_end###254\n", "game end ctrl\n"});
}

TEST_F(ScenarioTest, AnUncaughtErrorInAStepEventIsPrintedBetweenRowsAndEndsWithCodeOne)
{
    const RunResult result = Run({"-noerrors", "error-in-step"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    const std::string row(92, '#');
    ExpectInOrder(result.output,
        {"ERROR!!! :: " + row
            + "\nERROR in\naction number 1\nof  Step Event0\nfor object obj_player:\n\n\n"
              "Unexisting room number: 99\n"
            + row + "\nkrl_Object_obj_player_Step_0 (line "});
    EXPECT_EQ(result.output.find("ERROR!!!", result.output.find("ERROR!!!") + 1), std::string::npos) << "one report";
}

TEST_F(ScenarioTest, AHeadlessRunThatCrashesNamesTheRunningCompiledFunctionAndEndsWithCodeOne)
{
    const RunResult result = Run({"-headless", "crash"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    ExpectInOrder(result.output,
        {"create ctrl\n",
            "\nException detected during headless!\nKRL stack frame is!\nFailing function is\n"
            "krl_Object_ctrl_Create_0\nException happened code=00000006 address="});
}

// The room's particle system is made as the room starts, the effect's two systems after it: the
// sparks' burst and the explosion's 21 particles live on, the system below has none.
TEST_F(ScenarioTest, ARoomWithAParticleSystemAndAnEffectStepsAndDrawsThem)
{
    const RunResult result = Run({"particles"});
    EXPECT_EQ(result.exitCode, 5) << result.output;
    ExpectInOrder(result.output, {"step goes to the room of sparks\n", "system 0 holds 12 particles\n",
                                     "system 1 holds 0 particles\n", "system 2 holds 21 particles\n"});
}

// The packed sample game's sequence element (at 10, 20) plays the dance: the sprite (3 x 2 pixels of
// six colours, origin 1, 1) of the body track moves from (40, 30) by two pixels a frame, turned a
// quarter, twice as wide, its green taken away; the nested sequence's track at (100, 50) plays its
// own walk from (0, 0) by one pixel a frame. The expected window is worked out here from those keys.
using Picture = std::map<std::pair<int, int>, std::string>;

Picture ExpectedDance(float head)
{
    static const char* const colours[2][3] = {{"ff0000", "00ff00", "0000ff"}, {"ffff00", "ff00ff", "ffffff"}};
    Picture picture;
    const auto place = [&](float px, float py, bool turned) {
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                const float vx = static_cast<float>(x) + 0.5f - px, vy = static_cast<float>(y) + 0.5f - py;
                // Undo the quarter turn ((u, v) lands at (v, -u)) and the doubled width.
                const float u = turned ? -vy / 2 + 1 : vx + 1, v = turned ? vx + 1 : vy + 1;
                const int ix = static_cast<int>(std::floor(u)), iy = static_cast<int>(std::floor(v));
                if (ix < 0 || ix >= 3 || iy < 0 || iy >= 2)
                    continue;
                std::string colour = colours[iy][ix];
                if (turned)
                    colour.replace(2, 2, "00");
                if (colour != "000000")  // the green pixel without its green is the room's black
                    picture[{x, y}] = colour;
            }
        }
    };
    place(10 + 40 + 2 * head, 20 + 30, true);
    place(10 + 100 + head, 20 + 50, false);
    return picture;
}

TEST_F(ScenarioTest, APackedSequenceElementIsDrawnAtChosenFramesWhereItsKeysPutItsSprites)
{
    const RunResult result = Run({"sequence"});
    ASSERT_EQ(result.exitCode, 6) << result.output;
    std::istringstream lines(result.output);
    std::string line;
    std::map<int, std::pair<float, Picture>> frames;
    Picture* current = nullptr;
    while (std::getline(lines, line)) {
        int frame = 0, x = 0, y = 0;
        float head = 0;
        char colour[7] = {};
        if (std::sscanf(line.c_str(), "frame %d head %f", &frame, &head) == 2) {
            frames[frame].first = head;
            current = &frames[frame].second;
        } else if (current != nullptr && std::sscanf(line.c_str(), "%d %d %6[0-9a-f]", &x, &y, colour) == 3) {
            (*current)[{x, y}] = colour;
        } else {
            current = nullptr;
        }
    }
    ASSERT_EQ(frames.size(), 3u) << result.output;
    for (const auto& [frame, drawn] : frames) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(drawn.first, static_cast<float>(frame)) << "one frame of the sequence a step";
        const Picture expected = ExpectedDance(drawn.first);
        EXPECT_EQ(expected.size(), 16u);
        EXPECT_EQ(drawn.second, expected);
    }
}

// A sound is found by name as a sound; the object of the sound's name "marker" comes first.
TEST_F(ScenarioTest, AssetsOfEveryTableAreFoundByNameWithTheirKind)
{
    const RunResult result = Run({"asset-names"});
    EXPECT_EQ(result.exitCode, 7) << result.output;
    ExpectInOrder(result.output,
        {"snd_beep index 0 type 2\n", "marker index 1 type 0\n", "spr_skel index 1 type 1\n", "pit index 5 type 3\n",
            "sparks index 0 type 13\n"});
}

TEST_F(ScenarioTest, ARestartStopsTheVoicesOfTheGameBefore)
{
    const RunResult result = Run({"restart-voice"});
    EXPECT_EQ(result.exitCode, 8) << result.output;
    ExpectInOrder(result.output,
        {"before the restart the voice plays 1\n", "game end ctrl\n", "after the restart the voice plays 0\n"});
}

TEST_F(ScenarioTest, ASaveInARoomWithAPhysicsWorldIsWrittenAndThenRaisesItsError)
{
    const RunResult result = Run({"save-physics"});
    EXPECT_EQ(result.exitCode, 10) << result.output;
    ExpectInOrder(result.output,
        {"crate uses physics 1\n", "crate mass 0.048\n", "game_save raised \"ERROR: game_save unavailable for rooms using physics\"\n",
            "physics.sav exists 1\n"});
}

TEST_F(ScenarioTest, APackedSkeletonSpriteReadsItsAnimations)
{
    const RunResult result = Run({"skeleton"});
    EXPECT_EQ(result.exitCode, 9) << result.output;
    ExpectInOrder(result.output, {"spr_skel animations 2: idle wave\n"});
    EXPECT_EQ(result.output.find("Spine Error"), std::string::npos) << result.output;
}

// The game data's one skeleton cannot be read: its block on the console, then the start ends with the
// fatal error that counts it and repeats its line.
TEST_F(ScenarioTest, ASkeletonThatFailsToLoadEndsTheStartWithAFatalError)
{
    const RunResult result = Run({"-noerrors", "-game", VORNALT_BROKEN_SKELETON_DATA});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    ExpectInOrder(result.output,
        {"Spine Error Detected: spr_broken - ", "Run_Start\n",
            "Spine Errors Detected: 1 errors found - last error:\nSpine Error Detected: spr_broken - ",
            "\n see console output for further errors"});
}

TEST_F(ScenarioTest, MissingGameFileEndsWithCodeOne)
{
    const RunResult result = Run({"-headless", "-game", "/nonexistent/folder/none.dat"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("Unable to find game!!: "), std::string::npos) << result.output;
}

}  // namespace
