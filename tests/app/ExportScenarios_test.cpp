// The real program exporting its project: the NROM cartridge through the File menu and the register
// popup's Ok, the file picked by the stand-in file dialog.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "MenuClickScenario.h"
#include "PlaybackScenario.h"
#include "commands/PngFile_test.h"
#ifdef VORNALT_EMULATOR
#include "NesEmulator.h"
#include "ScreenReference.h"
#endif

namespace {

constexpr size_t NROM_BYTES = 24592;

const auto ClickAt = PlaybackScenario::ClickAt;

uint8_t At(const std::string& bytes, size_t offset) { return static_cast<uint8_t>(bytes[offset]); }

// "File" spans x 1 to 30 of the top bar; its tenth entry, "Export Nrom", y 143 to 155. The popup
// (340 x 220 in the middle of the 640 x 360 room) has its Ok at x 195 to 297, y 266 to 282.
TEST(ExportScenarios, ExportNromWritesTheCartridgeWithNmiOn)
{
    PlaybackScenario scenario("export-nrom");
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << "no X server";
    const std::filesystem::path target = scenario.SaveArea().parent_path().parent_path() / "cart.nes";
    scenario.AnswerFileDialogs(target);
    scenario.StartLive();
    scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return !bytes.empty(); });
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();
    scenario.OnDisplay("xdotool " + ClickAt(16, 19) + " " + ClickAt(60, 149) + " sleep 0.5 " + ClickAt(246, 274));
    const std::string image = scenario.WaitForFile(
        target, [](const std::string& bytes) { return bytes.size() == NROM_BYTES; }, std::chrono::seconds(30));
    ASSERT_EQ(image.size(), NROM_BYTES) << scenario.Output();
    EXPECT_EQ(image.substr(0, 8), std::string("NES\x1A\x01\x01\x01\x00", 8));
    EXPECT_EQ(At(image, 463) & 0x80, 0x80) << "the cartridge keeps its sprites and scroll each frame";
    const uint8_t vectors[] = {144, 192, 16, 192, 144, 192};
    for (size_t i = 0; i < sizeof vectors; ++i)
        EXPECT_EQ(At(image, 16394 + i), vectors[i]) << i;
    EXPECT_EQ(image.substr(4768, 64), "Sprites area.   Each sprite is 4 bytes: Y, ID, At, X. 64 sprites");
}

// "Chrs" spans x 155 to 186 of the top bar; its fifth entry, "CHR Optimizer", y 78 to 90. Its popup
// (340 x 210) has its Ok at x 195 to 297, y 261 to 277; while it is open the menus take no click, so
// the saved file shows that Ok closed it. Then File, "Save Project As...", y 65 to 77.
TEST(ExportScenarios, TheChrOptimizerRunsAndTheProjectIsSavedWhole)
{
    PlaybackScenario scenario("chr-optimizer");
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << "no X server";
    const std::filesystem::path target = scenario.SaveArea().parent_path().parent_path() / "cleaned.qor";
    scenario.AnswerFileDialogs(target);
    scenario.StartLive();
    scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return !bytes.empty(); });
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();
    scenario.OnDisplay("xdotool " + ClickAt(170, 19) + " " + ClickAt(200, 84) + " sleep 0.5 " + ClickAt(246, 269)
        + " sleep 0.5 " + ClickAt(16, 19) + " " + ClickAt(60, 71));
    constexpr size_t PROJECT_BYTES = 21148;
    const std::string saved = scenario.WaitForFile(
        target, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; }, std::chrono::seconds(30));
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_EQ(scenario.Output().find("crashed"), std::string::npos) << scenario.Output();
}

using ExportMenuScenarios = MenuClickScenario;

// The export popup's Gen NMI switch (the second column's last, from x 339, y 212) and its Ok.
constexpr int GEN_NMI_X = 370, GEN_NMI_Y = 219, POPUP_OK_X = 246, POPUP_OK_Y = 274;
constexpr int SAVE_PROJECT = 3, EXPORT_NROM = 10;

#ifdef VORNALT_EMULATOR
// The cartridge's frame against the CPU reference of what its own bytes tell the PPU.
void ExpectTheFrameOfItsBytes(const std::string& image)
{
    const std::string core = emulator::CorePath();
    if (core.empty())
        return;
    const std::vector<uint8_t> bytes(image.begin(), image.end());
    const emulator::Frame frame = emulator::RunCartridge(core, bytes);
    ASSERT_EQ(frame.problem, "");
    const std::span<const uint8_t> all(bytes);
    const std::vector<int> expected = emulator::ScreenIndices({bytes[463], bytes[587], bytes[491], bytes[495],
        all.subspan(688, 32), all.subspan(736, 2048), all.subspan(16400, 8192), all.subspan(4832, 256)});
    EXPECT_EQ(emulator::FirstDifference(frame.indices, expected), "");
}
#else
void ExpectTheFrameOfItsBytes(const std::string&) { }
#endif

// Export Nrom with Gen NMI switched off in its popup, Ok; F12; Save Project. The cartridge starts with NMI
// off and shows what its bytes say; the canvas picture is written; the project saved afterwards has
// the register block it had before the export, its NMI bit included.
TEST_F(ExportMenuScenarios, TheCartridgeTakesThePopupsSettingsAndTheProjectKeepsItsOwn)
{
    const std::filesystem::path project = Beside("registers.qor");
    const std::filesystem::path cartridge = Beside("cart.nes");
    const std::filesystem::path picture = Beside("screen.png");
    ASSERT_TRUE(StartWith({project, cartridge, picture})) << scenario.Output() << scenario.LastPlace();
    const std::string before = SaveAs(project);
    ASSERT_EQ(before.size(), PROJECT_BYTES) << scenario.Output();
    std::filesystem::remove(project);

    Click(MenuEntry(FILE_MENU, EXPORT_NROM) + " sleep 0.5 " + PlaybackScenario::ClickAt(GEN_NMI_X, GEN_NMI_Y) + " "
        + PlaybackScenario::ClickAt(POPUP_OK_X, POPUP_OK_Y));
    const std::string image = scenario.WaitForFile(
        cartridge, [](const std::string& bytes) { return bytes.size() == NROM_BYTES; }, std::chrono::seconds(30));
    ASSERT_EQ(image.size(), NROM_BYTES) << scenario.Output();
    EXPECT_EQ(image.substr(0, 8), std::string("NES\x1A\x01\x01\x01\x00", 8));
    EXPECT_EQ(At(image, 463) & 0x80, 0) << "Gen NMI switched off in the popup";
    ExpectTheFrameOfItsBytes(image);

    ASSERT_TRUE(scenario.WaitForDialogs(2));
    Click("key F12");
    ASSERT_TRUE(scenario.WaitForDialogs(3));
    EXPECT_TRUE(PlaybackScenario::WaitUntil([&] { return ReadPng(picture.string()).width == 256; }))
        << scenario.Output();
    EXPECT_EQ(ReadPng(picture.string()).height, 240);

    Click(MenuEntry(FILE_MENU, SAVE_PROJECT));
    const std::string after = scenario.WaitForFile(
        project, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; }, std::chrono::seconds(30));
    ASSERT_EQ(after.size(), PROJECT_BYTES) << scenario.Output();
    const std::string registers = ProjectAsset(after, REGISTERS);
    ASSERT_FALSE(registers.empty());
    EXPECT_EQ(At(registers, 0) & 0x80, At(ProjectAsset(before, REGISTERS), 0) & 0x80) << "NMI as the project had it";
    EXPECT_EQ(registers, ProjectAsset(before, REGISTERS));
}

}  // namespace
