// The CHR page picture drawn on SDL's offscreen OpenGL device and read back from its file, against
// the tests' CPU reference: the page in the view's order, and a scrolled view's part at scale 1.
// The colour table gives each value its grey level, so the page shows as the grey reference.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chr/Chr.h"
#include "commands/Exports.h"
#include "commands/PngFile_test.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "harness/ReferencePicture_test.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"

namespace {

using Bytes = std::vector<uint8_t>;
using PngExportsGl = OffscreenGlHarness;

constexpr int PAGE_BYTES = 4096;

Bytes SeedPage(int page, unsigned seed)
{
    std::mt19937 random(seed);
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    Bytes bytes(PAGE_BYTES);
    for (int at = 0; at < PAGE_BYTES; ++at) {
        bytes[static_cast<size_t>(at)] = static_cast<uint8_t>(random());
        chr[page * PAGE_BYTES + at] = bytes[static_cast<size_t>(at)];
    }
    krl::CallScript(PrerenderChr, page);
    return bytes;
}

// A colour table that draws every sub-palette's value v in the page's own grey level, so the
// exported picture compares with the grey reference.
krl::Value GreyColourTable()
{
    constexpr double GREYS[] = {0, 50, 100, 180};
    // Four channels per entry, 32 entries; alpha 1.
    return qor::TableOf(128, [&](int index) { return index % 4 == 3 ? 1.0 : GREYS[index / 4 % 4] / 255; });
}

// The reference's part from (left, top), where the page lies in the picture; elsewhere the
// background colour, black in these tests.
Bytes Shifted(const Bytes& page, int left, int top)
{
    Bytes picture(128 * 128 * 4, 0);
    for (size_t alpha = 3; alpha < picture.size(); alpha += 4)
        picture[alpha] = 255;
    for (int y = 0; y + top < 128; ++y)
        for (int x = 0; x + left < 128; ++x)
            for (int channel = 0; channel < 4; ++channel)
                picture[static_cast<size_t>((y * 128 + x) * 4 + channel)]
                    = page[static_cast<size_t>(((y + top) * 128 + x + left) * 4 + channel)];
    return picture;
}

TEST_F(PngExportsGl, TheChrPageInTheViewsOrder)
{
    const struct {
        const char* name;
        bool tall;
        double viewchrx, viewchry, viewchrz;
        int left, top;
    } cases[] = {
        {"home view", false, 0, 0, 1, 0, 0},
        {"8x16 in a sprite module", true, 0, 0, 1, 0, 0},
        {"scrolled at zoom 2", false, 32, 16, 2, 16, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = root + "/save/page.png";
        dialogs.QueueAnswer({.confirmed = true, .text = file});
        Bytes page;
        ExpectCleanRun(Run([&](int frame) {
            if (frame == 1) {
                page = SeedPage(1, 5);
                g.set_spr8x16mode(c.tall);
                g.set_currentmodule(2);
                // The module is made current without its set-up, which gives the views their limits.
                krl::CallScript(InitViewMax);
                krl::CallScript(SurfUpdateAll);
                krl::CallScript(SurfacesUpdater);
                g.set_active_chr(1);
                g.set_viewchrx(c.viewchrx);
                g.set_viewchry(c.viewchry);
                g.set_viewchrz(c.viewchrz);
                g.set_bothpalsrgba(GreyColourTable());
                g.set_nespalette(qor::TableOf(64, [](int) { return 0; }));
                krl::CallScript(BtScrPngExportCHR);
            }
            return frame < 2;
        }));
        const Picture picture = ReadPng(file);
        ASSERT_EQ(picture.width, 128);
        const reference::Values values = c.tall ? reference::PageOfPairs(page) : reference::Page(page);
        EXPECT_EQ(reference::PictureDifference(
                      "png-chr-page", picture.rgba, Shifted(reference::Greys(values), c.left, c.top), 128),
            "");
    }
}

}  // namespace

namespace {

// The reference's four nametables seen through the canvas window from (left, top) at `zoom`: the
// picture's pixel (x, y) shows the plane's pixel (left + x / zoom, top + y / zoom).
Bytes CanvasWindow(const Bytes& plane, int left, int top, int zoom)
{
    Bytes picture(256 * 240 * 4);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 256; ++x)
            for (int channel = 0; channel < 4; ++channel)
                picture[static_cast<size_t>((y * 256 + x) * 4 + channel)]
                    = plane[static_cast<size_t>(((top + y / zoom) * 512 + left + x / zoom) * 4 + channel)];
    return picture;
}

// The nametable layer over the background colour (black here); no sprites.
TEST_F(PngExportsGl, TheCanvasShowsTheActiveNametableThroughItsWindow)
{
    const struct {
        const char* name;
        int activeNam;
        double viewx, viewy, viewz, canvaswid, canvashei;
        int left, top, zoom;
    } cases[] = {
        {"zoom 1 at UI scale 3", 0, 0, 0, 1, 256, 240, 0, 0, 1},
        {"nametable 3", 3, 0, 0, 1, 256, 240, 256, 240, 1},
        {"zoom 2", 0, 0, 0, 2, 128, 120, 0, 0, 2},
        {"UI scale 1", 1, 0, 0, 1, 768, 720, 256, 0, 1},
        {"zoom 2 scrolled", 0, 64, 30, 2, 128, 120, 32, 15, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = root + "/save/screen.png";
        dialogs.QueueAnswer({.confirmed = true, .text = file});
        Bytes plane;
        ExpectCleanRun(Run([&](int frame) {
            if (frame == 1) {
                std::mt19937 random(9);
                for (const int buffer : {g.buffer_chr_nes(), g.buffer_nam_nes()}) {
                    krl::BufferBytes bytes = krl::bytes(buffer);
                    for (uint8_t& byte : bytes.Span(0, bytes.Size()))
                        byte = static_cast<uint8_t>(random());
                }
                krl::CallScript(PrerenderChr, 0);
                g.set_bgbank(0);
                krl::CallScript(SurfUpdateAll);
                krl::CallScript(SurfacesUpdater);
                plane = reference::FourNametables(
                    AppHarness::BufferBytes(g.buffer_chr_nes()), 0, AppHarness::BufferBytes(g.buffer_nam_nes()));
                g.set_drawbg(true);
                g.set_drawsprites(false);
                g.set_active_nam(c.activeNam);
                g.set_viewx(c.viewx);
                g.set_viewy(c.viewy);
                g.set_viewz(c.viewz);
                g.set_canvaswid(static_cast<int>(c.canvaswid * c.viewz));
                g.set_canvashei(static_cast<int>(c.canvashei * c.viewz));
                g.set_bothpalsrgba(GreyColourTable());
                g.set_nespalette(qor::TableOf(64, [](int) { return 0; }));
                krl::CallScript(BtScrPngExport);
            }
            return frame < 2;
        }));
        const Picture picture = ReadPng(file);
        ASSERT_EQ(picture.width, 256);
        ASSERT_EQ(picture.height, 240);
        EXPECT_EQ(
            reference::PictureDifference("png-canvas", picture.rgba, CanvasWindow(plane, c.left, c.top, c.zoom), 256),
            "");
    }
}

}  // namespace

namespace {

// What a program printed, run on our own file names.
std::string Printed(const std::string& command)
{
    std::string text;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char chunk[512];
    while (pipe && fgets(chunk, sizeof chunk, pipe.get()) != nullptr)
        text += chunk;
    return text;
}

// Each picture, as pngcheck and PIL read its file: a non-interlaced 8-bit RGBA PNG of its size, and
// the least and greatest alpha its pixels have. The window is opaque; a canvas with both masks off
// shows nothing; the CHR page lies on the background colour.
TEST_F(PngExportsGl, TheFilesAreNonInterlacedEightBitRgbaOfTheirSize)
{
    const struct {
        const char* name;
        ScriptFunction command;
        bool masks;
        int frames;
        std::string alpha;
    } cases[] = {
        {"canvas", BtScrPngExport, true, 2, "(255, 255)"},
        {"canvas with both masks off", BtScrPngExport, false, 2, "(0, 0)"},
        {"CHR page", BtScrPngExportCHR, true, 2, "(255, 255)"},
        {"window", BtScrPngExportUI, true, 4, "(255, 255)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = root + "/save/export.png";
        std::filesystem::remove(file);
        dialogs.QueueAnswer({.confirmed = true, .text = file});
        ExpectCleanRun(Run([&](int frame) {
            if (frame == 1) {
                g.set_drawbg(c.masks);
                g.set_drawsprites(c.masks);
                g.set_viewz(1);
                g.set_canvaswid(256);
                g.set_canvashei(240);
                g.set_warning_txt("");
                krl::CallScript(c.command);
            }
            if (frame == c.frames) {
                EXPECT_EQ(g.warning_txt(), "") << "a written file is no failure";
            }
            return frame < c.frames;
        }));
        const Picture picture = ReadPng(file);
        ASSERT_GT(picture.width, 0);
        const std::string size = std::to_string(picture.width) + " x " + std::to_string(picture.height);
        const std::string check = Printed("pngcheck -v '" + file + "' 2>&1");
        EXPECT_NE(check.find(size + " image, 32-bit RGB+alpha, non-interlaced"), std::string::npos) << check;
        EXPECT_NE(check.find("No errors detected"), std::string::npos) << check;
        const std::string pil
            = Printed("/usr/bin/python3 -c \"import sys; from PIL import Image; i = Image.open(sys.argv[1]); "
                      "print(i.size, i.mode, i.info.get('interlace', 0), i.getchannel('A').getextrema())\" '"
                + file + "' 2>&1");
        EXPECT_EQ(pil,
            "(" + std::to_string(picture.width) + ", " + std::to_string(picture.height) + ") RGBA 0 " + c.alpha + "\n");
        if (c.command != BtScrPngExportUI) {
            EXPECT_EQ(size, c.command == BtScrPngExportCHR ? "128 x 128" : "256 x 240");
        }
    }
}

}  // namespace
