// The editor and the probe program run as a user or a script runs them: from their folder, on SDL's
// offscreen driver, with the save area in a temporary XDG_DATA_HOME.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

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
        std::vector<std::string> environment = {})
    {
        environment.push_back("XDG_DATA_HOME=" + (m_folder / "data").string());
        environment.push_back("SDL_VIDEODRIVER=offscreen");
        environment.push_back("SDL_AUDIODRIVER=dummy");
        return RunProgram(program, arguments, m_folder / "output.txt", environment);
    }

    // The files of the program's save area.
    std::vector<fs::path> SaveFiles(const std::string& program) const
    {
        std::vector<fs::path> files;
        const fs::path area = m_folder / "data" / program;
        if (fs::is_directory(area)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(area))
                files.push_back(entry.path());
        }
        return files;
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path m_folder;
};

// The positions of the lines, in the output, that say each text; -1 for one never said.
std::vector<long> Positions(const std::string& output, const std::vector<std::string>& lines)
{
    std::vector<long> positions;
    for (const std::string& line : lines) {
        const size_t at = output.find(line + "\n");
        positions.push_back(at == std::string::npos ? -1 : static_cast<long>(at));
    }
    return positions;
}

TEST_F(Programs, TheEditorStartsHeadlessRunsTheChainInOrderAndLeavesAnEmptyLog)
{
    const ProgramRun run = Run(VORNALT_PROGRAM, {"-headless", "-trace"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> steps = {"InitializeGame", "loginit", "QorVarsInit", "InitSaveVars", "SettingsLoad",
        "ScreenInit", "UICreate", "InputBoxInit", "TooltipsInit", "ToolbarInit", "ActionHistoryInit", "ModulesInit",
        "GetRegs", "NewQOR", "CrashHandler", "SaveState", "ModuleNamInit"};
    std::vector<std::string> lines;
    for (const std::string& step : steps)
        lines.push_back("script call = krl_Script_" + step);
    const std::vector<long> positions = Positions(run.output, lines);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GE(positions[i], 0) << steps[i] << " did not run";
        if (i > 0)
            EXPECT_GT(positions[i], positions[i - 1]) << steps[i] << " ran before " << steps[i - 1];
    }

    const std::vector<fs::path> files = SaveFiles("vornalt");
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_EQ(name.rfind("log-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".txt") << name;
    EXPECT_EQ(fs::file_size(files[0]), 0u);
}

TEST_F(Programs, WithoutADisplayTheEditorSaysSoAndEnds)
{
    const ProgramRun run = Run(VORNALT_PROGRAM, {}, {"SDL_VIDEODRIVER=x11", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("vornalt: no display to open the editor's window on"), std::string::npos) << run.output;
    EXPECT_TRUE(SaveFiles("vornalt").empty());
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
    const std::vector<fs::path> files = SaveFiles("vornalt_probe");
    ASSERT_EQ(files.size(), 1u);
    const std::string text = Read(files[0]);
    EXPECT_EQ(text.rfind("0: Qor log file ", 0), 0u) << text;
    // Logged in the first frame, which the controller's Step has counted.
    EXPECT_NE(text.find("\r\n1: from the probe\r\n"), std::string::npos) << text;
}

TEST_F(Programs, TheProbeRefusesAScenarioItDoesNotKnow)
{
    const ProgramRun run = Run(VORNALT_PROBE, {"nonsense"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("usage: vornalt_probe SCENARIO"), std::string::npos) << run.output;
}

}  // namespace
