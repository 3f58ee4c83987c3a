// The file commands' frame, wired to the dialogs and the readers and writers: start folders,
// dialog texts, remembered folders, flags, and the reports of what could not be done.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppLayer/Folders.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "formats/FormatFiles.h"
#include "harness/AppHarness.h"
#include "libraries/LibraryHarness_test.h"
#include "base/Controller.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"

namespace {

class FileCommands : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        home = root + "/home";
        std::filesystem::create_directories(home);
        const char* saved = std::getenv("HOME");
        savedHome = saved ? saved : "";
        setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("HOME", savedHome.c_str(), 1);
        AppHarness::TearDown();
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::string path = root + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    void Answer(const std::string& path) { dialogs.QueueAnswer({.confirmed = true, .text = path}); }

    std::string home;
    std::string savedHome;
};

// Flags down and every folder forgotten, as on a first start.
void FreshStart()
{
    g.set_save(false);
    g.set_qorunsaved(false);
    g.set_settingssave(false);
    g.set_lastnamfolder(-1);
    g.set_lastoamfolder(-1);
    g.set_lastdatfolder(-1);
    g.set_lastchrfolder(-1);
    g.set_lastpalfolder(-1);
    g.set_lastppufolder(-1);
    g.set_lastreffolder(-1);
    g.set_defaultnolastfolder("C:\\");
    g.set_warning_txt("");
}

// A text as the settings file keeps its entries: hexadecimal bytes.
std::string Hex(const std::string& text)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char character : text) {
        hex += DIGITS[character >> 4];
        hex += DIGITS[character & 15];
    }
    return hex;
}

bool ImportFlags() { return g.save() && g.qorunsaved() && g.settingssave(); }

// Opens the drop-down of the menu-bar title `text`, as a click on the title does.
void OpenMenu(const std::string& text)
{
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value title = krl::instance_find(qor::object::obj_button, n);
        if (title.Member("text").Text() == text) {
            krl::With(title, [] { krl::CallScript(BtScrCreateDropDown); });
            return;
        }
    }
    ADD_FAILURE() << "no menu title " << text;
}

bool MenuOpen() { return g.contextlayer() != 0; }
bool AnyFlag() { return g.save() || g.qorunsaved() || g.settingssave(); }
// A chosen file's folder asks for the preferences to be written; the document is untouched.
bool OnlyTheFolderKept() { return !g.save() && !g.qorunsaved() && g.settingssave(); }

TEST_F(FileCommands, AnImportStartsAtHomeRemembersTheFolderAndRaisesTheFlags)
{
    const std::string path = Write("level.nam", std::vector<uint8_t>(1024, 7));
    Answer(path);
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            FreshStart();
            g.set_active_nam(1);
            krl::CallScript(BtScrImportNam);
            EXPECT_EQ(g.lastnamfolder().Text(), root + "/");
            EXPECT_TRUE(ImportFlags());
            const std::vector<uint8_t> bytes = BufferBytes(g.buffer_nam_nes());
            EXPECT_EQ(bytes[1024], 7);
            EXPECT_EQ(bytes[2047], 7);
        }
        return frame < 2;
    }));
    // Written at the end of the step.
    EXPECT_NE(SaveFile("preferences.dat").find(Hex(root + "/")), std::string::npos);
    ASSERT_EQ(dialogs.FilesShown().size(), 1u);
    const auto& shown = dialogs.FilesShown()[0];
    EXPECT_FALSE(shown.save);
    EXPECT_EQ(shown.folder, home + "/");
    EXPECT_EQ(shown.title, "Open a nametable file");
    EXPECT_EQ(shown.defaultName, "");
}

// An export raises no flag: its folder waits for whatever saves the settings next.
// The folder is in the preferences file at the end of the export's step, so a run that ends before
// any other preferences write still keeps it.
TEST_F(FileCommands, AnExportsFolderReachesTheSettingsAtTheEndOfItsStep)
{
    const std::string folder = root + "/exports/";
    std::filesystem::create_directories(folder);
    Answer(folder + "tiles.chr");
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            FreshStart();
            krl::CallScript(BtScrExportChrBg);
            EXPECT_EQ(g.lastchrfolder().Text(), folder);
            EXPECT_EQ(SaveFile("preferences.dat").find(Hex(folder)), std::string::npos);
            EXPECT_TRUE(OnlyTheFolderKept());
            return true;
        }
        EXPECT_NE(SaveFile("preferences.dat").find(Hex(folder)), std::string::npos);
        return false;
    }));
}

TEST_F(FileCommands, ACancelChangesNoFolderAndRaisesNoFlag)
{
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        OpenMenu("Oam");
        ASSERT_TRUE(MenuOpen());
        krl::CallScript(BtScrImportOAMDump);
        EXPECT_FALSE(MenuOpen());
        g.set_deltatimeforcezero(false);
        OpenMenu("Chrs");
        krl::CallScript(BtScrExportChrBg);
        EXPECT_FALSE(MenuOpen());
        // The time the dialog held the frame does not reach the timers.
        EXPECT_TRUE(g.deltatimeforcezero());
        EXPECT_TRUE(g.lastoamfolder() == -1);
        EXPECT_TRUE(g.lastchrfolder() == -1);
        EXPECT_FALSE(AnyFlag());
        // The source exports leave their menu open, as their rows say.
        OpenMenu("Nams");
        krl::CallScript(BtScrNamCa65Export);
        EXPECT_TRUE(MenuOpen());
    }));
    EXPECT_EQ(dialogs.FilesShown().size(), 3u);
}

// A dump keeps the mirroring mode; every mirroring switch shows it (states from 1, modes from 0), and
// no other button changes.
TEST_F(FileCommands, APpuDumpImportSetsEveryMirroringSwitch)
{
    Answer(Write("dump.bin", std::vector<uint8_t>(16384, 1)));
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        constexpr int REGULAR = 8;
        std::vector<qor::ui::Button> buttons;
        for (int made = 0; made < 3; ++made) {
            const krl::Value button = krl::CallScript(
                CreateButton, 10, 10 + 20 * made, 0, "M", krl::asset_get_index("BtScrDefault"), REGULAR, -1, 1);
            buttons.emplace_back(button[1]);
            buttons.back().set_counter(1);
        }
        buttons[0].set_myscript(krl::asset_get_index("BtScrNamMirror"));
        buttons[1].set_myscript(krl::asset_get_index("BtScrNamMirror"));
        g.set_mirroring(1);
        krl::CallScript(BtScrImportPPUDump);
        EXPECT_EQ(g.mirroring(), 1);
        EXPECT_EQ(buttons[0].counter(), 2);
        EXPECT_EQ(buttons[1].counter(), 2);
        EXPECT_EQ(buttons[2].counter(), 1);
        EXPECT_TRUE(ImportFlags());
    }));
}

// The dialogs of the commands outside the table go through the same frame: start folder, default
// folder at home, the chosen path answered, the held frame's time dropped.
TEST_F(FileCommands, TheConversionsDialogsRunInTheFrame)
{
    const std::string input = Write("level.nam", std::vector<uint8_t>(1024, 3));
    Answer(input);
    const std::string blocks = root + "/level1 stage (4x4).stg";
    Answer(blocks);
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        g.set_projname("level1");
        g.set_deltatimeforcezero(false);
        krl::CallScript(BtScrConvertRodavMap4x4);
        EXPECT_TRUE(g.deltatimeforcezero());
        EXPECT_EQ(g.lastnamfolder().Text(), root + "/");
        EXPECT_TRUE(OnlyTheFolderKept());
        // Nothing queued: cancelled.
        krl::CallScript(BtScrConvertRodavMap);
    }));
    EXPECT_EQ(std::filesystem::file_size(blocks), 1028u);
    const auto& shown = dialogs.FilesShown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(shown[0].save);
    EXPECT_EQ(shown[0].folder, home + "/");
    EXPECT_EQ(shown[0].title, "Open a nametable or map (RODAV) file");
    ASSERT_EQ(shown[0].filters.size(), 1u);
    EXPECT_EQ(shown[0].filters[0].patterns, (std::vector<std::string>{"*.nam", "*.map"}));
    EXPECT_EQ(shown[0].defaultName, "");
    EXPECT_TRUE(shown[1].save);
    EXPECT_EQ(shown[1].folder, root + "/");
    EXPECT_EQ(shown[1].title, "Save a stage file as 4x4 blocks");
    EXPECT_EQ(shown[1].defaultName, "level1 stage (4x4).stg");
    EXPECT_EQ(shown[2].folder, root + "/");
}

// A page written as a sheet through the frame's save dialog and read back through its open dialog,
// which starts where the sheet went.
TEST_F(FileCommands, ASheetExportedAndImportedThroughTheFramesDialogs)
{
    const std::string sheet = root + "/page.bmp";
    Answer(sheet);
    Answer(sheet);
    std::vector<uint8_t> page;
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            FreshStart();
            g.set_active_chr(1);
            const std::span<uint8_t> pixels = qor::formats::BufferRun(g.buffer_chr1_rgba(), 0, 128 * 128 * 4);
            const int greys[4] = {g.rawattr0(), g.rawattr1(), g.rawattr2(), g.rawattr3()};
            // Every grey level, in a pattern that differs from row to row.
            for (size_t at = 0; at < pixels.size(); ++at)
                pixels[at] = static_cast<uint8_t>(at % 4 == 3 ? 255 : greys[(at / 4 * 7 / 5) % 4]);
            page.assign(pixels.begin(), pixels.end());
            krl::CallScript(BtScrNesmakerExportCHR);
            return true;
        }
        // The exporter wrote the sheet in its Step.
        const std::span<uint8_t> pixels = qor::formats::BufferRun(g.buffer_chr1_rgba(), 0, 128 * 128 * 4);
        std::fill(pixels.begin(), pixels.end(), 0);
        krl::CallScript(BtScrNesmakerImportBMP);
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.end()), page);
        EXPECT_TRUE(ImportFlags());
        return false;
    }));
    const auto& shown = dialogs.FilesShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].save);
    EXPECT_EQ(shown[0].folder, home + "/");
    EXPECT_EQ(shown[0].title, "Save chr 1 as a nesmaker bmp file");
    EXPECT_FALSE(shown[1].save);
    EXPECT_EQ(shown[1].folder, root + "/");
    EXPECT_EQ(shown[1].title, "Open a nesmaker bmp file");
}

TEST_F(FileCommands, TheDialogsShowTheRowsTexts)
{
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        g.set_projname("level1");
        g.set_active_nam(2);
        g.set_oamdumpextensions("oamdmpbin");
        g.set_indexpalextensions("datpalbin");
        g.set_lastnamfolder(root + "/");
        for (const char* command : {"BtScrExportNam", "BtScrExportNamRLE", "BtScrSprCc65Export", "BtScrExportDatAll",
                 "BtScrExportChrBg", "BtScrExportTbl", "BtScrImportOAMDump", "BtScrExportOAMDump"})
            krl::script_execute(krl::asset_get_index(command));
    }));
    const auto& shown = dialogs.FilesShown();
    ASSERT_EQ(shown.size(), 8u);
    const struct {
        const char* name;
        const char* title;
    } expected[] = {
        {"level1 nametable 2.nam", "Save the nametable 2"},
        {"level1 nametable 2.rle", "Save the nametable 2"},
        {"level1 oam.h", "Save the oam as a C header file"},
        {"level1 both palettes.dat", "Save a 32 colors active palette file"},
        {"level1 bg tiles.chr", "Save the background chr"},
        {"level1 text mapping.tbl", "Save a tbl mapping file"},
        {"", "Open a raw sprites data (oam or dmp or bin) file"},
        {"level1 raw sprite data.oam", "Save the OAM"},
    };
    for (size_t index = 0; index < shown.size(); ++index) {
        SCOPED_TRACE(expected[index].title);
        EXPECT_EQ(shown[index].defaultName, expected[index].name);
        EXPECT_EQ(shown[index].title, expected[index].title);
    }
    EXPECT_EQ(shown[0].folder, root + "/");
    ASSERT_EQ(shown[6].filters.size(), 1u);
    EXPECT_EQ(shown[6].filters[0].description, "raw spr data (.oam or .dmp or .bin)");
    EXPECT_EQ(shown[6].filters[0].patterns, (std::vector<std::string>{"*.oam", "*.dmp", "*.bin"}));
    ASSERT_EQ(shown[7].filters.size(), 4u);
    EXPECT_EQ(shown[7].filters[0].description, "Select one...");
    EXPECT_EQ(shown[7].filters[3].description, "bin raw sprite data");
}

TEST_F(FileCommands, AnOamImportShowsTheSpritesAndAPictureCheckRaisesNoFlag)
{
    const std::string oam = Write("sprites.oam", std::vector<uint8_t>(256, 3));
    Answer(oam);
    const std::string picture = Write("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    Answer(picture);
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        g.set_drawsprites(false);
        krl::CallScript(BtScrImportOAMDump);
        EXPECT_TRUE(g.drawsprites());
        EXPECT_TRUE(ImportFlags());
        FreshStart();
        krl::CallScript(BtScrImportConvertImage);
        EXPECT_TRUE(OnlyTheFolderKept());
        EXPECT_EQ(g.lastreffolder().Text(), root + "/");
        EXPECT_NE(std::string(g.warning_txt()).find("broken.png"), std::string::npos);
    }));
}

TEST_F(FileCommands, WhatCannotBeDoneIsReported)
{
    // A file gone before it is read; a folder that cannot be made (a file holds its name); an OAM
    // with no visible sprite.
    Answer(root + "/gone.nam");
    Write("not a folder", {1});
    Answer(root + "/not a folder/tiles.chr");
    const std::string header = root + "/empty oam.h";
    Answer(header);
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        krl::CallScript(BtScrImportNam);
        EXPECT_NE(std::string(g.warning_txt()).find("Could not open"), std::string::npos);
        EXPECT_TRUE(ImportFlags());
        FreshStart();
        krl::CallScript(BtScrExportChrBg);
        EXPECT_NE(std::string(g.warning_txt()).find("Could not write"), std::string::npos);
        EXPECT_EQ(g.lastchrfolder().Text(), root + "/not a folder/");
        FreshStart();
        const std::span<uint8_t> oam = qor::formats::BufferRun(g.buffer_oam_nes(), 0, 256);
        std::fill(oam.begin(), oam.end(), 0xF0);
        krl::CallScript(BtScrSprCc65Export);
        EXPECT_EQ(
            std::string(g.warning_txt()), "No visible sprite (Y below 240): a C array of size 0 does not compile");
        EXPECT_EQ(g.lastoamfolder().Text(), root + "/");
        EXPECT_TRUE(OnlyTheFolderKept());
    }));
    EXPECT_FALSE(std::filesystem::exists(header));
}

TEST_F(FileCommands, ANametableAsSpritesReadsItsFirst1024BytesAndRefusesFewer)
{
    std::vector<uint8_t> file(2000, 4);
    file[0] = 9;
    file[1500] = 9;
    Answer(Write("long.nam", file));
    Answer(Write("short.nam", std::vector<uint8_t>(1023, 9)));
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        krl::CallScript(BtScrImportNamAsSprites);
        const std::vector<uint8_t> oam = BufferBytes(g.buffer_oam_nes());
        EXPECT_EQ(std::vector<uint8_t>(oam.begin(), oam.begin() + 8), (std::vector<uint8_t>{0, 9, 0, 0, 255, 4, 0, 0}));
        EXPECT_TRUE(ImportFlags());
        FreshStart();
        krl::CallScript(BtScrImportNamAsSprites);
        EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), oam);
        EXPECT_NE(std::string(g.warning_txt()).find("1023"), std::string::npos);
        EXPECT_TRUE(ImportFlags());
    }));
}

// A packed nametable of exactly 1024 bytes would read back as a raw one: the export says so.
TEST_F(FileCommands, AnRleExportOfExactlyANametablesSizeWarns)
{
    std::vector<uint8_t> nametable(1024);
    for (size_t at = 0; at < nametable.size(); ++at)
        nametable[at] = static_cast<uint8_t>(at % 255 + 1);
    // Three runs of four save a byte each: 1 tag + 1024 literals + 2 end bytes - 3.
    for (const size_t start : {0, 10, 20})
        std::fill_n(nametable.begin() + static_cast<long>(start), 4, nametable[start]);
    const std::string path = root + "/exact.rle";
    Answer(path);
    Answer(root + "/usual.rle");
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        g.set_active_nam(0);
        const std::span<uint8_t> first = qor::formats::BufferRun(g.buffer_nam_nes(), 0, 1024);
        std::copy(nametable.begin(), nametable.end(), first.begin());
        krl::CallScript(BtScrExportNamRLE);
        EXPECT_NE(std::string(g.warning_txt()).find("1024"), std::string::npos);
        FreshStart();
        std::fill(first.begin(), first.end(), 0);
        krl::CallScript(BtScrExportNamRLE);
        EXPECT_EQ(std::string(g.warning_txt()), "");
    }));
    EXPECT_EQ(std::filesystem::file_size(path), 1024u);
}

// The library import takes a .chr whole and a .nes image's CHR-ROM, whatever the extension's case.
TEST_F(FileCommands, TheChrLibraryImportAddsTheFilesChrData)
{
    std::vector<uint8_t> chr(1500);
    for (size_t at = 0; at < chr.size(); ++at)
        chr[at] = static_cast<uint8_t>(at % 251 + 1);
    Answer(Write("tiles.chr", chr));
    std::vector<uint8_t> image(32784 + 1024, 0);
    image[4] = 2;
    image[5] = 1;
    std::fill(image.begin() + 32784, image.end(), 0x5A);
    Answer(Write("GAME.NES", image));
    Answer(Write("cut.nes", std::vector<uint8_t>(image.begin(), image.begin() + 20000)));
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        const size_t before = library_test::Assets(library_test::CHR).size();
        krl::CallScript(BtScrImportChrLib);
        krl::CallScript(BtScrImportChrLib);
        const std::vector<int> assets = library_test::Assets(library_test::CHR);
        ASSERT_EQ(assets.size(), before + 2);
        std::vector<uint8_t> units = chr;
        units.resize(2048, 0);
        EXPECT_EQ(library_test::Data(library_test::CHR, static_cast<int>(before)), units);
        EXPECT_EQ(
            library_test::Data(library_test::CHR, static_cast<int>(before + 1)), std::vector<uint8_t>(1024, 0x5A));
        EXPECT_TRUE(ImportFlags());
        krl::CallScript(BtScrImportChrLib);
        EXPECT_EQ(library_test::Assets(library_test::CHR).size(), before + 2);
        EXPECT_NE(std::string(g.warning_txt()).find("cut.nes"), std::string::npos);
    }));
}

// The RGB import's caption offers JASC files too: one goes to the JASC reader. A short table is refused.
TEST_F(FileCommands, TheSystemPaletteImportSendsAJascFileToItsReader)
{
    const std::string jasc = "JASC-PAL\r\n0100\r\n1\r\n1 2 3\r\n";
    Answer(Write("aseprite.pal", std::vector<uint8_t>(jasc.begin(), jasc.end())));
    Answer(Write("short.pal", std::vector<uint8_t>(191, 9)));
    ExpectCleanRun(RunInFrame([&] {
        FreshStart();
        krl::CallScript(BtScrImportNESPal);
        // JASC colours run four to a hue column, brightest first: the first is entry 48.
        EXPECT_EQ(g.nespalettefile(48).Int(), 1 + 2 * 256 + 3 * 65536);
        EXPECT_EQ(std::string(g.warning_txt()), "");
        EXPECT_TRUE(ImportFlags());
        const int kept = g.nespalettefile(0).Int();
        FreshStart();
        krl::CallScript(BtScrImportNESPal);
        EXPECT_EQ(
            std::string(g.warning_txt()), "Error: File is 191 bytes long.\r\n\t\tIt must be at least 192 bytes big.");
        EXPECT_EQ(g.nespalettefile(0).Int(), kept);
        EXPECT_TRUE(ImportFlags());
    }));
}

// With no folder remembered the RGB import opens on the palettes beside the program, the JASC one at home.
TEST_F(FileCommands, TheSystemPaletteImportFirstOpensOnThePalettesFolder)
{
    std::string palettes;
    ExpectCleanRun(RunInFrame([&] {
        palettes = krl::WorkingDirectory() + "palettes";
        std::filesystem::create_directories(palettes);
        FreshStart();
        krl::CallScript(BtScrImportNESPal);
        krl::CallScript(BtScrImportJASCPal);
    }));
    ASSERT_EQ(dialogs.FilesShown().size(), 2u);
    EXPECT_EQ(dialogs.FilesShown()[0].folder, palettes);
    EXPECT_EQ(dialogs.FilesShown()[0].title, "Open a system palette (RGB color table or JASC/Aseprite) file");
    EXPECT_EQ(dialogs.FilesShown()[0].filters[0].description, "System palette (.pal or .rgb)");
    EXPECT_EQ(dialogs.FilesShown()[1].folder, home + "/");
}

}  // namespace
