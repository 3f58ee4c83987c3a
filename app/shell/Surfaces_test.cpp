// The views' surfaces against their update flags: what is rebuilt, when, and from which bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Surfaces = AppHarness;

constexpr int FLAG_COUNT = 11;

// The flags as a text of 0 and 1, flag 0 first.
std::string Flags()
{
    std::string flags;
    for (int flag = 0; flag < FLAG_COUNT; ++flag)
        flags += g.surfneedsupdate(flag).Truthy() ? '1' : '0';
    return flags;
}

void LowerAll()
{
    for (int flag = 0; flag < FLAG_COUNT; ++flag)
        g.set_surfneedsupdate(flag, false);
}

TEST_F(Surfaces, TheStartUpRaisesEveryFlagAndTheUpdaterBuildsThePagesFromTheirBuffers)
{
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(g.surfneedsupdate().ArrayLength(), FLAG_COUNT);
        EXPECT_EQ(Flags(), "11111111111");
        krl::bytes(g.buffer_chr1_rgba())[4 * 130] = 180;
        krl::CallScript(SurfacesUpdater);
        // The 8x16 arrangements wait for 8x16 mode.
        EXPECT_EQ(Flags(), "00000000111");
        for (const double page : {g.chr0surf(), g.chr1surf(), g.chr2surf()})
            EXPECT_TRUE(krl::surface_exists(page).Truthy()) << page;
        EXPECT_EQ(PagePictureBytes(g.chr1surf()), BufferBytes(g.buffer_chr1_rgba()));
        EXPECT_EQ(PagePictureBytes(g.chr1surf())[4 * 130], 180);
        EXPECT_EQ(PagePictureBytes(g.chr0surf()), BufferBytes(g.buffer_chr0_rgba()));

        g.set_spr8x16mode(1);
        krl::CallScript(SurfacesUpdater);
        EXPECT_EQ(Flags(), "00000000000");
    }));
}

TEST_F(Surfaces, NothingRaisedAndNothingLostRebuildsNothing)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(SurfacesUpdater);
        const int pages[] = {g.chr0surf(), g.chr1surf(), g.chr2surf()};
        krl::bytes(g.buffer_chr0_rgba())[0] = 99;
        LowerAll();
        krl::CallScript(SurfacesUpdater);
        EXPECT_EQ(g.chr0surf(), pages[0]);
        EXPECT_EQ(g.chr1surf(), pages[1]);
        EXPECT_EQ(g.chr2surf(), pages[2]);
        // The page still shows what it showed.
        EXPECT_NE(PagePictureBytes(g.chr0surf())[0], 99);
    }));
}

TEST_F(Surfaces, ARaisedOrLostPageIsRebuiltAndItsFlagLowered)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(SurfacesUpdater);
        LowerAll();
        krl::bytes(g.buffer_chr0_rgba())[8] = 50;
        krl::bytes(g.buffer_chr2_rgba())[8] = 100;
        g.set_surfneedsupdate(0, 1);
        // Page 2's surface is lost with its flag lowered.
        krl::CallScript(SurfaceFree, g.chr2surf());
        const double surfaces = krl::ds_list_size(g.surfaces()).Real();
        krl::CallScript(SurfacesUpdater);
        EXPECT_EQ(Flags(), "00000000000");
        EXPECT_EQ(PagePictureBytes(g.chr0surf())[8], 50);
        EXPECT_EQ(PagePictureBytes(g.chr2surf())[8], 100);
        // The raised page's old surface was freed, not left behind: only the lost page's is new.
        EXPECT_EQ(krl::ds_list_size(g.surfaces()).Real(), surfaces + 1);
    }));
}

}  // namespace
