// The four-nametable picture and its overlay as the surfaces hold them after the updater, read back
// from the GPU and held against the CPU reference of seeded documents.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "chr/Chr.h"
#include "harness/AppHarness.h"
#include "harness/PictureDifference_test.h"
#include "nametable/Nametable.h"
#include "nametable/NesReference_test.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using FourNametables = AppHarness;

// Render4Nams takes its pixels from the RGBA page buffers, not from buffer_chr_nes, so both CHR
// pages are prerendered once the random bytes are in. A seed gives the same document on each run,
// since the sequence of std::mt19937 is fixed by the standard.
void Seed(unsigned seed)
{
    std::mt19937 random(seed);
    AppHarness::Randomise(random, {g.buffer_chr_nes(), g.buffer_nam_nes()});
    krl::CallScript(PrerenderChr, 0);
    krl::CallScript(PrerenderChr, 1);
}

TEST_F(FourNametables, SeededDocumentsShowTheReferencePictureAndOverlay)
{
    ExpectCleanRun(RunInFrame([] {
        const struct {
            unsigned seed;
            krl::Value bgbank;
            // The page the reference draws from. Render4Nams takes the first page when BankPage
            // gives 0 and the second otherwise, so a bgbank of 2 is expected to show page 1, just
            // as 1 and true do.
            int page;
        } cases[] = {{1, 0, 0}, {2, 1, 1}, {3, true, 1}, {4, 2, 1}};
        // The cases follow one another in one frame. While the picture surface and its staging
        // buffer stay the same, Render4Nams redraws just the cells that differ, so a changed cell
        // it missed would still show the previous seed.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.seed);
            Seed(c.seed);
            g.set_value(QorController::Var::bgbank, c.bgbank);
            krl::CallScript(SurfUpdateAll);
            krl::CallScript(SurfacesUpdater);
            // Flag 2 is the one the nametable commands raise; the updater has to lower it once the
            // picture is rebuilt.
            EXPECT_FALSE(g.surfneedsupdate(2).Truthy());
            const std::vector<uint8_t> chr = BufferBytes(g.buffer_chr_nes());
            const std::vector<uint8_t> nametables = BufferBytes(g.buffer_nam_nes());
            const std::string name = "four-nametables-" + std::to_string(c.seed);
            EXPECT_EQ(reference::PictureDifference(name, AppHarness::SurfaceBytes(g.fournamssurf(), 512, 480),
                          reference::FourNametables(chr, c.page, nametables), 512),
                "");
            const std::vector<uint8_t> overlay = reference::AttributeOverlay(nametables);
            EXPECT_EQ(reference::PictureDifference(
                          name + "-overlay", AppHarness::SurfaceBytes(g.namattrsurf(), 64, 60), overlay, 64),
                "");
            // The palette map holds what the overlay shows.
            for (int row = 0; row < 60; ++row) {
                for (int column = 0; column < 64; ++column) {
                    // The map is indexed column first, the overlay row by row with four bytes a
                    // cell: column 3 of row 2 is attr_4nams(3)[2] and overlay byte (2 * 64 + 3) *
                    // 4 = 524.
                    const int palette = g.attr_4nams(column)[row].Int();
                    ASSERT_EQ(reference::GREYS[static_cast<size_t>(palette)],
                        overlay[static_cast<size_t>((row * 64 + column) * 4)])
                        << column << "," << row;
                }
            }
            // Four nametables of 1024 bytes each: Render4Nams copies the buffer without reading
            // through it, so it has to seek to this position itself.
            EXPECT_EQ(krl::buffer_tell(g.buffer_nam_nes()).Int(), 4096);
        }
    }));
}

TEST_F(FourNametables, FreedSurfacesComeBackAtTheirSizes)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(Render4Nams);
        krl::CallScript(SurfaceFree, g.fournamssurf());
        krl::CallScript(SurfaceFree, g.namattrsurf());
        krl::CallScript(Render4Nams);
        // The ids are read after the second render, because a surface made anew need not get the
        // id of the freed one.
        for (const auto& [surface, width, height] :
            {std::tuple{g.fournamssurf(), 512, 480}, std::tuple{g.namattrsurf(), 64, 60}}) {
            ASSERT_TRUE(krl::surface_exists(surface).Truthy());
            EXPECT_EQ(krl::surface_get_width(surface).Int(), width);
            EXPECT_EQ(krl::surface_get_height(surface).Int(), height);
        }
        // An all-zero document: tile 0 everywhere, a black overlay.
        krl::CallScript(PrerenderChr, 0);
        krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
        // The attribute bytes are cleared along with the tiles, so each cell falls to palette 0.
        for (uint8_t& byte : nametables.Span(0, nametables.Size()))
            byte = 0;
        krl::CallScript(Render4Nams);
        EXPECT_EQ(reference::PictureDifference("blank-overlay", AppHarness::SurfaceBytes(g.namattrsurf(), 64, 60),
                      reference::AttributeOverlay(BufferBytes(g.buffer_nam_nes())), 64),
            "");
        // The test leaves bgbank at its starting value, which has to select page 0 for this
        // comparison to hold.
        EXPECT_EQ(
            reference::PictureDifference("blank-four-nametables", AppHarness::SurfaceBytes(g.fournamssurf(), 512, 480),
                reference::FourNametables(BufferBytes(g.buffer_chr_nes()), 0, BufferBytes(g.buffer_nam_nes())), 512),
            "");
    }));
}

}  // namespace
