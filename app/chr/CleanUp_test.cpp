// The clean-up's wiring in the editor: the confirmation runs the kernels on the document's working
// copies, nametables and OAM and marks the pages changed; the popup opens with its suggestion and
// its switches show the options they change.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "chr/kernels/CleanUp.h"
#include "harness/AppHarness.h"
#include "harness/PopupProbe_test.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Shell.h"

// Fills the editor's live buffers with repeatable pseudo-random data, runs the popup's scripts
// inside a frame, and compares globals, switch counters and bytes with copies taken beforehand.
// The first test computes its expected bytes by running the kernels on such copies. The second
// creates the popup object directly and calls a toggle script by hand, while the third goes
// through the menu script and presses the popup's own buttons. In each, the banks, options and
// buffers must be set before the step under test, since the scripts read them from shared globals.
KRL_DECLARE_SCRIPT(BtScrConfirmUnusedTiles);
KRL_DECLARE_SCRIPT(BtCleanUnusedToggle);
KRL_DECLARE_SCRIPT(BtScrUnusedTiles);

namespace {

using CleanUpWiring = AppHarness;
using Bytes = std::vector<uint8_t>;

// One page as an image: 16 by 16 tiles of 8 by 8 pixels, 4 bytes a pixel, 65536 bytes in all.
constexpr int COPY_BYTES = 128 * 128 * 4;

// The two fields of a button that a switch refresh depends on: the script it is matched by and the
// counter holding its state.
#define QOR_TEST_SWITCH_VARIABLES(X) X(myscript, Any) X(counter, Real)
KRL_INSTANCE(TestSwitch, QOR_TEST_SWITCH_VARIABLES)
#define QOR_TEST_POPUP_VARIABLES(X) X(comment, Any) X(box1, Any) X(box3, Any)
KRL_INSTANCE(TestPopup, QOR_TEST_POPUP_VARIABLES)

std::span<uint8_t> Copy(int page) { return krl::bytes(qor::ChrWorkingCopy(page)).Span(0, COPY_BYTES); }

// Pages whose tiles repeat a few motifs, nametables and sprites naming some of them.
void Seed(unsigned seed)
{
    // A fixed seed gives the same bytes on each run, so a failure can be reproduced.
    std::mt19937 random(seed);
    for (int page = 0; page < 2; ++page) {
        std::span<uint8_t> copy = Copy(page);
        for (int t = 0; t < 256; ++t) {
            // Four greys, 0, 50, 100 and 150, give only four different tiles among the 256 of a
            // page, so repeats are certain. Grey 0 leaves the tile entirely black.
            const uint8_t grey = static_cast<uint8_t>((random() % 4) * 50);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    // A tile is 32 bytes wide and a pixel row 512 bytes, so a row of tiles takes
                    // 4096. Tile 17 at x 2, y 1 lies at 32 + 4096 + 512 + 8 = 4648.
                    uint8_t* pixel = &copy[static_cast<size_t>((t % 16) * 32 + (t / 16) * 4096 + y * 512 + x * 4)];
                    pixel[0] = pixel[1] = pixel[2] = static_cast<uint8_t>(x == y ? grey : 0);
                    pixel[3] = 255;
                }
            }
        }
    }
    // Values stay below 60, so the nametables never name tiles 60 to 255 and there are unused
    // tiles to clear.
    for (uint8_t& byte : qor::NametableBytes())
        byte = static_cast<uint8_t>(random() % 60);
    for (uint8_t& byte : krl::bytes(g.buffer_oam_nes()).Span(0, 256))
        byte = static_cast<uint8_t>(random() % 200);
}

TEST_F(CleanUpWiring, TheConfirmationGivesTheKernelsBytesAndMarksEveryPage)
{
    // Runs with the 8x16 pairing off and on, seeding afresh each time because the previous round
    // changed the live buffers.
    for (const bool pairs : {false, true}) {
        ExpectCleanRun(RunInFrame([pairs] {
            Seed(7);
            g.set_cleanchr(2);
            g.set_cleanbg(true);
            g.set_cleanspr(true);
            g.set_cleanproj(true);
            g.set_clean8x16(pairs);
            g.set_cleanunused(true);
            g.set_cleanunusedsort(true);
            // Both duplicate operations are off, so the confirmation should do no more than the
            // two kernel calls made below.
            g.set_cleandupli(false);
            g.set_cleanduplisort(false);
            g.set_cleanselected(false);
            // Copied before the confirmation runs, as it rewrites the live buffers; these vectors
            // become the expected result.
            Bytes page0(Copy(0).begin(), Copy(0).end()), page1(Copy(1).begin(), Copy(1).end());
            Bytes nam(qor::NametableBytes().begin(), qor::NametableBytes().end());
            const std::span<uint8_t> oamNow = krl::bytes(g.buffer_oam_nes()).Span(0, 256);
            Bytes oam(oamNow.begin(), oamNow.end());
            qor::chr::CleanSettings s;
            s.pages = 2;
            s.background = s.sprites = true;
            s.pairs = pairs;
            // Works out the page from the bank directly, bank 0 for page 0 and anything else for
            // page 1, instead of calling the helper the scripts use.
            s.backgroundPage = krl::Value(g.bgbank()) == 0 ? 0 : 1;
            s.spritePage = krl::Value(g.sprbank()) == 0 ? 0 : 1;
            s.blankColour = g.rawattrcolors(0).Int();
            // The document refers to the local vectors without copying them, so the kernels write
            // the expected bytes straight into `page0`, `page1`, `nam` and `oam`.
            const qor::chr::CleanDocument expected{page0, page1, nam, oam};
            // Clearing comes before sorting, the order the confirmation script keeps.
            qor::chr::ClearUnusedTiles(expected, s);
            qor::chr::SortUsedTiles(expected, s);

            // Cleared first, so that a flag found set afterwards can only come from the
            // confirmation.
            for (int flag = 0; flag < 11; ++flag)
                g.set_surfneedsupdate(flag, false);
            krl::CallScript(BtScrConfirmUnusedTiles);
            EXPECT_EQ(Bytes(Copy(0).begin(), Copy(0).end()), page0);
            EXPECT_EQ(Bytes(Copy(1).begin(), Copy(1).end()), page1);
            EXPECT_EQ(Bytes(qor::NametableBytes().begin(), qor::NametableBytes().end()), nam);
            // `oamNow` is a view of the live buffer taken before the run, so it now shows the
            // bytes the scripts wrote.
            EXPECT_EQ(Bytes(oamNow.begin(), oamNow.end()), oam);
            EXPECT_EQ(krl::Value(g.chrchanged()), 3);
            for (int flag = 0; flag < 11; ++flag)
                EXPECT_TRUE(g.surfneedsupdate(flag).Truthy()) << flag;
        }));
    }
}

TEST_F(CleanUpWiring, ThePopupOpensWithItsSuggestionAndSwitchesFollowTheirOptions)
{
    ExpectCleanRun(RunInFrame([] {
        // Puts the background on page 1 and the sprites on page 0, which makes the suggested page
        // and its caption below predictable.
        g.set_bgbank(1);
        g.set_sprbank(0);
        Seed(3);
        const Bytes page0(Copy(0).begin(), Copy(0).end());
        const Bytes nam(qor::NametableBytes().begin(), qor::NametableBytes().end());
        // Creating the instance runs its `Create_0` event, which stores the suggestion and builds
        // the boxes.
        const krl::Value popup = krl::instance_create_depth(0, 0, 0, qor::object::obj_popup_unusedtiles);
        // Opening (and closing without Ok) changes no tile and no reference.
        EXPECT_EQ(Bytes(Copy(0).begin(), Copy(0).end()), page0);
        EXPECT_EQ(Bytes(qor::NametableBytes().begin(), qor::NametableBytes().end()), nam);
        // The editor starts on the nametable module: the background's page only.
        EXPECT_EQ(krl::Value(g.cleanchr()), 1);
        EXPECT_TRUE(g.cleanbg());
        EXPECT_FALSE(g.cleanspr());
        EXPECT_TRUE(g.cleanunused() && g.cleanunusedsort() && g.cleanproj());
        // Index 3 is the caption for page value 1, after the label, the script and the caption for
        // value 0.
        EXPECT_EQ(g.btn_cleanchrtoggle(3).Text(), "CHR: 1 (BG)");
        TestPopup fields(popup);
        EXPECT_EQ(fields.comment().Text(), "Default settings are automatically suggested");
        EXPECT_EQ(fields.box1()[0].Text(), "Filters");
        // In a built box, index 0 is the title and index 3 the list of switches, each a pair of
        // descriptor and opening value.
        EXPECT_EQ(fields.box1()[3].ArrayLength(), 5);
        EXPECT_EQ(fields.box1()[3][0][1], 1);
        EXPECT_EQ(fields.box1()[3][1][0], g.btn_cleanbgtoggle());
        EXPECT_EQ(fields.box3()[0].Text(), "Repeated tiles?");

        // A control button with a different script: its counter of 5 must survive the refresh.
        TestSwitch sortUsed(krl::instance_create_depth(0, 0, 0, qor::object::obj_button));
        sortUsed.set_myscript(krl::asset_get_index("BtScrUnusedTiles"));
        sortUsed.set_counter(5);
        TestSwitch sortUsedSwitch(krl::instance_create_depth(0, 0, 0, qor::object::obj_button));
        sortUsedSwitch.set_myscript(krl::asset_get_index("BtCleanUnusedSortToggle"));
        // Starts at 1, the off state, so that the refresh has to move it to 2.
        sortUsedSwitch.set_counter(1);
        // Sets up the case where switching `cleanunused` off would leave neither operation of this
        // family on.
        g.set_cleanunusedsort(false);
        krl::CallScript(BtCleanUnusedToggle);  // clear unused off with sort used off: sort used on
        EXPECT_FALSE(g.cleanunused());
        EXPECT_TRUE(g.cleanunusedsort());
        EXPECT_EQ(sortUsedSwitch.counter(), 2);
        EXPECT_EQ(sortUsed.counter(), 5);
    }));
}

// The menu entry opens the window with its switches; a switch changes the options and the switches of
// the options it turns; Cancel leaves every byte, Ok runs the clean-up and marks the pages.
TEST_F(CleanUpWiring, TheMenuOpensThePopupWhoseButtonsRunOrCancelTheCleanUp)
{
    using qor::ui::probe::PopupButton;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        ExpectCleanRun(RunInFrame([ok] {
            g.set_bgbank(1);
            g.set_sprbank(0);
            Seed(11);
            // Starts from 0, so the final check can tell Ok, which gives 3, from Cancel, which
            // leaves 0.
            g.set_chrchanged(0);
            const Bytes page1(Copy(1).begin(), Copy(1).end());
            const Bytes nam(qor::NametableBytes().begin(), qor::NametableBytes().end());
            krl::CallScript(BtScrUnusedTiles);
            const qor::ui::PopupWindow window(krl::instance_find(qor::object::obj_popup_unusedtiles, 0));
            EXPECT_EQ(window.text(), krl::Value("Pattern table (CHR) cleanup tool"));
            EXPECT_EQ(window.colnum(), 2);
            // States are option values plus one: page 1 shows as 2, an option that is on as 2, one
            // that is off as 1. The nine rows are the nine switches of the three boxes.
            const struct {
                const char* script;
                double state;
            } shown[] = {{"BtCleanChrToggle", 2}, {"BtCleanBgToggle", 2}, {"BtCleanSprToggle", 1},
                {"BtCleanProjToggle", 2}, {"BtClean8x16Toggle", 1}, {"BtCleanUnusedToggle", 2},
                {"BtCleanUnusedSortToggle", 2}, {"BtCleanSelectedToggle", 1}, {"BtCleanDupliToggle", 1}};
            for (const auto& widget : shown) {
                SCOPED_TRACE(widget.script);
                const krl::Value instance = PopupButton(widget.script);
                // Stops the lambda here if the popup has no such button, before its counter is
                // read.
                ASSERT_NE(instance, krl::Value());
                EXPECT_EQ(qor::ui::Button(instance).counter(), widget.state);
            }
            // The caption for a counter sits one place further in the descriptor, so counter 2
            // reads index 3.
            EXPECT_EQ(g.btn_cleanchrtoggle(1 + int(qor::ui::Button(PopupButton("BtCleanChrToggle")).counter())),
                krl::Value("CHR: 1 (BG)"));

            // Turning duplicates on must turn both unused-tile operations off, in the globals and
            // on their switches alike.
            qor::ui::probe::Press("BtCleanDupliToggle");
            EXPECT_TRUE(g.cleandupli());
            EXPECT_FALSE(g.cleanunused() || g.cleanunusedsort());
            EXPECT_EQ(qor::ui::Button(PopupButton("BtCleanDupliToggle")).counter(), 2);
            EXPECT_EQ(qor::ui::Button(PopupButton("BtCleanUnusedToggle")).counter(), 1);
            EXPECT_EQ(qor::ui::Button(PopupButton("BtCleanUnusedSortToggle")).counter(), 1);

            qor::ui::probe::Press(ok ? "BtScrConfirmUnusedTiles" : "BtScrCancel");
            EXPECT_EQ(krl::instance_number(qor::object::obj_popup_unusedtiles).Int(), 0);
            EXPECT_TRUE(qor::ui::probe::PopupButtons().empty());
            EXPECT_EQ(krl::Value(g.chrchanged()), ok ? 3 : 0);
            // Only duplicate clearing is still on at this point. With four distinct tiles on the
            // page, Ok is bound to find repeats, and the nametables change too as their references
            // follow; Cancel must leave both as they were.
            EXPECT_EQ(Bytes(Copy(1).begin(), Copy(1).end()) == page1, !ok) << "duplicates on the background's page";
            EXPECT_EQ(Bytes(qor::NametableBytes().begin(), qor::NametableBytes().end()) == nam, !ok);
        }));
    }
}

}  // namespace
