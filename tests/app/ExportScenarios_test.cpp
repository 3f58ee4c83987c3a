// The real program exporting its project: the NROM cartridge through the File menu and the register
// popup's Ok, the file picked by the stand-in file dialog.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "MenuClickScenario.h"
#include "PlaybackScenario.h"
#include "chr/kernels/CleanUp.h"
#include "chr/kernels/WorkingPageFixtures.h"
#include "commands/PngFile_test.h"
#include "formats/kernels/NromModel.h"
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
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << scenario.LastPlace();
    const std::filesystem::path target = scenario.SaveArea().parent_path().parent_path() / "cart.nes";
    scenario.AnswerFileDialogs(target);
    scenario.StartLive();
    scenario.WaitForStart();
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();
    scenario.OnDisplay("xdotool " + ClickAt(16, 19) + " " + ClickAt(60, 149) + " sleep 0.5 " + ClickAt(246, 274));
    const std::string image
        = scenario.WaitForFile(target, [](const std::string& bytes) { return bytes.size() == NROM_BYTES; });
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
    ASSERT_TRUE(scenario.StartXServer(1600, 900)) << scenario.LastPlace();
    const std::filesystem::path target = scenario.SaveArea().parent_path().parent_path() / "cleaned.qor";
    scenario.AnswerFileDialogs(target);
    scenario.StartLive();
    scenario.WaitForStart();
    ASSERT_TRUE(scenario.WaitForWindowAtItsStart()) << scenario.LastPlace();
    scenario.OnDisplay("xdotool " + ClickAt(170, 19) + " " + ClickAt(200, 84) + " sleep 0.5 " + ClickAt(246, 269)
        + " sleep 0.5 " + ClickAt(16, 19) + " " + ClickAt(60, 71));
    constexpr size_t PROJECT_BYTES = 21148;
    const std::string saved
        = scenario.WaitForFile(target, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; });
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_EQ(scenario.Output().find("crashed"), std::string::npos) << scenario.Output();
}

using ExportMenuScenarios = MenuClickScenario;

// The export popup's Gen NMI switch (the second column's last, from x 339, y 212) and its Ok.
constexpr int GEN_NMI_X = 370, GEN_NMI_Y = 219, POPUP_OK_X = 246, POPUP_OK_Y = 274;
constexpr int SAVE_PROJECT = 3, EXPORT_NROM = 10;

#ifdef VORNALT_EMULATOR
// The frame a cartridge shows in the emulator; none without the core.
std::optional<emulator::Frame> FrameOf(std::span<const uint8_t> image)
{
    const std::string core = emulator::CorePath();
    if (core.empty())
        return std::nullopt;
    return emulator::RunCartridge(core, image);
}

// The cartridge's frame against the CPU reference of what its own bytes tell the PPU.
void ExpectTheFrameOfItsBytes(const std::string& image)
{
    const std::vector<uint8_t> bytes(image.begin(), image.end());
    const std::optional<emulator::Frame> frame = FrameOf(bytes);
    if (!frame)
        return;
    ASSERT_EQ(frame->problem, "");
    const std::span<const uint8_t> all(bytes);
    const std::vector<int> expected = emulator::ScreenIndices({bytes[463], bytes[587], bytes[491], bytes[495],
        all.subspan(688, 32), all.subspan(736, 2048), all.subspan(16400, 8192), all.subspan(4832, 256)});
    EXPECT_EQ(emulator::FirstDifference(frame->indices, expected), "");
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
    const std::string image
        = scenario.WaitForFile(cartridge, [](const std::string& bytes) { return bytes.size() == NROM_BYTES; });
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
    const std::string after
        = scenario.WaitForFile(project, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; });
    ASSERT_EQ(after.size(), PROJECT_BYTES) << scenario.Output();
    const std::string registers = ProjectAsset(after, REGISTERS);
    ASSERT_FALSE(registers.empty());
    EXPECT_EQ(At(registers, 0) & 0x80, At(ProjectAsset(before, REGISTERS), 0) & 0x80) << "NMI as the project had it";
    EXPECT_EQ(registers, ProjectAsset(before, REGISTERS));
}

// ---- The CHR Optimizer on a seeded project ----

using Bytes = std::vector<uint8_t>;

constexpr uint32_t OAM_ASSET = 3;
constexpr size_t CHR_BYTES = 8192, NAMETABLES_AT = 0x2000, NAMETABLES_BYTES = 4096, PALETTE_AT = 0x3F00;
constexpr size_t SPRITE_SIZE_SETTING = 11;
constexpr uint8_t GREYS[4] = {0, 50, 100, 180};

// Bytes [offset, offset + count) of a file's text.
Bytes Part(const std::string& file, size_t offset, size_t count)
{
    return Bytes(
        file.begin() + static_cast<std::ptrdiff_t>(offset), file.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

void Put(std::string& file, size_t offset, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// CHR pages 0 and 1 with 24 motifs repeated over their first 150 tiles, the rest blank; nametables
// of tiles below 100; 8x16 sprites of pairs below 150, some hidden.
struct SeededProject {
    Bytes chr = Bytes(CHR_BYTES, 0), nametables = Bytes(NAMETABLES_BYTES), oam = Bytes(256);
    SeededProject()
    {
        std::mt19937 random(75);
        for (int tile = 0; tile < 512; ++tile) {
            if (tile % 256 >= 150)
                continue;
            const unsigned motif = random() % 24;
            for (int row = 0; row < 16; ++row)
                chr[static_cast<size_t>(tile * 16 + row)] = static_cast<uint8_t>(motif * 37 + row * (motif % 7 + 1));
        }
        for (size_t at = 0; at < nametables.size(); ++at)
            nametables[at] = static_cast<uint8_t>(at % 1024 < 960 ? random() % 100 : random());
        for (size_t s = 0; s < 64; ++s) {
            oam[4 * s] = static_cast<uint8_t>(s % 4 == 3 ? 0xF8 : random() % 220);
            oam[4 * s + 1] = static_cast<uint8_t>(random() % 150);
            oam[4 * s + 2] = static_cast<uint8_t>(random() & 0xE3);
            oam[4 * s + 3] = static_cast<uint8_t>(random() % 248);
        }
    }
};

// A page of raw CHR as the clean-up's working copy, each pixel value in its own grey, and back.
Bytes WorkingCopy(const Bytes& chr, int page)
{
    Bytes copy = qor::fixtures::BlankWorkingPage();
    for (int tile = 0; tile < 256; ++tile)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const size_t row = static_cast<size_t>(page * 4096 + tile * 16 + y);
                const int value = ((chr[row] >> (7 - x)) & 1) + 2 * ((chr[row + 8] >> (7 - x)) & 1);
                qor::fixtures::SetWorkingPixel(copy, tile, x, y, GREYS[value]);
            }
    return copy;
}

void StoreWorkingCopy(const Bytes& copy, int page, Bytes& chr)
{
    for (int tile = 0; tile < 256; ++tile)
        for (int y = 0; y < 8; ++y) {
            const size_t row = static_cast<size_t>(page * 4096 + tile * 16 + y);
            chr[row] = chr[row + 8] = 0;
            for (int x = 0; x < 8; ++x) {
                const uint8_t grey = copy[static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + y * 512 + x * 4)];
                const int value = static_cast<int>(std::find(std::begin(GREYS), std::end(GREYS), grey) - GREYS);
                chr[row] |= static_cast<uint8_t>((value & 1) << (7 - x));
                chr[row + 8] |= static_cast<uint8_t>(((value >> 1) & 1) << (7 - x));
            }
        }
}

// What the popup's Ok does with the options it opens with in the nametable module with 8x16
// sprites: both pages, background and sprites, the whole project, tiles in pairs; the unused tiles
// blanked, then the used ones packed to the front.
SeededProject CleanedByTheKernels(SeededProject project)
{
    Bytes page0 = WorkingCopy(project.chr, 0), page1 = WorkingCopy(project.chr, 1);
    const qor::chr::CleanDocument document{page0, page1, project.nametables, project.oam};
    qor::chr::CleanSettings settings;
    settings.pages = 2;
    settings.background = settings.sprites = settings.pairs = true;
    settings.spritePage = 1;
    qor::chr::ClearUnusedTiles(document, settings);
    qor::chr::SortUsedTiles(document, settings);
    StoreWorkingCopy(page0, 0, project.chr);
    StoreWorkingCopy(page1, 1, project.chr);
    return project;
}

#ifdef VORNALT_EMULATOR
// The cartridge of a project's CHR pages, nametables 0 and 1 and sprites, in 8x16 mode.
Bytes CartridgeOf(const SeededProject& project, const Bytes& palette)
{
    std::ifstream file(VORNALT_SAMPLEROM, std::ios::binary);
    const Bytes templateImage{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::span<const uint8_t> chr(project.chr);
    return qor::formats::BuildNrom(templateImage,
        {0xA8, 0x1E, 0, 0, palette[0], palette, std::span(project.nametables).first(2048), chr.first(4096),
            chr.subspan(4096), project.oam});
}
#endif

// A project saved by the program, given the seeded pages, nametables, sprites and 8x16 mode and
// opened again; Chrs, "CHR Optimizer", its Ok; saved as another file. The saved pages, nametables
// and sprites are the clean-up kernels' result, and a cartridge of them shows what one of the seeded
// bytes shows.
TEST_F(ExportMenuScenarios, TheChrOptimizerSavesTheKernelsResultAndKeepsThePicture)
{
    const std::filesystem::path seeded = Beside("seeded.qor");
    const std::filesystem::path cleaned = Beside("cleaned.qor");
    ASSERT_TRUE(StartWith({seeded, seeded, cleaned})) << scenario.Output() << scenario.LastPlace();
    std::string project = SaveAs(seeded);
    ASSERT_EQ(project.size(), PROJECT_BYTES) << scenario.Output();
    const SeededProject before;
    const Place ppu = ProjectAssetPlace(project, PPU_IMAGE);
    const Place sprites = ProjectAssetPlace(project, OAM_ASSET);
    const Place registers = ProjectAssetPlace(project, REGISTERS);
    ASSERT_GE(ppu.size, 0x4000u);
    ASSERT_EQ(sprites.size, 256u);
    Put(project, ppu.offset, before.chr);
    Put(project, ppu.offset + NAMETABLES_AT, before.nametables);
    Put(project, sprites.offset, before.oam);
    // The block keeps the control byte first and the sprite size flag as a setting of its own.
    ASSERT_GT(registers.size, SPRITE_SIZE_SETTING);
    project[registers.offset] = static_cast<char>(project[registers.offset] | 0x20);
    project[registers.offset + SPRITE_SIZE_SETTING] = 1;
    std::ofstream(seeded, std::ios::binary | std::ios::trunc) << project;

    Click(MenuEntry(FILE_MENU, 2));
    ASSERT_TRUE(scenario.WaitForDialogs(2));
    Click(PlaybackScenario::ClickAt(170, 19) + " " + PlaybackScenario::ClickAt(200, 84) + " sleep 0.5 "
        + PlaybackScenario::ClickAt(246, 269) + " sleep 0.5 " + MenuEntry(FILE_MENU, SAVE_AS));
    const std::string saved
        = scenario.WaitForFile(cleaned, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; });
    ASSERT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();

    const SeededProject expected = CleanedByTheKernels(before);
    EXPECT_NE(expected.chr, before.chr) << "the seeded pages have tiles to clean";
    const size_t ppuAt = ProjectAssetPlace(saved, PPU_IMAGE).offset;
    EXPECT_EQ(Part(saved, ppuAt, CHR_BYTES), expected.chr);
    EXPECT_EQ(Part(saved, ppuAt + NAMETABLES_AT, NAMETABLES_BYTES), expected.nametables);
    EXPECT_EQ(Part(saved, ProjectAssetPlace(saved, OAM_ASSET).offset, 256), expected.oam);

#ifdef VORNALT_EMULATOR
    const Bytes palette = Part(saved, ppuAt + PALETTE_AT, 32);
    SeededProject after;
    after.chr = Part(saved, ppuAt, CHR_BYTES);
    after.nametables = Part(saved, ppuAt + NAMETABLES_AT, NAMETABLES_BYTES);
    after.oam = Part(saved, ProjectAssetPlace(saved, OAM_ASSET).offset, 256);
    const std::optional<emulator::Frame> shownBefore = FrameOf(CartridgeOf(before, palette));
    const std::optional<emulator::Frame> shownAfter = FrameOf(CartridgeOf(after, palette));
    if (shownBefore && shownAfter) {
        EXPECT_EQ(emulator::FirstDifference(shownAfter->indices, shownBefore->indices), "");
    }
#endif
}

}  // namespace
