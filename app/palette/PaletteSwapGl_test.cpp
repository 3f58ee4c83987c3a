// The five palette-swap set-ups as the GPU draws through them, read back from SDL's offscreen
// OpenGL device and held against the CPU reference's colouring of seeded pages and nametables; and
// the set-ups' handles, flags and resets.

#include <gtest/gtest.h>

#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "nametable/Nametable.h"
#include "oam/SpriteImagesReference_test.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Bytes = std::vector<uint8_t>;
using PaletteSwapGl = OffscreenGlHarness;
using PaletteSwap = AppHarness;

// Every set-up as the start-up makes it.
void SetUpAll()
{
#define QOR_SET_UP_SWAP_SHADER(init, set, reset, shader, ...) krl::CallScript(init, shader);
    QOR_SWAP_SHADERS(QOR_SET_UP_SWAP_SHADER)
#undef QOR_SET_UP_SWAP_SHADER
}

// Random CHR pages, nametables and palette memory, a system palette whose colours tell their
// numbers apart, and the surfaces rebuilt; the reference's colour table is returned.
reference::ColourTable Seed(unsigned seed)
{
    std::mt19937 random(seed);
    for (const int buffer : {g.buffer_chr_nes(), g.buffer_nam_nes(), g.buffer_dat_nes()}) {
        krl::BufferBytes bytes = krl::bytes(buffer);
        for (uint8_t& byte : bytes.Span(0, bytes.Size()))
            byte = static_cast<uint8_t>(random() % (buffer == g.buffer_dat_nes() ? 70 : 256));
    }
    krl::Value system = krl::Value::Array();
    for (int colour = 0; colour < 64; ++colour)
        system.SetAt(colour, krl::make_color_rgb(255 - 4 * colour, 3 * colour, (colour * 53) % 256));
    g.set_nespalette(system);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    g.set_bgbank(0);
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    SetUpAll();

    return PaletteMemoryColours();
}

// Draws `surface` at (0, 0) of a cleared target of its size between the set and the reset.
template <typename Set, typename Reset>
Bytes DrawnThrough(int surface, int width, int height, Set set, Reset reset)
{
    return AppHarness::DrawnBytes(width, height, [&] {
        set();
        krl::draw_surface(surface, 0, 0);
        reset();
    });
}

TEST_F(PaletteSwapGl, SeededPagesShowTheReferenceColours)
{
    ExpectCleanRun(RunInFrame([] {
        for (const unsigned seed : {1u, 2u}) {
            const std::string name = "palette-swap-" + std::to_string(seed);
            SCOPED_TRACE(name);
            const reference::ColourTable colours = Seed(seed);
            const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
            const reference::Values page = reference::Page(std::span(chr).subspan(0, 4096));
            const int flat = g.get(qor::ChrForms(0).flat);
            const auto plain = [] { krl::CallScript(pal_swap_reset); };
            EXPECT_EQ(reference::PictureDifference(name + "-plain",
                          DrawnThrough(
                              flat, 128, 128, [] { krl::CallScript(pal_swap_set, g.bothpalsrgba(), 5); }, plain),
                          reference::Coloured(page, colours, 5), 128),
                "");
            EXPECT_EQ(reference::PictureDifference(name + "-stamp",
                          DrawnThrough(
                              flat, 128, 128, [] { krl::CallScript(pal_swap_set_stamp, g.bothpalsrgba(), 2); },
                              [] { krl::CallScript(pal_swap_reset_stamp); }),
                          reference::Coloured(page, colours, 2), 128),
                "");
            EXPECT_EQ(reference::PictureDifference(name + "-nesmaker",
                          DrawnThrough(
                              flat, 128, 128, [] { krl::CallScript(pal_swap_set_nesmaker, g.bothpalsrgba(), 5); },
                              [] { krl::shader_reset(krl::Value()); }),
                          reference::Coloured(page, colours, 0), 128),
                "");
            EXPECT_EQ(
                reference::PictureDifference(name + "-nametables",
                    DrawnThrough(
                        g.fournamssurf(), 512, 480, [] { krl::CallScript(pal_swap_set_nam, g.bothpalsrgba()); },
                        [] { krl::CallScript(pal_swap_reset_nam); }),
                    reference::ColouredNametables(chr, 0, AppHarness::BufferBytes(g.buffer_nam_nes()), colours), 512),
                "");
        }
    }));
}

TEST_F(PaletteSwap, HandlesFlagsAndResets)
{
    ExpectCleanRun(RunInFrame([] {
        krl::SetGlobal<"Pal_Shader_Nesmaker_Is_Set">(true);
        SetUpAll();
        EXPECT_FALSE(krl::Global<"Pal_Shader_Nesmaker_Is_Set">().Truthy());
        EXPECT_FALSE(krl::Global<"Pal_Shader_Is_Set">().Truthy());
        EXPECT_GE(krl::Global<"Attr_Texture_Oam">().Real(), 0);
        EXPECT_GE(krl::Global<"Pal_Attr_Stamp">().Real(), 0);
        const krl::Value colours = krl::CallScript(GetSubpalColors);

        // A reset whose set-up is not in force leaves the shader alone.
        krl::CallScript(pal_swap_set_stamp, colours, 1);
        krl::CallScript(pal_swap_reset);
        EXPECT_EQ(krl::shader_current().Int(), qor::shader::sh_palette_swap_stamp);
        krl::CallScript(pal_swap_reset_stamp);
        EXPECT_EQ(krl::shader_current().Int(), -1);
        krl::CallScript(pal_swap_set_nam, colours);
        krl::CallScript(pal_swap_reset_stamp);
        EXPECT_EQ(krl::shader_current().Int(), qor::shader::sh_palette_swap_nametables);
        EXPECT_FALSE(krl::Global<"Pal_Shader_Is_Set_Stamp">().Truthy());
        krl::CallScript(pal_swap_reset_nam);
        EXPECT_EQ(krl::shader_current().Int(), -1);

        // A shader without one of the names: that handle is -1, the others are found.
        krl::CallScript(pal_swap_init_system, qor::shader::sh_palette_swap_sprites);
        EXPECT_EQ(krl::Global<"Pal_Attr">().Real(), -1);
        EXPECT_GE(krl::Global<"Pal_AllCols">().Real(), 0);
    }));
}

// The runtime's error ends the program, so the run goes on in a child process, whose report on
// the output console is read on its error stream.
TEST_F(PaletteSwap, AMissingShaderIsAnIllegalHandle)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            RunInFrame([] { krl::CallScript(pal_swap_init_system_oam, 99); });
        },
        ::testing::ExitedWithCode(1), "Illegal shader handle");
}

}  // namespace
