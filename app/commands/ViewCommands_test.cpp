// The view, MMC5, tooltip and popup commands run as the menus and switches run them, checked on the
// controller and, for the privacy page, on what the browser opener was handed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace fs = std::filesystem;

namespace {

using ViewCommands = AppHarness;

// One command runs both zoom scripts, so each half starts one view at its limit and the other a
// step away: going in, the nametable stays at 16 while CHR goes from 8 to 16; going out, the
// nametable goes from 2 to 1 while CHR stays at 2.
TEST_F(ViewCommands, TheMenuZoomStepsEachViewWithinItsOwnLimit)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_viewz(16);
        g.set_viewchrz(8);
        krl::CallScript(BtScrZoomInNamChr);
        EXPECT_EQ(g.viewz(), 16);
        EXPECT_EQ(g.viewchrz(), 16);
        g.set_viewz(2);
        g.set_viewchrz(2);
        krl::CallScript(BtScrZoomOutNamChr);
        EXPECT_EQ(g.viewz(), 1);
        EXPECT_EQ(g.viewchrz(), 2);
    }));
}

TEST_F(ViewCommands, TheCyclesStepTheirControllerValues)
{
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(g.aspect(), 0) << "the aspect mode's first value";
        // Three presses make the full round from 0 to 1, 2 and back to 0, so the wrap is checked
        // along with the steps.
        for (const double expected : {1.0, 2.0, 0.0}) {
            krl::CallScript(BtScrAspectSwitch);
            EXPECT_EQ(g.aspect(), expected);
        }
        g.set_showgrid(-1);
        krl::CallScript(BtScrGrid);
        EXPECT_EQ(g.showgrid(), 0);
        // The press at 256 has to wrap to 1 instead of growing further.
        g.set_pensize(256);
        krl::CallScript(BtScrPensize);
        EXPECT_EQ(g.pensize(), 1);
        g.set_showtooltips(true);
        krl::CallScript(BtTooltip);
        // The variable is read from the instance because a truth test on the accessor passes for 1
        // and 2 alike and would not show that the value moved.
        EXPECT_EQ(krl::variable_instance_get(krl::instance_find(qor::object::g, 0), "showtooltips"), 2);
        EXPECT_TRUE(g.showtooltips()) << "2 still shows tooltips";
        krl::CallScript(BtTooltip);
        EXPECT_FALSE(g.showtooltips());
    }));
}

// A full-screen window has no frame and fills a 1920 x 1080 display at zoom 3; back in a window,
// the frame needs room and the zoom is 2.
TEST_F(ViewCommands, FullScreenTakesTheLargestZoomThatFits)
{
    // The display size decides the largest zoom, so it is fixed before the run; the zooms 3 and 2
    // below hold for this size only.
    SetDisplay(1920, 1080);
    ExpectCleanRun(RunInFrame([] {
        // Starting from 1 makes both expected zooms differ from the value before, so neither can
        // pass without the command setting it.
        g.set_zoom(1);
        krl::CallScript(BtScrToggleFullscreen);
        EXPECT_TRUE(krl::window_get_fullscreen().Truthy());
        EXPECT_EQ(g.zoom(), 3);
        krl::CallScript(BtScrToggleFullscreen);
        EXPECT_FALSE(krl::window_get_fullscreen().Truthy());
        EXPECT_EQ(g.zoom(), 2);
    }));
}

TEST_F(ViewCommands, TheMmc5SwitchIsOneUndoableEditThatMarksTheProject)
{
    // Declared outside the callback because it is filled in frame 2 and compared in frame 3.
    double levels = 0;
    ExpectCleanRun(Run([&](int frame) {
        // From the second frame, when the sprite images exist.
        if (frame == 2) {
            // The flag and the mode are cleared first, so the values found after the command are
            // its own work.
            g.set_qorunsaved(false);
            g.set_mmc5mode(0);
            // The history length is taken before the command runs; afterwards the count would no
            // longer show how many entries the edit added.
            levels = krl::ds_list_size(g.actionhistory()).Real();
            krl::CallScript(BtMmc5Switch);
            EXPECT_TRUE(g.save());
            EXPECT_TRUE(g.qorunsaved());
            EXPECT_EQ(g.mmc5mode(), 1);
            for (int image = 0; image < krl::array_length(g.surfneedsupdate()).Int(); ++image)
                EXPECT_TRUE(krl::Value(g.surfneedsupdate(image)).Truthy()) << image;
        }
        if (frame == 3) {
            // Exactly one more entry: a switch recorded in two parts would need two undos and
            // fails here.
            EXPECT_EQ(krl::ds_list_size(g.actionhistory()).Real(), levels + 1);
        }
        // Frame 3 is the last one, as the history check there closes the test.
        return frame < 3;
    }));
}

TEST_F(ViewCommands, TheMetatileImportOpensAnEmptyPopupAndClosesTheDropDown)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_contextlayer(-1);
        krl::CallScript(BtScrImportMtt);
        EXPECT_TRUE(g.popup());
        EXPECT_EQ(g.contextlayer(), -2) << "input stays on the popup's layer";
        // An assertion that ends the callback on failure, since the reads below need an existing
        // popup instance.
        ASSERT_EQ(krl::instance_number(qor::object::obj_popup).Int(), 1);
        const krl::Value popup = krl::instance_find(qor::object::obj_popup, 0);
        EXPECT_EQ(krl::variable_instance_get(popup, "text"), "");
        EXPECT_EQ(krl::variable_instance_get(popup, "wid"), 100);
        EXPECT_EQ(krl::variable_instance_get(popup, "hei"), 100);
    }));
}

TEST_F(ViewCommands, ThePrivacyCommandOpensOurPageAndChangesNothing)
{
    const fs::path bin = root + "/bin";
    const fs::path record = root + "/opened.txt";
    fs::create_directories(bin);
    // The script writes its arguments, one per line, to a .part file and then renames it. The wait
    // below looks only for the record's existence, so the record must not appear under its final
    // name half written.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << record.string() << ".part\nmv "
                                    << record.string() << ".part " << record.string() << "\n";
    // Without the execute permission the search through PATH would pass over the script.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    std::ofstream(root + "/program/privacy.html") << "<p>Vornalt sends nothing.</p>\n";
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string path = std::getenv("PATH");
    // The script's folder comes first so that its xdg-open is found before an installed one; the
    // old folders stay behind it because the script itself needs mv.
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    ExpectCleanRun(RunInFrame([] {
        const double layer = g.contextlayer();
        krl::CallScript(BtScrPrivacy);
        EXPECT_FALSE(g.popup());
        EXPECT_EQ(g.contextlayer(), layer);
        EXPECT_FALSE(g.qorunsaved());
    }));
    setenv("PATH", path.c_str(), 1);
    // The opener runs apart: waited for up to a minute, as late as a loaded machine starts it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Passing the limit does not fail by itself: the record then cannot be read, the text stays
    // empty and the comparison at the end reports it.
    while (!fs::exists(record) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream opened;
    opened << in.rdbuf();
    // The whole text is compared, so a second argument to the opener would add a line and fail.
    // The path is made canonical because the test's root may contain symbolic links.
    EXPECT_EQ(opened.str(), "file:" + fs::weakly_canonical(root + "/program/privacy.html").string() + "\n");
}

}  // namespace
