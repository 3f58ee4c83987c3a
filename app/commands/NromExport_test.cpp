// The NROM export's popup and writer in the editor: the settings it shows and puts back, the image
// it writes, and a template that is missing or damaged. The test stands in for the popup scripts
// still to come: it creates the popup as CreatePopup would and destroys it as the popup's buttons do.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "GameNames.h"
#include "commands/Exports.h"
#include "formats/FormatFixtures.h"
#include "formats/kernels/NromModel.h"
#include "harness/AppHarness.h"
#include "harness/PopupProbe_test.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using namespace qor::formats::fixtures;
using NromExport = AppHarness;
using qor::ui::probe::PopupButtons;
using qor::ui::probe::Press;

// Builds the smallest template the exporter accepts: an iNES header for one 16 KiB PRG bank, one 8
// KiB CHR bank and mapper 0, with 0xEA in the remaining bytes. That filler lets the image checks
// tell bytes the export wrote from bytes it left alone.
Bytes Template()
{
    Bytes bytes(qor::formats::NROM_IMAGE_BYTES, 0xEA);
    const uint8_t header[16] = {'N', 'E', 'S', 0x1A, 1, 1, 1, 0};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

// Gives the buffer a counting pattern, so a byte in the image shows both its source and its
// offset. Values wrap at 256: with start 0x80, byte 128 is 0 again.
void Fill(const krl::Value& buffer, int start)
{
    krl::BufferBytes bytes = krl::bytes(buffer);
    for (int i = 0; i < bytes.Size(); ++i)
        bytes[i] = static_cast<uint8_t>(start + i);
}

// A project with NMI off, on the nametable module at zoom 2.
void Project()
{
    // Entry 0 becomes 0x10, deliberately unlike the background colour 0x2A set below, so the image
    // shows which of the two the cartridge starts with.
    Fill(g.buffer_dat_nes(), 0x10);
    Fill(g.buffer_nam_nes(), 0);
    Fill(g.buffer_oam_nes(), 0x80);
    g.set_bgcolor(0x2A);
    g.set_gennmi(false);
    // The register goes in first and GetRegs then unpacks it into the flags. Bit 7 of 0x08 is
    // clear, so NMI stays off on both sides.
    g.set_reg_ppuctrl(0x08);
    krl::CallScript(GetRegs);
    g.set_currentmodule(1);
    g.set_viewz(2);
    g.set_viewx(64);
    g.set_viewy(30);
    g.set_projname("demo");
}

// The Create event runs inside this call, so on return the old NMI flag is stored and NMI is
// already on.
krl::Value OpenPopup() { return krl::instance_create_depth(0, 0, 0, qor::object::obj_popup_exportnrom); }

TEST_F(NromExport, TheCartridgeHasNmiOnAndTheProjectKeepsItOff)
{
    WriteFile(root + "/program/samplerom.bin", AsText(Template()));
    // Longer than the image, so a write that did not truncate the old file would show up in the
    // size check.
    WriteFile(root + "/save/demo.nes", std::string(30000, 'x'));
    dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/demo.nes"});
    ExpectCleanRun(RunInFrame([] {
        Project();
        const krl::Value popup = OpenPopup();
        EXPECT_TRUE(g.gennmi()) << "the popup shows NMI on";
        krl::CallScript(ExportNrom);
        // The settings come back in the Destroy event, so the checks on the project's flags have
        // to follow this call.
        krl::instance_destroy(popup);
        EXPECT_FALSE(g.gennmi());
        EXPECT_EQ(krl::ToInt(g.reg_ppuctrl()) & 0x80, 0) << "the next save keeps NMI off";
        // The division by the zoom goes only into the values handed to the image builder; the
        // project's own scroll stays in zoomed pixels.
        EXPECT_EQ(krl::ToInt(g.ppu_scrollx()), 64) << "the register block is as before";
    }));
    const Bytes image = AsBytes(SaveFile("demo.nes"));
    ASSERT_EQ(image.size(), static_cast<size_t>(qor::formats::NROM_IMAGE_BYTES)) << "the longer file is replaced";
    EXPECT_FALSE(std::filesystem::exists(root + "/save/demo.nes.part"));
    // The project's 0x08 with the NMI bit 0x80 that the popup switched on.
    EXPECT_EQ(image[463], 0x88);
    // viewx 64 at zoom 2 gives 64 / 2 = 32; viewy 30 gives 15 in the same way.
    EXPECT_EQ(image[491], 32) << "the NES pixel at the canvas's corner";
    EXPECT_EQ(image[495], 15);
    // The background colour replaces palette entry 0, which held 0x10; the next byte is the
    // palette's own entry 1, 0x10 + 1 = 0x11.
    EXPECT_EQ(image[688], 0x2A);
    EXPECT_EQ(image[689], 0x11);
    EXPECT_EQ(image[4832], 0x80);
    // 16 header bytes plus 0x3FFA: the low byte of the NMI vector in a 16 KiB bank. The template
    // has 0xEA here, so the value comes from the export.
    EXPECT_EQ(image[16394], 144);
}

TEST_F(NromExport, NmiSwitchedOffInThePopupIsExportedOff)
{
    WriteFile(root + "/program/samplerom.bin", AsText(Template()));
    dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/demo.nes"});
    ExpectCleanRun(RunInFrame([] {
        Project();
        g.set_gennmi(true);
        krl::CallScript(SetRegs);
        const krl::Value popup = OpenPopup();
        // Only the flag changes here. The export calls SetRegs before it reads the control
        // register, and that carries the change into the image.
        g.set_gennmi(false);
        krl::CallScript(ExportNrom);
        krl::instance_destroy(popup);
        EXPECT_TRUE(g.gennmi()) << "put back as it was";
        EXPECT_EQ(krl::ToInt(g.reg_ppuctrl()) & 0x80, 0x80);
    }));
    EXPECT_EQ(AsBytes(SaveFile("demo.nes"))[463] & 0x80, 0);
}

TEST_F(NromExport, AMissingOrDamagedTemplateKeepsTheExistingFile)
{
    Bytes damaged = Template();
    // The high four bits of header byte 6 are the mapper's low bits, so 0x10 declares mapper 1.
    damaged[6] = 0x10;
    Bytes shortImage = Template();
    // Header and PRG bank alone need 16 + 16384 = 16400 bytes, so this cut falls inside the
    // program.
    shortImage.resize(16000);
    const struct {
        const char* name;
        std::optional<Bytes> templateImage;
    } cases[] = {
        {"missing", std::nullopt},
        {"short", shortImage},
        {"another mapper", damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder outlives each round, so a template from an earlier case would otherwise still
        // be found. Removing an absent file is no error.
        std::filesystem::remove(root + "/program/samplerom.bin");
        if (c.templateImage)
            WriteFile(root + "/program/samplerom.bin", AsText(*c.templateImage));
        WriteFile(root + "/save/demo.nes", "the user's own file");
        dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/demo.nes"});
        ExpectCleanRun(RunInFrame([] {
            Project();
            const krl::Value popup = OpenPopup();
            // Emptied each round, so a message left by the previous case cannot satisfy the check.
            g.set_warning_txt("");
            krl::CallScript(ExportNrom);
            EXPECT_EQ(g.warning_txt(), "The ROM template samplerom.bin is missing or damaged");
            krl::instance_destroy(popup);
            EXPECT_FALSE(g.gennmi());
        }));
        EXPECT_EQ(SaveFile("demo.nes"), "the user's own file");
    }
}

// A path the writer cannot write (a folder has the file's name): the runtime's log says so, the user
// is warned with the path, and the popup still puts the project's settings back.
TEST_F(NromExport, AnUnwritablePathIsReportedAndTheSettingsComeBack)
{
    WriteFile(root + "/program/samplerom.bin", AsText(Template()));
    const std::string path = root + "/save/taken.nes";
    std::filesystem::create_directories(path);
    dialogs.QueueAnswer({.confirmed = true, .text = path});
    testing::internal::CaptureStderr();
    ExpectCleanRun(RunInFrame([&] {
        Project();
        const krl::Value popup = OpenPopup();
        g.set_warning_txt("");
        krl::CallScript(ExportNrom);
        // The template is good here, so the warning comes from the save itself and names the path
        // instead of the template.
        EXPECT_EQ(g.warning_txt(), "Error: Could not write the file " + path);
        krl::instance_destroy(popup);
        EXPECT_FALSE(g.gennmi());
        EXPECT_EQ(krl::ToInt(g.reg_ppuctrl()) & 0x80, 0);
    }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("could not save '" + path + "'"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(NromExport, ACancelledDialogWritesNothingAndKeepsTheFolder)
{
    WriteFile(root + "/program/samplerom.bin", AsText(Template()));
    ExpectCleanRun(RunInFrame([] {
        Project();
        // A marker no chosen folder could equal: the folder is remembered only when the dialog
        // returns a path.
        g.set_lastromfolder(-1);
        const krl::Value popup = OpenPopup();
        krl::CallScript(ExportNrom);
        krl::instance_destroy(popup);
        EXPECT_EQ(g.lastromfolder(), -1);
        EXPECT_FALSE(g.gennmi());
    }));
    EXPECT_FALSE(std::filesystem::exists(root + "/save/demo.nes"));
}

// The menu's command opens the window with the register switches; Cancel and a cancelled file dialog
// both close it with the project's own settings back.
TEST_F(NromExport, ThePopupShowsTheRegistersAndPutsThemBackHoweverItCloses)
{
    // No dialog answer is queued, so "ExportNrom" takes the cancelled path, which skips the
    // writing but still confirms the popup.
    for (const char* closing : {"BtScrCancel", "ExportNrom"}) {
        SCOPED_TRACE(closing);
        ExpectCleanRun(RunInFrame([closing] {
            Project();
            g.set_settingssave(false);
            krl::CallScript(BtScrExportNrom);
            const qor::ui::PopupWindow window(krl::instance_find(qor::object::obj_popup_exportnrom, 0));
            EXPECT_EQ(window.text(), krl::Value("ROM Exporter: Registers Confirmation"));
            EXPECT_EQ(window.wid(), 340);
            EXPECT_EQ(window.hei(), 220);
            EXPECT_EQ(window.colnum(), 2);
            std::vector<std::string> captions;
            for (const krl::Value& instance : PopupButtons())
                captions.push_back(qor::ui::Button(instance).text().Text());
            // Eight mask switches, then seven control switches, then the two closing buttons.
            // These are the captions before the buttons take up their state, hence "Gen NMI: no"
            // although NMI is on.
            const std::vector<std::string> expected = {"¨ Sprites", "¨ Bg tiles", "¨ Left Bg", "¨ Left Spr",
                "¨ Grayscale", "¨ Red", "¨ Green", "¨ Blue", "Nam Addr: $2000", "¨ VRAM inc: 1", "¨ Spr CHR: $0000",
                "¨ Bg CHR: $0000", "¨ Spr size: 8x8", "¨ PPU master: no", "¨ Gen NMI: no", "Ok", "Cancel"};
            EXPECT_EQ(captions, expected);
            const qor::ui::Button nmi(qor::ui::probe::PopupButton("BtGenNMI"));
            // The counter picks the caption the button will show; captions start at index 1 of the
            // button's row, hence the added 1.
            EXPECT_EQ(g.btn_gennmi()[1 + int(nmi.counter())], krl::Value("§ Gen NMI: yes"));
            EXPECT_TRUE(g.gennmi());

            Press(closing);
            EXPECT_EQ(krl::instance_number(qor::object::obj_popup_exportnrom).Int(), 0);
            EXPECT_TRUE(PopupButtons().empty());
            EXPECT_FALSE(g.gennmi());
            EXPECT_EQ(krl::ToInt(g.reg_ppuctrl()) & 0x80, 0);
            // Separates the two ways out: confirming raises this flag even when the file dialog
            // was cancelled, while Cancel leaves it down.
            EXPECT_EQ(g.settingssave(), std::string(closing) == "ExportNrom");
        }));
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/save/demo.nes"));
}

TEST_F(NromExport, TheBankSwitchesTurnTheirFlagOnly)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_sprbank(0);
        g.set_bgbank(1);
        // Matches the starting flags: bit 4 is the background bank, bit 3 the sprite bank.
        // Composed from the switched flags it would be 0x08, so an unchanged 0x10 shows that the
        // switches leave the register alone.
        g.set_reg_ppuctrl(0x10);
        krl::CallScript(BtSprBank);
        krl::CallScript(BtBgBank);
        EXPECT_TRUE(g.sprbank() != 0);
        EXPECT_FALSE(g.bgbank() != 0);
        EXPECT_EQ(krl::ToInt(g.reg_ppuctrl()), 0x10) << "composed later by the register service";
    }));
}

}  // namespace
