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

    RunResult Run(std::vector<std::string> arguments, const std::string& program = VORNALT_TEST_GAME)
    {
        const std::string outputPath = (m_folder / "stdout.txt").string();
        const std::string debugPath = (m_folder / "debug.txt").string();
        arguments.insert(arguments.begin(), {program, "-debugoutput", debugPath});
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
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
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

    const std::filesystem::path& Folder() const { return m_folder; }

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

// The packed sample game's sequences draw the sprite (3 x 2 pixels of six colours, origin 1, 1) of their
// graphic tracks where their keys put it. The expected window is worked out here from those keys.
using Picture = std::map<std::pair<int, int>, std::string>;

// The sprite with its origin at (px, py), as drawn in the 320 x 240 window: turned a quarter, twice
// as wide and its green taken away, or as it is.
void PlaceSprite(Picture& picture, float px, float py, bool turned)
{
    static const char* const colours[2][3] = {{"ff0000", "00ff00", "0000ff"}, {"ffff00", "ff00ff", "ffffff"}};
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
}

// The dance element (at 10, 20): its body track moves the sprite from (40, 30) by two pixels a frame,
// turned; the nested sequence's track at (100, 50) plays its own walk from (0, 0) by one pixel a frame.
Picture ExpectedDance(float head)
{
    Picture picture;
    PlaceSprite(picture, 10 + 40 + 2 * head, 20 + 30, true);
    PlaceSprite(picture, 10 + 100 + head, 20 + 50, false);
    return picture;
}

struct DrawnFrame {
    float head = 0;
    std::string layer;
    Picture picture;
};

// The watcher's report: per chosen frame the element's head and layer, then the drawn pixels.
std::map<int, DrawnFrame> DrawnFrames(const std::string& output)
{
    std::istringstream lines(output);
    std::string line;
    std::map<int, DrawnFrame> frames;
    DrawnFrame* current = nullptr;
    while (std::getline(lines, line)) {
        int frame = 0, x = 0, y = 0;
        float head = 0;
        char name[64] = {};
        char colour[7] = {};
        if (std::sscanf(line.c_str(), "frame %d head %f layer %63s", &frame, &head, name) >= 2) {
            current = &frames[frame];
            current->head = head;
            current->layer = name;
        } else if (current != nullptr && std::sscanf(line.c_str(), "%d %d %6[0-9a-f]", &x, &y, colour) == 3) {
            current->picture[{x, y}] = colour;
        } else {
            current = nullptr;
        }
    }
    return frames;
}

TEST_F(ScenarioTest, APackedSequenceElementIsDrawnAtChosenFramesWhereItsKeysPutItsSprites)
{
    const RunResult result = Run({"sequence"});
    ASSERT_EQ(result.exitCode, 6) << result.output;
    const std::map<int, DrawnFrame> frames = DrawnFrames(result.output);
    ASSERT_EQ(frames.size(), 3u) << result.output;
    for (const auto& [frame, drawn] : frames) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(drawn.head, static_cast<float>(frame)) << "one frame of the sequence a step";
        const Picture expected = ExpectedDance(drawn.head);
        EXPECT_EQ(expected.size(), 16u);
        EXPECT_EQ(drawn.picture, expected);
    }
}

// The last room lists sequence 1 (the walk) as its own: it plays on the layer "Sequence" made for it,
// at 0, 0, so the sprite's lower row walks along the window's top row.
TEST_F(ScenarioTest, ARoomsOwnSequencePlaysOnTheLayerMadeForIt)
{
    const RunResult result = Run({"own-sequence"});
    ASSERT_EQ(result.exitCode, 6) << result.output;
    const std::map<int, DrawnFrame> frames = DrawnFrames(result.output);
    ASSERT_EQ(frames.size(), 3u) << result.output;
    for (const auto& [frame, drawn] : frames) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(drawn.layer, "Sequence");
        EXPECT_EQ(drawn.head, static_cast<float>(frame));
        Picture expected;
        PlaceSprite(expected, drawn.head, 0, false);
        EXPECT_EQ(expected.size(), 3u);
        EXPECT_EQ(drawn.picture, expected);
    }
}

// A time line a script adds belongs to its game: the next pass of the program ("-exit" names the game
// it starts) begins without it, its game data having none.
TEST_F(ScenarioTest, ATimeLineAddedByAScriptIsGoneInTheNextPass)
{
    const RunResult result = Run({"time-line-pass", "-exit", VORNALT_TEST_GAME_DATA});
    EXPECT_EQ(result.exitCode, 7) << result.output;
    ExpectInOrder(result.output,
        {"pass 1 finds time line 0: 0\n", "###game_end###3\n", "pass 2 finds time line 0: 0\n", "###game_end###7\n"});
}

// A sound is found by name as a sound; the object of the sound's name "marker" comes first.
TEST_F(ScenarioTest, AssetsOfEveryTableAreFoundByNameWithTheirKind)
{
    const RunResult result = Run({"asset-names"});
    EXPECT_EQ(result.exitCode, 7) << result.output;
    ExpectInOrder(result.output,
        {"snd_beep index 0 type 2\n", "marker index 1 type 0\n", "spr_skel index 2 type 1\n", "pit index 7 type 3\n",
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

// The overlay's views that the debug options show from the first frame: "Debug=1" in the options file
// beside the game and "-debug" the timing bar with the frame-rate line (2), "-audiodebug" the audio view
// (16). "-debug" counts only while no game is known, so it is given to a program with no game beside it.
TEST_F(ScenarioTest, TheDebugOptionsShowTheirOverlayViewsFromTheStart)
{
    const std::filesystem::path games = Folder() / "games", programs = Folder() / "programs";
    std::filesystem::create_directories(games);
    std::filesystem::create_directories(programs);
    std::filesystem::copy_file(VORNALT_TEST_GAME_DATA, games / "game.dat");
    const std::string game = (games / "game.dat").string(), options = (games / "options.ini").string();
    const std::string alone = (programs / "vornalt_test_game").string();
    std::error_code linked;
    std::filesystem::create_hard_link(VORNALT_TEST_GAME, alone, linked);
    if (linked)
        std::filesystem::copy_file(VORNALT_TEST_GAME, alone);
    const std::string besideItsGame = VORNALT_TEST_GAME;
    const struct {
        const char* optionsFile;  // none when null
        std::string program;
        std::vector<std::string> arguments;
        const char* flags;
    } cases[] = {
        {nullptr, besideItsGame, {"overlay-flags"}, "overlay flags 0\n"},
        {nullptr, besideItsGame, {"-audiodebug", "overlay-flags"}, "overlay flags 16\n"},
        {nullptr, besideItsGame, {"-game", game, "overlay-flags"}, "overlay flags 0\n"},
        {"[DEFAULT]\nDebug=1\n", besideItsGame, {"-game", game, "overlay-flags"}, "overlay flags 2\n"},
        {"[DEFAULT]\nDebug=0\n", besideItsGame, {"-game", game, "overlay-flags"}, "overlay flags 0\n"},
        {nullptr, alone, {"-debug", "-game", game, "overlay-flags"}, "overlay flags 2\n"},
        {nullptr, besideItsGame, {"-debug", "overlay-flags"}, "overlay flags 0\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(options);
        if (c.optionsFile != nullptr)
            std::ofstream(options) << c.optionsFile;
        const RunResult result = Run(c.arguments, c.program);
        EXPECT_EQ(result.exitCode, 7) << result.output;
        ExpectInOrder(result.output, {"create ctrl\n", c.flags});
    }
}

TEST_F(ScenarioTest, AGameThatSendsAMultimediaCommandLoadsRunsAndGetsAnEmptyReply)
{
    const RunResult result = Run({"mci"});
    EXPECT_EQ(result.exitCode, 9) << result.output;
    ExpectInOrder(result.output, {"create ctrl\n", "mci reply []\n", "###game_end###9\n"});
}

// The room of the profile steps, collides, moves, draws transformed and plain sprites and, later,
// a physics world: every engine marker that has a caller is in the report, and every code unit by
// its name, the game-end code's too.
TEST_F(ScenarioTest, AProfileDumpNamesEveryEngineMarkerAndEveryCodeUnit)
{
    const std::filesystem::path dump = Folder() / "profile.txt";
    const RunResult result = Run({"-profiledump", dump.string(), "0", "profile"});
    EXPECT_EQ(result.exitCode, 8) << result.output;
    std::ifstream file(dump);
    std::stringstream text;
    text << file.rdbuf();
    const std::string report = text.str();
    for (const char* marker : {"HandleCollision", "Collision_Instance", "Compute_BoundingBox", "PreciseCollision",
             "HandleStep", "HandleInstanceMovement", "PhysicsWorldUpdate", "UpdateActiveLists", "HandleAlarm",
             "HandleMouse", "HandleOther", "ParticleSystem_UpdateAll", "DrawRoom", "DrawTheRoom", "SpriteDraw",
             "SpriteDrawSimple", "RoomSpeedSync", "DoAStep", "Start_Frame", "End_Frame"})
        EXPECT_NE(report.find(std::string("\n[") + marker + "] "), std::string::npos) << marker << "\n" << report;
    EXPECT_NE(report.find("\nkrl_GameEnd_log "), std::string::npos) << report;
    EXPECT_NE(report.find("\nkrl_Object_prober_Step_0 "), std::string::npos) << report;
    EXPECT_EQ(report.find("<?>"), std::string::npos) << report;
}

}  // namespace
