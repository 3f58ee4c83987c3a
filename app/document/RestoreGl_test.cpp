// An undo draws again only the view surfaces that its level changes: what the GPU shows after the
// restore equals what every surface drawn afresh shows, for an edit of each part of the document.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "document/Document.h"
#include "harness/OffscreenGlHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using RestoreGl = OffscreenGlHarness;
using Pictures = std::vector<std::vector<uint8_t>>;
using Var = QorController::Var;

// The generator comes by reference, so each buffer continues one sequence and no two fills start
// with the same bytes; only the low 8 bits of each draw are kept.
void FillRandomly(int buffer, int size, std::mt19937& random)
{
    krl::BufferBytes bytes = krl::bytes(buffer);
    for (int at = 0; at < size; ++at)
        bytes[at] = static_cast<uint8_t>(random());
}

// Every surface drawn from the document, the palette panel's images among them, read back.
Pictures ViewPictures()
{
    // The surfaces go in by a fixed order, so two results compare surface by surface. The bytes
    // are copies, which later drawing does not alter.
    Pictures pictures;
    for (const int surface : {g.chr0surf(), g.chr1surf(), g.chr2surf(), g.fournamssurf(), g.namattrsurf(),
             g.oamsurf(), g.backsurf(), g.frontsurf(), static_cast<int>(g.palspriteboth()),
             static_cast<int>(g.palspritebg()), static_cast<int>(g.palspritesp())})
        pictures.push_back(AppHarness::SurfaceBytes(
            surface, krl::surface_get_width(surface).Int(), krl::surface_get_height(surface).Int()));
    return pictures;
}

void DrawEverySurface()
{
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
}

TEST_F(RestoreGl, AnUndoShowsWhatEverySurfaceDrawnAfreshShows)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            const char* edit;
            std::function<void()> apply;
            bool shown = true;  // whether these surfaces show the edit
        };
        // Adding 37 modulo 256 changes the byte whatever the random fill put there: 250 becomes
        // 31.
        const auto bump = [](int buffer, int at) {
            krl::bytes(buffer)[at] = static_cast<uint8_t>(krl::bytes(buffer)[at] + 37);
        };
        const Case cases[] = {
            {"a nametable tile", [&] { bump(g.buffer_nam_nes(), 5); }},
            {"an attribute", [&] { bump(g.buffer_nam_nes(), 960); }},
            {"a pixel of page 0", [&] { bump(g.buffer_chr0_rgba(), 0); }},
            {"a pixel of page 1", [&] { bump(g.buffer_chr1_rgba(), 4 * 129); }},
            {"two rows of page 1 far apart",
                [&] {
                    // At four bytes a pixel and 128 pixels a row, these are bytes 1556 (row 3,
                    // column 5) and 46388 (row 90, column 77), so a restore that redraws only one
                    // of the changed rows fails.
                    bump(g.buffer_chr1_rgba(), 4 * (128 * 3 + 5));
                    bump(g.buffer_chr1_rgba(), 4 * (128 * 90 + 77));
                }},
            {"a sprite's tile", [&] { bump(g.buffer_oam_nes(), 1); }},
            {"a palette entry", [&] { krl::bytes(g.buffer_dat_nes())[1] = 0x16; }},
            {"the shared background colour", [&] { krl::bytes(g.buffer_dat_nes())[0] = 0x2A; }},
            {"a sprite colour", [&] { krl::bytes(g.buffer_dat_nes())[17] = 0x16; }},
            {"a system colour",
                [&] {
                    // The system colour to change is looked up through palette entry 18, so the
                    // edit hits a colour that the palette uses.
                    const int colour = krl::bytes(g.buffer_dat_nes())[18];
                    g.set_nespalettefile(colour, krl::make_color_rgb(1, 2, 3));
                }},
            {"the background bank", [&] { g.set_bgbank(1 - g.bgbank()); }},
        };
        std::mt19937 random(93);
        for (const Case& each : cases) {
            FillRandomly(g.buffer_chr0_rgba(), g.rgbasize(), random);
            FillRandomly(g.buffer_chr1_rgba(), g.rgbasize(), random);
            FillRandomly(g.buffer_nam_nes(), g.ppu_size_nam() * 4, random);
            FillRandomly(g.buffer_oam_nes(), g.oam_size(), random);
            DrawEverySurface();
            // After the first case the history position stands one level back, at the restored
            // level, so this save first deletes the edited level that the previous case left as
            // its redo branch.
            krl::CallScript(SaveState);
            // Read after the save, so it is the position of the level without the edit.
            const int before = g.historypos();
            each.apply();
            // The surfaces must show the edit before the undo. Left undrawn, they would still hold
            // the old picture, and a restore that redraws nothing would pass.
            DrawEverySurface();
            krl::CallScript(SaveState);
            const Pictures edited = ViewPictures();

            g.set_historypos(before);
            krl::CallScript(LoadState);
            // Read back before the full redraw below, which would cover up any surface the restore
            // missed.
            const Pictures restored = ViewPictures();
            DrawEverySurface();
            EXPECT_EQ(restored, ViewPictures()) << each.edit;
            // Equality alone would also pass for an edit that no surface shows, so the restored
            // pictures must differ from the edited ones too.
            if (each.shown) {
                EXPECT_NE(restored, edited) << each.edit << ": the undo shows the level it restored";
            }
        }
    }));
}

}  // namespace
