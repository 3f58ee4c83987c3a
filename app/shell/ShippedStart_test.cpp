// The editor as it ships: started on its own tutorial project, with its default tool, and clicked as
// a new user clicks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

class ShippedStart : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        std::filesystem::create_directories(root + "/program/bins");
        std::filesystem::copy_file(VORNALT_TUTORIAL_PROJECT, root + "/program/bins/SampleProj-001.qor");
    }
};

using namespace harness;
// The sprite module's screen view at zoom 1 from (35, 42) (oam/OamModule.cpp's areas).
constexpr int SCREEN_X = 35, SCREEN_Y = 42;

// One click of the default tool, the pencil, in colour 1 on the sprite screen: a sprite with a free
// tile under the pointer, and no runtime error on the way.
TEST_F(ShippedStart, ThePencilPaintsASpriteOnTheSpriteScreen)
{
    std::vector<uint8_t> before;
    SetDrawn(true);
    ExpectCleanRun(RunSteps({
        Do([] {
            krl::CallScript(BtScrModuleOam);
            // The default colour is the backdrop's, which paints a blank tile and places nothing.
            g.set_activecolindex(17);
            AppHarness::MoveMouse(SCREEN_X + 100, SCREEN_Y + 60);
        }),
        Wait(2),
        Do([&] { before = AppHarness::BufferBytes(g.buffer_oam_nes()); }),
        Press(),
        Wait(2),
        Release(),
        Wait(3),
        Do([&] {
            const std::vector<uint8_t> after = AppHarness::BufferBytes(g.buffer_oam_nes());
            bool placed = false;
            std::string changed;
            for (size_t at = 0; at + 3 < after.size() && at < 256; at += 4) {
                if (after[at] != before[at] || after[at + 3] != before[at + 3])
                    changed += std::to_string(at / 4) + ": y " + std::to_string(after[at]) + " x "
                        + std::to_string(after[at + 3]) + "; ";
                placed = placed || (after[at] != before[at] && after[at] == 56 && after[at + 3] == 96);
            }
            EXPECT_TRUE(placed) << "a sprite on the cell of (100, 60); changed: " << changed;
        }),
    }));
}

// The default colour, $0F, is the backdrop's: the pencil's click on the sprite screen places nothing,
// so the project stays as saved and no undo level is added.
TEST_F(ShippedStart, APencilClickThatChangesNothingLeavesTheProjectSaved)
{
    double levels = 0;
    std::vector<uint8_t> sprites;
    ExpectCleanRun(RunSteps({
        Do([] {
            krl::CallScript(BtScrModuleOam);
            AppHarness::MoveMouse(SCREEN_X + 100, SCREEN_Y + 60);
        }),
        Wait(2),
        Do([&] {
            EXPECT_FALSE(g.qorunsaved());
            levels = krl::ds_list_size(g.actionhistory()).Real();
            sprites = AppHarness::BufferBytes(g.buffer_oam_nes());
        }),
        Press(),
        Wait(2),
        Release(),
        Wait(3),
        Check([&] {
            EXPECT_EQ(AppHarness::BufferBytes(g.buffer_oam_nes()), sprites);
            EXPECT_FALSE(g.qorunsaved());
            EXPECT_EQ(krl::ds_list_size(g.actionhistory()).Real(), levels);
        }),
    }));
}

}  // namespace
