// The OAM module's sprite memory view as the GPU draws it, read back from SDL's offscreen OpenGL
// device: the picker's eight rows laid out as two lines of 32 cells, the caption only in 8x8 mode.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "commands/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "oam/Oam.h"
#include "oam/SpriteImagesReference_test.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;
using OamViewGl = OffscreenGlHarness;

constexpr int TARGET_W = 1280, TARGET_H = 720;
constexpr int VIEW_W = 256;

// Rows [top, top + height) of columns [left, left + width) of an RGBA picture `stride` pixels wide.
Bytes Crop(const Bytes& picture, int stride, int left, int top, int width, int height)
{
    Bytes out;
    for (int y = top; y < top + height; ++y) {
        const auto row = picture.begin() + (static_cast<ptrdiff_t>(y) * stride + left) * 4;
        out.insert(out.end(), row, row + width * 4);
    }
    return out;
}

// CHR pages without value 0 and every sprite on screen: the picker is opaque, so the view shows it
// unblended.
reference::ColourTable SeedOpaqueSprites(unsigned seed, bool tall)
{
    std::mt19937 random(seed);
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    for (size_t i = 0; i < chr.Size(); i += 16)
        for (size_t b = 0; b < 8; ++b)
            chr[i + b] = 0xFF;  // the low plane set everywhere: values 1 or 3
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (size_t i = 0; i < oam.Size(); ++i)
        oam[i] = static_cast<uint8_t>(i % 4 == 0 ? random() % 200 : random() % 256);
    krl::Value system = krl::Value::Array();
    for (int colour = 0; colour < 64; ++colour)
        system.SetAt(colour, krl::make_color_rgb(4 * colour, 255 - 3 * colour, (colour * 37) % 256));
    g.set_nespalette(system);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    g.set_spr8x16mode(tall);
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    return PaletteMemoryColours();
}

TEST_F(OamViewGl, TheMemoryViewLaysThePickerRowsOutAsTwoLinesAndCaptionsOnlyFlatSprites)
{
    ExpectCleanRun(RunInFrame([&] {
        krl::CallScript(BtScrModuleOam);
        for (const bool tall : {false, true}) {
            const std::string name = tall ? "memory-view-8x16" : "memory-view-8x8";
            SCOPED_TRACE(name);
            const reference::ColourTable colours = SeedOpaqueSprites(tall ? 2 : 1, tall);
            const int h = tall ? 16 : 8;
            const int x = static_cast<int>(g.oamp_x()), y = static_cast<int>(g.palette_y());
            ASSERT_LE(x + VIEW_W, TARGET_W);
            ASSERT_LE(y + 2 * h + 12, TARGET_H);
            const krl::Value target = krl::CallScript(SurfaceCreate, TARGET_W, TARGET_H);
            krl::surface_set_target(target);
            krl::draw_clear_alpha(0, 0);
            krl::CallScript(ModuleOamDraw);
            krl::surface_reset_target();
            const Bytes shown = AppHarness::SurfaceBytes(target, TARGET_W, TARGET_H);
            krl::CallScript(SurfaceFree, target);

            const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
            const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
            const Bytes picker = reference::Picker(oam, chr, krl::Value(g.sprbank()).Int(), tall, colours, {});
            Bytes expected;
            for (int line = 0; line < 2 * h; ++line)
                for (int k = 0; k < 4; ++k) {
                    // Picker row 4 * (line / h) + k, pixel line line % h.
                    const int source = (4 * (line / h) + k) * h + line % h;
                    const auto row = picker.begin() + static_cast<ptrdiff_t>(source) * 64 * 4;
                    expected.insert(expected.end(), row, row + 64 * 4);
                }
            EXPECT_EQ(
                reference::PictureDifference(name, Crop(shown, TARGET_W, x, y, VIEW_W, 2 * h), expected, VIEW_W), "");
            // The caption's band under the view, left clear of everything else.
            const Bytes band = Crop(shown, TARGET_W, x, y + 2 * h + 2, VIEW_W, 8);
            bool differs = false;
            for (size_t i = 3; i < band.size(); i += 4)
                differs |= band[i] != 0;
            EXPECT_EQ(differs, !tall);
        }
    }));
}

}  // namespace
