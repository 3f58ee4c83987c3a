// The sprite images as the GPU draws them, read back from SDL's offscreen OpenGL device and held
// against the CPU reference: the picker coloured through the sprite palette-swap shader, and both
// screen layers, for seeded documents in both sprite sizes, with and without the scanline limit.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "oam/Oam.h"
#include "oam/SpriteImagesReference_test.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;
using SpriteImagesGl = OffscreenGlHarness;

// What a sprite parked below the picture keeps after the two blends: drawn at 0.8 into the cleared
// scratch image, it holds alpha 0.8 x 0.8 there, stored as the byte 163; the shader's colour is
// blended at that alpha, and the alpha blends once more.
constexpr double SCRATCH_ALPHA = 163 / 255.0;
constexpr reference::Fade PARKED{SCRATCH_ALPHA, SCRATCH_ALPHA* SCRATCH_ALPHA};

void Fill(int buffer, std::mt19937& random, int modulo = 256)
{
    krl::BufferBytes bytes = krl::bytes(buffer);
    for (uint8_t& byte : bytes.Span(0, bytes.Size()))
        byte = static_cast<uint8_t>(random() % static_cast<unsigned>(modulo));
}

// Random CHR pages, palette memory and OAM, a system palette whose colours tell their numbers
// apart, the sprite palette swap set up; the reference's colour table is returned.
reference::ColourTable Seed(unsigned seed, bool tall)
{
    std::mt19937 random(seed);
    Fill(g.buffer_chr_nes(), random);
    Fill(g.buffer_dat_nes(), random, 70);
    Fill(g.buffer_oam_nes(), random);
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int sprite = 0; sprite < 64; sprite += 2)
        oam[sprite * 4] = static_cast<uint8_t>(random() % 48);  // crowded lines, where the limit bites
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
    krl::CallScript(pal_swap_init_system_oam, qor::shader::sh_palette_swap_sprites);

    return PaletteMemoryColours();
}

TEST_F(SpriteImagesGl, SeededOamsShowTheReferencePickerAndLayers)
{
    struct Case {
        unsigned seed;
        bool tall;
        int limit;
        int bank;
        int flickerPhase;  // each phase turns the drawing order by 14 entries
    } cases[] = {{1, false, 0, 1, 0}, {2, false, 8, 0, 0}, {3, true, 0, 1, 0}, {4, true, 8, 1, 0}, {5, false, 8, 1, 3},
        {6, true, 8, 0, 1}};
    ExpectCleanRun(RunInFrame([&] {
        for (const Case& c : cases) {
            const std::string name = "sprites-" + std::to_string(c.seed);
            SCOPED_TRACE(name);
            const reference::ColourTable colours = Seed(c.seed, c.tall);
            g.set_sprbank(c.bank);
            g.set_spritelimit(c.limit);
            g.set_flickerphase(c.flickerPhase);
            krl::CallScript(PrerenderOAMPicker);
            krl::CallScript(PrerenderOAM, 0);
            krl::CallScript(PrerenderOAM, 1);

            const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
            const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
            const Bytes picker = reference::Picker(oam, chr, c.bank, c.tall, colours, PARKED);
            EXPECT_EQ(reference::PictureDifference(
                          name + "-picker", AppHarness::SurfaceBytes(g.oamsurf(), 64, 128), picker, 64),
                "");
            // One pixel a sprite, (i mod 8, i div 8), in the raw grey of its sub-palette.
            const Bytes attributes = AppHarness::SurfaceBytes(g.oamattrsurf(), 8, 8);
            for (int sprite = 0; sprite < 64; ++sprite) {
                const krl::Value grey = g.rawattrcolors(oam[static_cast<size_t>(sprite * 4 + 2)] & 3);
                ASSERT_EQ(attributes[static_cast<size_t>(sprite * 4)], krl::colour_get_red(grey).Int()) << sprite;
                ASSERT_EQ(attributes[static_cast<size_t>(sprite * 4 + 3)], 255) << sprite;
            }
            EXPECT_EQ(reference::PictureDifference(name + "-back", AppHarness::SurfaceBytes(g.backsurf(), 256, 240),
                          reference::SpriteLayer(oam, picker, c.tall, c.limit, 0, 14 * c.flickerPhase), 256),
                "");
            EXPECT_EQ(reference::PictureDifference(name + "-front", AppHarness::SurfaceBytes(g.frontsurf(), 256, 240),
                          reference::SpriteLayer(oam, picker, c.tall, c.limit, 1, 14 * c.flickerPhase), 256),
                "");
        }
    }));
}

}  // namespace
