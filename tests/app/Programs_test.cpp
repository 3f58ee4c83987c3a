// The editor and the probe program run as a user or a script runs them: from their folder, on SDL's
// offscreen driver, with the save area in a temporary XDG_DATA_HOME.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MenuClickScenario.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The save area is named after the game data's project, which the editor and the probe share.
constexpr const char* PROJECT = "Vornalt";

class Programs : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path()
            / ("vornalt-programs-" + std::to_string(getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "data");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments,
        std::vector<std::string> environment = {}, const std::string& killWhenPrinted = "",
        const fs::path& startFolder = {})
    {
        environment.push_back("XDG_DATA_HOME=" + (m_folder / "data").string());
        environment.push_back("SDL_VIDEODRIVER=offscreen");
        environment.push_back("SDL_AUDIODRIVER=dummy");
        return RunProgram(program, arguments, m_folder / "output.txt", environment, killWhenPrinted, startFolder);
    }

    fs::path SaveArea() const { return m_folder / "data" / PROJECT; }

    // The files of the save area.
    std::vector<fs::path> SaveFiles() const
    {
        std::vector<fs::path> files;
        const fs::path area = SaveArea();
        if (fs::is_directory(area)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(area))
                files.push_back(entry.path());
        }
        return files;
    }

    fs::path m_folder;
};

// The positions of the lines, in the output, that say each text, each found after the one before
// (a step may also run earlier, called by another); -1 for one never said there.
std::vector<long> Positions(const std::string& output, const std::vector<std::string>& lines)
{
    std::vector<long> positions;
    size_t from = 0;
    for (const std::string& line : lines) {
        const size_t at = output.find(line + "\n", from);
        positions.push_back(at == std::string::npos ? -1 : static_cast<long>(at));
        if (at != std::string::npos)
            from = at + 1;
    }
    return positions;
}

// The program as shipped opens its tutorial project in the chain.
TEST_F(Programs, TheEditorStartsHeadlessRunsTheChainInOrderAndLeavesAnEmptyLog)
{
    const ProgramRun run = Run(VORNALT_PROGRAM, {"-headless", "-trace"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> steps = {"InitializeGame", "loginit", "QorVarsInit", "InitSaveVars", "SettingsLoad",
        "ScreenInit", "UICreate", "InputBoxInit", "TooltipsInit", "ToolbarInit", "ActionHistoryInit", "ModulesInit",
        "GetRegs", "LoadQorFile", "CrashHandler", "SaveState", "ModuleNamInit"};
    std::vector<std::string> lines;
    for (const std::string& step : steps)
        lines.push_back("script call = krl_Script_" + step);
    const std::vector<long> positions = Positions(run.output, lines);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GE(positions[i], 0) << steps[i] << " did not run";
        if (i > 0) {
            EXPECT_GT(positions[i], positions[i - 1]) << steps[i] << " ran before " << steps[i - 1];
        }
    }

    // The log, the new preferences and the unclean-exit marker.
    std::vector<std::string> names;
    for (const fs::path& file : SaveFiles()) {
        const std::string name = file.filename().string();
        if (name.rfind("log-", 0) == 0) {
            EXPECT_EQ(name.substr(name.size() - 4), ".txt") << name;
            EXPECT_EQ(fs::file_size(file), 0u);
            names.push_back("log");
        } else {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"crashhandler.bin", "images", "log", "preferences.dat"}));
    // A headless run ends after the start-up without the game's end, and in order: the clean marker.
    EXPECT_EQ(ReadAll(SaveArea() / "crashhandler.bin"), std::string(1, '\0'));
}

// Earlier builds kept the editor's saves in a folder named after the executable: the first start
// moves them to the project's folder, where they go on working.
TEST_F(Programs, TheEditorsEarlierSavesMoveToTheProjectsFolder)
{
    const fs::path earlier = m_folder / "data" / "vornalt";
    fs::create_directories(earlier);
    std::ofstream(earlier / "kept.txt") << "kept";
    const ProgramRun run = Run(VORNALT_PROGRAM, {"-headless"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadAll(SaveArea() / "kept.txt"), "kept");
    EXPECT_FALSE(fs::exists(earlier));
}

TEST_F(Programs, StartedFromAnotherFolderTheEditorFindsTheGameDataBesideIt)
{
    const ProgramRun run = Run(VORNALT_PROGRAM, {"-headless"}, {}, "", m_folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Unable to find game"), std::string::npos) << run.output;
}

TEST_F(Programs, WithoutADisplayTheEditorSaysSoAndEnds)
{
    const ProgramRun run = Run(VORNALT_PROGRAM, {}, {"SDL_VIDEODRIVER=x11", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("vornalt: no display to open the editor's window on"), std::string::npos) << run.output;
    EXPECT_TRUE(SaveFiles().empty());
}

TEST_F(Programs, TheProbeFindsTheEditorRoomAfterTheStartUp)
{
    const ProgramRun run = Run(VORNALT_PROBE, {"start"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("probe: room 1, the editor room is 1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("probe: module 1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("probe: public true\n"), std::string::npos) << run.output;
}

TEST_F(Programs, TheProbeLogsToTheFileWhenTheBuildIsNotPublic)
{
    const ProgramRun run = Run(VORNALT_PROBE, {"log-file"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<fs::path> logs;
    for (const fs::path& file : SaveFiles()) {
        if (file.filename().string().rfind("log-", 0) == 0)
            logs.push_back(file);
    }
    ASSERT_EQ(logs.size(), 1u);
    const std::string text = ReadAll(logs[0]);
    EXPECT_EQ(text.rfind("0: Qor log file ", 0), 0u) << text;
    // Logged in the first frame, which the controller's Step has counted.
    EXPECT_NE(text.find("\r\n1: from the probe\r\n"), std::string::npos) << text;
}

// A run killed after the start leaves the marker at 1 with its autosave; the next start asks whether
// to reopen the autosave, and its answer decides the project the editor shows.
TEST_F(Programs, AKilledRunLeavesTheMarkerAndTheNextStartOffersTheAutosave)
{
    const std::string question = "probe: asked Qor did not properly close last time. Load auto backup file?\n";
    struct Case {
        const char* scenario;
        bool keepAutosave;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"restore-yes", true,
            {question, "probe: project Autosaved - AUTO BACKUP\n", "probe: levels 1\n", "probe: historypos 0\n",
                "probe: qorunsaved true\n"}},
        {"restore-no", true, {question, "probe: project Untitled Project\n", "probe: levels 1\n"}},
        {"restore-yes", false, {"probe: project Untitled Project\n"}},
    };
    const fs::path area = SaveArea();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + (c.keepAutosave ? " with the autosave" : " without an autosave"));
        const ProgramRun killed = Run(VORNALT_PROBE, {"autosave-and-wait"}, {}, "probe: running");
        EXPECT_EQ(killed.exitCode, -1) << killed.output;
        EXPECT_EQ(ReadAll(area / "crashhandler.bin"), std::string(1, '\1'));
        if (!c.keepAutosave)
            fs::remove(area / "autosave.qor");

        const ProgramRun next = Run(VORNALT_PROBE, {c.scenario});
        ASSERT_EQ(next.exitCode, 0) << next.output;
        for (const std::string& line : c.lines)
            EXPECT_NE(next.output.find(line), std::string::npos) << line << next.output;
        EXPECT_EQ(next.output.find(question) != std::string::npos, c.keepAutosave) << next.output;
        // Its own clean exit.
        EXPECT_EQ(ReadAll(area / "crashhandler.bin"), std::string(1, '\0'));
    }
}

// The marker and the autosave lie in one place whatever folder the program was started from, so a
// crash of a run started elsewhere is still offered at the next start.
TEST_F(Programs, ARunKilledAfterAStartFromAnotherFolderIsOfferedAtTheNextStart)
{
    const fs::path area = SaveArea();
    const ProgramRun killed = Run(VORNALT_PROBE, {"autosave-and-wait"}, {}, "probe: running", m_folder);
    EXPECT_EQ(killed.exitCode, -1) << killed.output;
    EXPECT_EQ(ReadAll(area / "crashhandler.bin"), std::string(1, '\1'));
    EXPECT_TRUE(fs::exists(area / "autosave.qor"));
    const ProgramRun next = Run(VORNALT_PROBE, {"restore-yes"});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("probe: project Autosaved - AUTO BACKUP\n"), std::string::npos) << next.output;
}

TEST_F(Programs, TheDebugModuleRunsInABuildThatIsNotPublic)
{
    const ProgramRun run = Run(VORNALT_PROBE, {"debug-module"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("probe: module 13\nprobe: public false\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Unhandled exception"), std::string::npos) << run.output;
}

// On the Palette tab with the library panel open: Add New, Duplicate, Move Up (the copy first and
// selected), Size Down (three sub-palettes), the active colour in sub-palette 1, Assign slot. The
// new asset's colours are all $00: the palettes' bytes 4-15 hold them, and as it went into a
// background slot its first colour is the background, in every sub-palette's first entry. The
// library stays out of the project file.
TEST_F(Programs, AnAssetAssignedFromThePaletteLibraryReachesTheSavedPalettes)
{
    const ProgramRun run = Run(VORNALT_PROBE, {"library-panel"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("probe: assets 2\nprobe: selected 0\n"), std::string::npos) << run.output;
    // The palettes in the PPU image at their PPU address.
    constexpr size_t PALETTES = 0x3F00;
    const std::string saved = ReadAll(SaveArea() / "library-after.qor");
    // A new project's size: no library asset was added to the file.
    EXPECT_EQ(saved.size(), MenuClickScenario::PROJECT_BYTES);
    const std::string before
        = MenuClickScenario::ProjectAsset(ReadAll(SaveArea() / "library-before.qor"), MenuClickScenario::PPU_IMAGE);
    const std::string after = MenuClickScenario::ProjectAsset(saved, MenuClickScenario::PPU_IMAGE);
    ASSERT_GT(before.size(), PALETTES + 32);
    ASSERT_EQ(after.size(), before.size());
    std::string expected = before.substr(PALETTES, 32);
    for (size_t entry = 4; entry < 16; ++entry)
        expected[entry] = '\0';
    for (size_t entry = 0; entry < 32; entry += 4)
        expected[entry] = '\0';
    EXPECT_EQ(after.substr(PALETTES, 32), expected);
    EXPECT_EQ(after.substr(0, PALETTES), before.substr(0, PALETTES));
}

// The hex module's edit through the window's input in a build that is not public: 1F typed into
// palette byte 3 reaches the file Ctrl+S saves; a later edit, unsaved, makes Game End ask first.
TEST_F(Programs, AHexEditIsSavedByCtrlSAndALaterOneMakesGameEndAsk)
{
    const ProgramRun run = Run(VORNALT_PROBE, {"hex-edit"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("probe: after the save qorunsaved false\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("probe: bytes 3 4 31 32\nprobe: qorunsaved true\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("probe: asked Unsaved changes! Save to a file?\n"), std::string::npos) << run.output;

    // The palette memory lies at $3F00 in the PPU image.
    constexpr size_t PALETTE = 0x3F00;
    const std::string image
        = MenuClickScenario::ProjectAsset(ReadAll(SaveArea() / "hex-edit.qor"), MenuClickScenario::PPU_IMAGE);
    ASSERT_GT(image.size(), PALETTE + 4) << "no PPU image in the saved project";
    EXPECT_EQ(static_cast<uint8_t>(image[PALETTE + 3]), 0x1F);
    EXPECT_NE(static_cast<uint8_t>(image[PALETTE + 4]), 0x20) << "the edit after the save stays out of the file";
}

// The metatile module clicked through its tab and buttons: 17 distinct blocks (16 of the top rows'
// tiles, one blank) generated, the first cleared, generated again; the metatiles stay outside the
// project, so the file saved after is the file saved before, byte for byte.
TEST_F(Programs, GeneratedAndClearedMetatilesLeaveTheSavedProjectAsItWas)
{
    const ProgramRun run = Run(VORNALT_PROBE, {"metatiles"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<long> positions = Positions(run.output,
        {"probe: entered 0 metatiles, module 5", "probe: generated 17 metatiles, module 5",
            "probe: cleared 16 metatiles, module 5", "probe: generated 17 metatiles, module 5",
            "probe: qorunsaved false"});
    for (const long position : positions)
        EXPECT_GE(position, 0) << run.output;
    const std::string before = ReadAll(SaveArea() / "metatiles-before.qor");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(ReadAll(SaveArea() / "metatiles.qor"), before);
}

TEST_F(Programs, TheProbeRefusesAScenarioItDoesNotKnow)
{
    const ProgramRun run = Run(VORNALT_PROBE, {"nonsense"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("usage: vornalt_probe SCENARIO"), std::string::npos) << run.output;
}

}  // namespace
