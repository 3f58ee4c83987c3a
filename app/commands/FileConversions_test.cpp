// The stage and tile-sheet commands with a stand-in for the frame's dialogs: the folders they keep,
// the flags of the import, and the exporter that writes the active page in its Step.

#include "commands/FileConversions.h"

#include <gtest/gtest.h>

#include <utility>

#include <filesystem>
#include <random>

#include "GameNames.h"
#include "document/Document.h"
#include "formats/DialogDouble_test.h"
#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "formats/kernels/NesmakerSheet.h"
#include "harness/AppHarness.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/KeyCodes.h"

namespace {

using namespace qor::formats::fixtures;
using FileConversions = AppHarness;
using FileConversionsGl = OffscreenGlHarness;
using namespace harness;

constexpr int GREYS[4] = {0, 50, 100, 180};
const Bytes SHEET_COLOURS[4] = {{0, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}};

Bytes Numbered(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 5 + i / 256);
    return bytes;
}

int ValueAt(int x, int row) { return (x * 3 + row * 5 + x / 7) % 4; }

// A whole sheet whose picture row p holds ValueAt(x, p), bottom row first.
// A 24-bit sheet of 128 x 128 pixels: its header's signature, pixel offset, header size, width,
// height, planes and depth, the rest 0.
Bytes SheetFile()
{
    Bytes file(54, 0);
    for (const auto& [at, value] : std::initializer_list<std::pair<size_t, uint8_t>>{
             {0, 'B'}, {1, 'M'}, {10, 54}, {14, 40}, {18, 128}, {22, 128}, {26, 1}, {28, 24}})
        file[at] = value;
    for (int p = 127; p >= 0; --p) {
        for (int x = 0; x < 128; ++x)
            file.insert(file.end(), SHEET_COLOURS[ValueAt(x, p)].begin(), SHEET_COLOURS[ValueAt(x, p)].end());
    }
    file.insert(file.end(), {0, 0});
    return file;
}

// The working copy of `page` filled with seeded grey levels.
void SeedPage(int page, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(0, 3);
    const krl::Value copies[] = {g.buffer_chr0_rgba(), g.buffer_chr1_rgba(), g.buffer_chr2_rgba()};
    krl::BufferBytes bytes = krl::bytes(copies[page]);
    for (int pixel = 0; pixel < bytes.Size(); pixel += 4) {
        const auto grey = static_cast<uint8_t>(GREYS[value(random)]);
        bytes[pixel] = grey;
        bytes[pixel + 1] = grey;
        bytes[pixel + 2] = grey;
        bytes[pixel + 3] = 255;
    }
}

TEST_F(FileConversions, CommandsAskForTheInputFirst)
{
    WriteFile(root + "/save/level.nam", AsText(Numbered(1024)));
    DialogDouble chosen({root + "/save/level.nam", root + "/save/blocks.stg"});
    DialogDouble cancelled;
    ExpectCleanRun(RunInFrame([&] {
        g.set_lastnamfolder(-1);
        qor::commands::ConvertRodavMap(false, cancelled.Dialog());
        EXPECT_EQ(g.lastnamfolder(), -1);
        qor::commands::ConvertRodavMap(true, chosen.Dialog());
        EXPECT_EQ(g.lastnamfolder().Text(), root + "/save/");
        // The frame's own dialogs, with no answer queued: cancelled.
        krl::CallScript(BtScrConvertRodavMap);
        krl::CallScript(BtScrConvertRodavMap4x4);
    }));
    ASSERT_EQ(cancelled.asked.size(), 1u);
    EXPECT_FALSE(cancelled.asked[0].save);
    EXPECT_EQ(cancelled.asked[0].filter, "nam or map file|*.nam;*.map");
    EXPECT_EQ(cancelled.asked[0].caption, "Open a nam or map (RODAV) file");
    EXPECT_EQ(cancelled.asked[0].defaultName, "");
    ASSERT_EQ(chosen.asked.size(), 2u);
    EXPECT_EQ(chosen.asked[0].caption, "Open a nametable or map (RODAV) file");
    EXPECT_EQ(chosen.asked[1].lastFolder, root + "/save/");
    EXPECT_EQ(AsBytes(SaveFile("blocks.stg")).size(), 1028u);
}

TEST_F(FileConversions, SheetImportIntoTheActivePage)
{
    WriteFile(root + "/save/sheet.bmp", AsText(SheetFile()));
    DialogDouble chosen({root + "/save/sheet.bmp"});
    DialogDouble cancelled;
    double historyBefore = 0;
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            g.set_active_chr(2);
            g.set_lastchrfolder(-1);
            qor::commands::ImportNesmakerSheet(cancelled.Dialog());
            EXPECT_FALSE(g.save());
            EXPECT_EQ(g.lastchrfolder(), -1);
            historyBefore = g.historypos();
            qor::commands::ImportNesmakerSheet(chosen.Dialog());
            EXPECT_TRUE(g.save());
            EXPECT_TRUE(g.qorunsaved());
            EXPECT_TRUE(g.settingssave());
            EXPECT_EQ(g.lastchrfolder().Text(), root + "/save/");
            const Bytes page = BufferBytes(g.buffer_chr2_rgba());
            for (int row = 0; row < 128; ++row) {
                for (int x = 0; x < 128; ++x)
                    EXPECT_EQ(page[static_cast<size_t>(row * 512 + x * 4)], GREYS[ValueAt(x, row)]) << x << ", " << row;
            }
            EXPECT_TRUE(krl::surface_exists(g.chr2surf()).Truthy());
            return true;
        }
        // The end of the first frame took one snapshot.
        EXPECT_EQ(g.historypos(), historyBefore + 1);
        return false;
    }));
    ASSERT_EQ(cancelled.asked.size(), 1u);
    EXPECT_FALSE(cancelled.asked[0].save);
    EXPECT_EQ(cancelled.asked[0].filter, "bmp file|*.bmp");
    EXPECT_EQ(cancelled.asked[0].caption, "Open a nesmaker bmp file");
}

// A file that is no sheet of the import changes no pixel and raises no flag; the warning says what
// the import takes.
TEST_F(FileConversions, PicturesTheImportDoesNotTakeAreRefused)
{
    Bytes wide = SheetFile();
    wide[18] = 0;
    wide[19] = 1;
    for (const Bytes& file : {Bytes(53, 0xFF), Bytes(6197, 0xFF), wide}) {
        SCOPED_TRACE(file.size());
        WriteFile(root + "/save/other.bmp", AsText(file));
        DialogDouble dialogs({root + "/save/other.bmp"});
        ExpectCleanRun(RunInFrame([&] {
            g.set_active_chr(0);
            SeedPage(0, 9);
            g.set_save(false);
            g.set_qorunsaved(false);
            const Bytes before = BufferBytes(g.buffer_chr0_rgba());
            qor::commands::ImportNesmakerSheet(dialogs.Dialog());
            EXPECT_EQ(BufferBytes(g.buffer_chr0_rgba()), before);
            EXPECT_FALSE(g.save());
            EXPECT_FALSE(g.qorunsaved());
            EXPECT_NE(g.warning_txt().find("uncompressed BMP 128 pixels wide"), std::string::npos) << g.warning_txt();
        }));
    }
}

// A sheet whose red is a shade off reads as a page with every red pixel blank: the import says how
// many pixels it read as colour 0, once the warning is clicked away Ctrl+Z brings the page back.
TEST_F(FileConversions, ASheetInOtherColoursIsNamedAndUndone)
{
    Bytes shaded = SheetFile();
    int reds = 0;
    for (size_t at = 54; at + 3 <= shaded.size() - 2; at += 3) {
        if (shaded[at] == 0 && shaded[at + 1] == 0 && shaded[at + 2] == 255) {
            shaded[at + 2] = 254;
            ++reds;
        }
    }
    ASSERT_GT(reds, 0);
    WriteFile(root + "/save/shaded.bmp", AsText(shaded));
    DialogDouble dialogs({root + "/save/shaded.bmp"});
    Bytes before;
    ExpectCleanRun(RunSteps({
        Do([] {
            g.set_active_chr(0);
            SeedPage(0, 4);
            krl::CallScript(SaveTrue);
        }),
        Wait(1),
        Do([&] {
            before = BufferBytes(g.buffer_chr0_rgba());
            qor::commands::ImportNesmakerSheet(dialogs.Dialog());
            EXPECT_EQ(g.warning_txt(), qor::formats::ForeignColoursWarning(reds));
            EXPECT_TRUE(krl::instance_exists(qor::object::obj_warning).Truthy());
            const Bytes page = BufferBytes(g.buffer_chr0_rgba());
            for (int row = 0; row < 128; ++row) {
                for (int x = 0; x < 128; ++x) {
                    const int value = ValueAt(x, row) == 1 ? 0 : ValueAt(x, row);
                    ASSERT_EQ(page[static_cast<size_t>(row * 512 + x * 4)], GREYS[value]) << x << ", " << row;
                }
            }
        }),
        Wait(2),
        Press(),
        Wait(1),
        Release(),
        Wait(2),
        Check([] { EXPECT_FALSE(krl::instance_exists(qor::object::obj_warning).Truthy()); }),
        KeyDown(qor::key::CTRL),
        KeyDown(qor::key::Z),
        Wait(3),
        KeyUp(qor::key::Z),
        KeyUp(qor::key::CTRL),
        Wait(1),
        Check([&] { EXPECT_EQ(BufferBytes(g.buffer_chr0_rgba()), before); }),
    }));
}

// The exporter reads page and selection in its Step: the command's page names the file only.
TEST_F(FileConversions, SheetExportWritesInTheExportersStep)
{
    const std::string band = root + "/save/band.bmp";
    const std::string whole = root + "/save/whole.bmp";
    // A folder where the file should be: it cannot be written.
    const std::string unwritable = root + "/save/folder.bmp";
    std::filesystem::create_directories(unwritable);
    DialogDouble dialogs({band, whole, "", unwritable});
    const int exporter = qor::object::obj_nesmakerexportchr;
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            g.set_projname("level1");
            g.set_active_chr(0);
            SeedPage(1, 5);
            qor::commands::ExportNesmakerSheet(dialogs.Dialog());
            EXPECT_TRUE(krl::instance_exists(exporter).Truthy());
            g.set_active_chr(1);
            g.set_chrtileselection(krl::Value::Array({16, 47}));
            return true;
        }
        if (frame == 2) {
            EXPECT_FALSE(krl::instance_exists(exporter).Truthy());
            g.set_chrtileselection(krl::Value::Array({-1, -1}));
            qor::commands::ExportNesmakerSheet(dialogs.Dialog());
            return true;
        }
        if (frame == 3) {
            qor::commands::ExportNesmakerSheet(dialogs.Dialog());
            EXPECT_FALSE(krl::instance_exists(exporter).Truthy());
            qor::commands::ExportNesmakerSheet(dialogs.Dialog());
            return true;
        }
        // The whole page read back into page 0 gives page 1's values.
        EXPECT_EQ(g.warning_txt(), "Error: Could not write the file " + unwritable);
        krl::CallScript(LoadNESmakerBmpFile, whole, 0);
        EXPECT_EQ(BufferBytes(g.buffer_chr0_rgba()), BufferBytes(g.buffer_chr1_rgba()));
        return false;
    }));
    ASSERT_EQ(dialogs.asked.size(), 4u);
    EXPECT_TRUE(dialogs.asked[0].save);
    EXPECT_EQ(dialogs.asked[0].filter, "export|*.bmp");
    EXPECT_EQ(dialogs.asked[0].defaultName, "level1 chr 0 (nesmaker).bmp");
    EXPECT_EQ(dialogs.asked[0].caption, "Save chr 0 as a nesmaker bmp file");
    EXPECT_EQ(dialogs.asked[1].defaultName, "level1 chr 1 (nesmaker).bmp");
    EXPECT_EQ(dialogs.asked[1].lastFolder, root + "/save/");

    const Bytes sheet = AsBytes(ReadFile(band));
    ASSERT_EQ(sheet.size(), 6200u);
    EXPECT_EQ(sheet[22], 16);
    EXPECT_EQ(AsBytes(ReadFile(whole)).size(), 49208u);
}

// The page's surface, read back from the GPU, shows the imported working copy.
TEST_F(FileConversionsGl, TheImportedPageReachesItsSurface)
{
    WriteFile(root + "/save/sheet.bmp", AsText(SheetFile()));
    DialogDouble dialogs({root + "/save/sheet.bmp"});
    ExpectCleanRun(RunInFrame([&] {
        g.set_active_chr(2);
        qor::commands::ImportNesmakerSheet(dialogs.Dialog());
        const krl::Value pixels = krl::CallScript(BufferCreate, 65536, buffer_fast, 1);
        krl::buffer_get_surface(pixels, g.chr2surf(), 0);
        EXPECT_EQ(reference::PictureDifference(
                      "nesmaker-import", BufferBytes(pixels), BufferBytes(g.buffer_chr2_rgba()), 128),
            "");
        krl::CallScript(BufferDelete, pixels);
    }));
}

}  // namespace
