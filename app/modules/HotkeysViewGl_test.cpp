// The nametable view read back from GL after the keyboard changed the document: sprites moved by a
// held arrow, and the red emphasis switched on, each drawn by the real frame's settle and compared
// with the test tree's reference render of the changed document.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "harness/AppHarness.h"
#include "harness/PictureDifference_test.h"
#include "modules/ModuleScene_test.h"
#include "nametable/Nametable.h"
#include "shell/kernels/KeyCodes.h"

namespace {

using modules_test::Bytes;

constexpr int HELD_STEPS = 5;

class HotkeysViewGl : public AppHarness {
protected:
    // One action per frame, from frame 1, with the controller as self; the run is drawn.
    void Frames(const std::vector<std::function<void()>>& frames)
    {
        SetDrawn(true);
        ExpectCleanRun(Run([&](int frame) {
            if (frame > static_cast<int>(frames.size()))
                return false;
            krl::With(qor::object::g, frames[static_cast<size_t>(frame - 1)]);
            return true;
        }));
    }
};

// The document as it stands, rendered on the CPU in the colours now in use: the backdrop, the
// sprites behind, nametable 0, the sprites in front.
Bytes ReferenceView()
{
    const reference::ColourTable colours = PaletteMemoryColours();
    const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
    const Bytes plane = reference::ColouredNametables(chr, 0, AppHarness::BufferBytes(g.buffer_nam_nes()), colours);
    const Bytes picker = reference::Picker(oam, chr, 1, false, colours, {1, 1});
    const Bytes behind = reference::SpriteLayer(oam, picker, false, 0, 0);
    const Bytes front = reference::SpriteLayer(oam, picker, false, 0, 1);
    const krl::Value backdrop = g.nespalette(g.bgcolor());
    const reference::Rgb backdropRgb{static_cast<uint8_t>(krl::colour_get_red(backdrop).Int()),
        static_cast<uint8_t>(krl::colour_get_green(backdrop).Int()),
        static_cast<uint8_t>(krl::colour_get_blue(backdrop).Int())};
    constexpr int W = modules_test::WIDTH, H = modules_test::HEIGHT;
    Bytes view(static_cast<size_t>(W * H * 4));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* out = &view[static_cast<size_t>(y * W + x) * 4];
            modules_test::Backdrop(out, backdropRgb);
            modules_test::Over(out, behind, W, H, x, y);
            modules_test::Over(out, plane, 512, 480, x, y);
            modules_test::Over(out, front, W, H, x, y);
        }
    return view;
}

Bytes ShownView()
{
    modules_test::FillTheSurface(true);
    g.set_active_nam(0);
    return modules_test::DrawnBy(ModuleNamDraw);
}

// The colour table as packed 0xRRGGBB values, to compare two of them.
std::vector<int> Packed(const reference::ColourTable& colours)
{
    std::vector<int> packed;
    for (const reference::Rgb& c : colours)
        packed.push_back(c.red << 16 | c.green << 8 | c.blue);
    return packed;
}

uint8_t OamByte(int at) { return AppHarness::BufferBytes(g.buffer_oam_nes())[static_cast<size_t>(at)]; }

TEST_F(HotkeysViewGl, SpritesMovedByAHeldArrowShowWhereTheyWentInTheView)
{
    constexpr int FIRST = 3, SECOND = 40;
    int firstX = 0, secondX = 0;
    std::vector<std::function<void()>> frames = {[&] {
        modules_test::Seed(21);
        firstX = OamByte(4 * FIRST + 3);
        secondX = OamByte(4 * SECOND + 3);
        g.set_selectedsprites(krl::Value::Array({FIRST, SECOND}));
        g.set_mousecontext(0);
        PressKey(qor::key::RIGHT);
    }};
    for (int step = 0; step < HELD_STEPS; ++step)
        frames.emplace_back([] { krl::CallScript(HKOam); });
    frames.emplace_back([&] {
        ReleaseKey(qor::key::RIGHT);
        EXPECT_EQ(OamByte(4 * FIRST + 3), (firstX + HELD_STEPS) % 256);
        EXPECT_EQ(OamByte(4 * SECOND + 3), (secondX + HELD_STEPS) % 256);
    });
    frames.emplace_back([] {
        krl::CallScript(SurfacesUpdater);
        EXPECT_EQ(reference::PictureDifference("held-arrow-move", ShownView(), ReferenceView(), 256), "");
    });
    Frames(frames);
}

TEST_F(HotkeysViewGl, TheRedEmphasisSwitchRetintsTheViewEndToEnd)
{
    std::vector<int> plain;
    Frames({[] {
                modules_test::Seed(22);
                g.set_emphred(false);
                krl::CallScript(SurfUpdateAll);
            },
        [&] {
            plain = Packed(PaletteMemoryColours());
            krl::CallScript(BtEmphRedSwitch);
        },
        [] {},
        [&] {
            krl::CallScript(SurfacesUpdater);
            EXPECT_NE(Packed(PaletteMemoryColours()), plain)
                << "the switch must change the colours, or the check proves nothing";
            EXPECT_EQ(reference::PictureDifference("red-emphasis", ShownView(), ReferenceView(), 256), "");
        }});
}

}  // namespace
