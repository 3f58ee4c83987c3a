// The editor's pictures of a document against the cartridge it exports of the same document, run in
// the Nestopia core: the canvas PNG at zoom 1 and the preview show the frame the cartridge shows,
// colour index for colour index; at zoom 2 the canvas shows the frame's top-left quarter at twice
// the size. The pictures are drawn on SDL's offscreen OpenGL device in the fixture's system palette,
// which gives each colour index a colour of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "NesEmulator.h"
#include "ScreenReference.h"
#include "base/Commands.h"
#include "commands/Exports.h"
#include "commands/PngFile_test.h"
#include "harness/OffscreenGlHarness.h"
#include "modules/ModuleScene_test.h"
#include "modules/Modules.h"
#include "nametable/Nametable.h"

namespace {

using modules_test::Bytes;
using modules_test::SystemIndex;

constexpr int WIDTH = emulator::FRAME_WIDTH;
constexpr int HEIGHT = emulator::FRAME_HEIGHT;
constexpr int BGCOLOR = 0x21;

class EditorPictures : public OffscreenGlHarness {
protected:
    void SetUp() override
    {
        OffscreenGlHarness::SetUp();
        core = emulator::CorePath();
        if (core.empty())
            GTEST_SKIP() << "the libretro Nestopia core (Debian package libretro-nestopia) is not installed";
        std::filesystem::copy_file(
            VORNALT_SAMPLEROM, root + "/program/samplerom.bin", std::filesystem::copy_options::overwrite_existing);
    }

    // The frame of the cartridge the editor exported to `name` in the save area.
    emulator::Frame CartridgeFrame(const std::string& name) const
    {
        const std::string image = SaveFile(name);
        return emulator::RunCartridge(core, Bytes(image.begin(), image.end()));
    }

    std::string core;
};

// What the document differs in from the baseline: background page 0, sprite page 1, 8x8 sprites,
// nametable 0 at zoom 1, palette entries 4, 8 ... 28 holding the background colour, NMI on.
struct Variant {
    const char* name;
    bool swappedBanks = false;
    bool tall = false;
    bool secondNametable = false;
    bool ownEntries = false;  // palette entries 4, 8 ... 28 unlike entry 0
    bool nmiOff = false;
    bool zoomed = false;  // zoom 2, 64 zoomed pixels along, sprites hidden
};

// A random document whose picture the NES and the editor draw alike: 32 sprites in four bands of
// eight a line, none overlapping another, some behind the background, some flipped; nametables 2
// and 3 are copies of 0 and 1, as the cartridge's vertical mirroring shows them.
void SeedDocument(const Variant& v)
{
    std::mt19937 random(23);
    modules_test::Fill(g.buffer_chr_nes(), random);
    modules_test::Fill(g.buffer_dat_nes(), random, 64);
    modules_test::Fill(g.buffer_nam_nes(), random);
    krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
    for (int at = 0; at < 2 * qor::nes::NAMETABLE_BYTES; ++at)
        nametables[2 * qor::nes::NAMETABLE_BYTES + at] = nametables[at];
    krl::BufferBytes palette = krl::bytes(g.buffer_dat_nes());
    for (int entry = 0; entry < 32; entry += 4)
        palette[entry] = static_cast<uint8_t>(v.ownEntries ? (BGCOLOR + 5 + entry) % 64 : BGCOLOR);
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int s = 0; s < 64; ++s) {
        const bool shown = s < 32;
        oam[s * 4] = static_cast<uint8_t>(shown ? 20 + 52 * (s / 8) : 0xFF);
        oam[s * 4 + 1] = static_cast<uint8_t>(random());
        oam[s * 4 + 2] = static_cast<uint8_t>(random() & 0xE3);
        oam[s * 4 + 3] = static_cast<uint8_t>(6 + 30 * (s % 8) + s / 8);
    }
    g.set_bgcolor(BGCOLOR);
    g.set_bgbank(v.swappedBanks);
    g.set_sprbank(!v.swappedBanks);
    g.set_spr8x16mode(v.tall);
    g.set_spritelimit(0);
    g.set_drawbg(true);
    g.set_drawsprites(!v.zoomed);
    g.set_leftcolbg(true);
    g.set_leftcolspr(true);
    g.set_graymode(false);
    g.set_emphred(false);
    g.set_emphgreen(false);
    g.set_emphblue(false);
    g.set_gennmi(true);
    g.set_active_nam(0);
    g.set_basenamadrL(0);
    g.set_basenamadrH(0);
    krl::CallScript(SetRegs);
    if (v.secondNametable)
        krl::CallScript(BtScrNamSwitch, false);
    modules_test::RenderDocument();
}

// The popup opened as the File menu's command opens it, NMI switched off in it when asked, its Ok,
// which closes the popup it runs in.
void ExportCartridge(bool nmiOff)
{
    const krl::Value popup = krl::instance_create_depth(0, 0, 0, qor::object::obj_popup_exportnrom);
    if (nmiOff)
        g.set_gennmi(false);
    krl::With(popup, [] { krl::CallScript(ExportNrom); });
}

// The colour indices of an RGBA picture `width` wide, each `step`-th pixel of its top-left
// `columns` x `rows` from (0, 0).
std::vector<int> Indices(const Bytes& rgba, int width, int columns, int rows, int step = 1)
{
    std::vector<int> indices;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            indices.push_back(SystemIndex(&rgba[static_cast<size_t>((y * step * width + x * step) * 4)]));
    return indices;
}

std::vector<int> FrameCorner(const emulator::Frame& frame, int columns, int rows)
{
    std::vector<int> indices;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            indices.push_back(frame.At(x, y));
    return indices;
}

TEST_F(EditorPictures, TheCanvasPngShowsTheCartridgesFrame)
{
    const Variant variants[] = {
        {"baseline"},
        {"banks swapped", true},
        {"8x16 sprites", false, true},
        {"nametable 1 through the nametable switch", false, false, true},
        {"palette entries 4 to 28 unlike entry 0", false, false, false, true},
        {"NMI off", false, false, false, false, true},
        {"zoom 2, 64 zoomed pixels along", false, false, false, false, false, true},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/canvas.png"});
        dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/canvas.nes"});
        Bytes chr, nametables, oam, palette;
        ExpectCleanRun(Run([&](int frame) {
            if (frame == 1) {
                SeedDocument(v);
                g.set_currentmodule(1);
                g.set_viewx(v.zoomed ? 64 : 0);
                g.set_viewy(0);
                g.set_viewz(v.zoomed ? 2 : 1);
                g.set_canvaswid(WIDTH);
                g.set_canvashei(HEIGHT);
                krl::CallScript(BtScrPngExport);
                ExportCartridge(v.nmiOff);
                chr = AppHarness::BufferBytes(g.buffer_chr_nes());
                nametables = AppHarness::BufferBytes(g.buffer_nam_nes());
                oam = AppHarness::BufferBytes(g.buffer_oam_nes());
                palette = AppHarness::BufferBytes(g.buffer_dat_nes());
            }
            return frame < 2;
        }));
        const emulator::Frame frame = CartridgeFrame("canvas.nes");
        ASSERT_EQ(frame.problem, "");
        EXPECT_EQ(static_cast<uint8_t>(SaveFile("canvas.nes")[463]) & 0x80, v.nmiOff ? 0 : 0x80);
        const Picture picture = ReadPng(root + "/save/canvas.png");
        ASSERT_EQ(picture.width, WIDTH);
        ASSERT_EQ(picture.height, HEIGHT);
        if (!v.zoomed) {
            EXPECT_EQ(emulator::FirstDifference(frame.indices, Indices(picture.rgba, WIDTH, WIDTH, HEIGHT)), "");
            continue;
        }
        for (int entry = 0; entry < 32; entry += 4)
            palette[static_cast<size_t>(entry)] = BGCOLOR;
        const std::vector<int> scrolled = emulator::ScreenIndices(
            {0x88, 0x0E, 32, 0, palette, std::span(nametables).first(2048), std::span(chr).first(8192), oam});
        EXPECT_EQ(emulator::FirstDifference(frame.indices, scrolled), "") << "the reference at scroll 32";
        EXPECT_EQ(emulator::FirstDifference(FrameCorner(frame, WIDTH / 2, HEIGHT / 2),
                      Indices(picture.rgba, WIDTH, WIDTH / 2, HEIGHT / 2, 2), WIDTH / 2),
            "");
    }
}

// The preview scrolls the background by plane pixels and leaves the sprites where they are, as the
// cartridge does; its mask flags are the cartridge's.
TEST_F(EditorPictures, ThePreviewShowsTheCartridgesFrame)
{
    const struct {
        const char* name;
        int viewx, viewy;
        bool leftColumns;
        Variant variant;
    } cases[] = {
        {"scrolled", 40, 24, true, {"baseline"}},
        {"left columns hidden, 8x16 sprites", 0, 0, false, {"8x16", false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/preview.nes"});
        std::vector<int> preview;
        ExpectCleanRun(RunInFrame([&] {
            krl::With(qor::object::g, [&] {
                krl::CallScript(BtScrModulePrev);
                SeedDocument(c.variant);
                g.set_leftcolbg(c.leftColumns);
                g.set_leftcolspr(c.leftColumns);
                g.set_workspace_x(0);
                g.set_workspace_y(0);
                g.set_canvaswid(WIDTH);
                g.set_canvashei(HEIGHT);
                g.set_viewx(c.viewx);
                g.set_viewy(c.viewy);
                g.set_viewz(1);
                preview = Indices(modules_test::DrawnBy(ModulePrevDraw), WIDTH, WIDTH, HEIGHT);
            });
            ExportCartridge(false);
        }));
        const emulator::Frame frame = CartridgeFrame("preview.nes");
        ASSERT_EQ(frame.problem, "");
        EXPECT_EQ(emulator::FirstDifference(frame.indices, preview), "");
    }
}

}  // namespace
