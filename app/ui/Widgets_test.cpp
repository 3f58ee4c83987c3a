// The widgets in the running editor: a switch's sprite and states, its sprite released with it, the
// module widgets' clearing, and the modal layers' counter and history.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "harness/AppHarness.h"
#include "shell/kernels/KeyCodes.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"

namespace {

using Widgets = AppHarness;

// The type given to the switches made here. It lies within 8 to 10, the types ClearBtns removes.
constexpr int SWITCH = 9;

// Builds a definition laid out like those of the interface's tables: the marker, the script, then
// one caption a state from cell 2 on. {"off", "on"} gives four cells.
krl::Value Definition(std::initializer_list<const char*> captions)
{
    krl::Value definition = krl::Value::Array();
    definition.SetAt(0, "DEFAULT");
    definition.SetAt(1, krl::asset_get_index("BtScrDefault"));
    int n = 2;
    for (const char* caption : captions)
        definition.SetAt(n++, caption);
    return definition;
}

// The switch made by CreateSwitch at (10, 20), 41 wide, in the given first state.
qor::ui::Button MakeSwitch(const krl::Value& definition, double state, double& width)
{
    // CreateSwitch returns a pair, the width it took and the instance. The width goes out through
    // the parameter and the instance is wrapped for its variables.
    const krl::Value made = krl::CallScript(CreateSwitch, 10, 20, 41, definition, definition[1], SWITCH, state);
    width = made[0].Real();
    return qor::ui::Button(made[1]);
}

std::vector<std::string> History()
{
    std::vector<std::string> entries;
    const krl::Value queue = g.debug_contextlayer_history();
    // Reading a queue empties it, so a copy is read and the controller's history stays as it was.
    // The copy is a structure of its own and has to be destroyed by hand.
    const krl::Value copy = krl::ds_queue_create();
    krl::ds_queue_copy(copy, queue);
    while (!krl::ds_queue_empty(copy).Truthy())
        entries.push_back(krl::ds_queue_dequeue(copy).Text());
    krl::ds_queue_destroy(copy);
    return entries;
}

// Frame 0 of a switch's sprite is empty, so the counter runs from 1: state 0 gives counter 1 and
// image 1.
TEST_F(Widgets, ASwitchHasAnEmptyFrameThenTwoPerStateAndStaysInItsStates)
{
    ExpectCleanRun(RunInFrame([] {
        double width = 0;
        qor::ui::Button onOff = MakeSwitch(Definition({"off", "on"}), 0, width);
        EXPECT_EQ(width, 42);
        EXPECT_EQ(onOff.x(), 10);
        EXPECT_EQ(onOff.counter(), 1);
        EXPECT_EQ(onOff.maxcount(), 2);
        EXPECT_EQ(onOff.image_index(), 1);
        // One empty frame and two for each of the two states: 1 + 2 * 2 = 5.
        EXPECT_EQ(krl::sprite_get_number(onOff.sprite_index()).Int(), 5);
        EXPECT_EQ(krl::sprite_get_width(onOff.sprite_index()).Int(), 42);
        EXPECT_EQ(onOff.text().Text(), "off");
        // A true value of 2 shows the on state, not a frame outside the sprite.
        EXPECT_EQ(MakeSwitch(Definition({"off", "on"}), 2, width).counter(), 2);
        // With four states, state 3 is the last one and gives counter 4, so the limit follows the
        // number of captions and is not fixed at 2.
        EXPECT_EQ(MakeSwitch(Definition({"0", "1", "2", "3"}), 3, width).counter(), 4);
    }));
}

// Makes and clears a switch in frame 1 and looks for its sprite in frame 3, which leaves time for
// the instance to go and its clean-up to run.
TEST_F(Widgets, ADestroyedSwitchReleasesItsSprite)
{
    double sprite = -1;
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            double width = 0;
            qor::ui::Button made = MakeSwitch(Definition({"off", "on"}), 0, width);
            // The id is noted while the switch still exists; afterwards there is no instance left
            // to ask.
            sprite = made.sprite_index();
            krl::CallScript(ClearBtns);
        }
        if (frame == 3) {
            EXPECT_FALSE(krl::sprite_exists(sprite).Truthy());
        }
        return frame < 3;
    }));
}

TEST_F(Widgets, ClearingKeepsTheFramesOwnButtons)
{
    ExpectCleanRun(Run([](int frame) {
        // Static because the lambda is called anew for each frame and has to find the same button
        // in the second one.
        static krl::Value kept;
        if (frame == 1) {
            double width = 0;
            MakeSwitch(Definition({"off", "on"}), 0, width);
            kept = krl::instance_create_depth(0, 0, 0, qor::object::obj_button);
            // Type 0 is the top bar's, outside the range that is cleared; the button is otherwise
            // bare.
            qor::ui::Button(kept).set_type(0);
            krl::instance_create_depth(0, 0, 0, qor::object::obj_separator);
            krl::CallScript(ClearBtns);
        }
        if (frame == 2) {
            EXPECT_TRUE(krl::instance_exists(kept).Truthy());
            EXPECT_EQ(krl::instance_number(qor::object::obj_separator).Int(), 0);
            for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n)
                EXPECT_NE(qor::ui::Button(krl::instance_find(qor::object::obj_button, n)).type(), SWITCH);
        }
        return frame < 2;
    }));
}

// Uses bare instances instead of finished widgets, so the type alone decides what is cleared.
TEST_F(Widgets, ClearingDestroysEveryModuleWidgetAndPlainInputBox)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            for (int n = 0; n < 5; ++n) {
                // n % 3 gives the types 8, 9, 10, 8, 9, so each cleared type occurs, with input
                // boxes made in between.
                qor::ui::Button(krl::instance_create_depth(0, 0, 0, qor::object::obj_button)).set_type(8 + n % 3);
                krl::variable_instance_set(krl::instance_create_depth(0, 0, 0, qor::object::obj_input_box), "type", 0);
            }
            krl::CallScript(ClearBtns);
        }
        if (frame == 2) {
            EXPECT_EQ(krl::instance_number(qor::object::obj_input_box).Int(), 0);
            for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
                const double type = qor::ui::Button(krl::instance_find(qor::object::obj_button, n)).type();
                EXPECT_TRUE(type < 8 || type > 10) << type;
            }
        }
        return frame < 2;
    }));
}

// Six neighbours of one kind: a clearing that stepped over the instance after each one it
// destroyed would leave some of them behind.
TEST_F(Widgets, ClearingRemovesEveryOneOfManyWidgetsInARow)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            double width = 0;
            for (int n = 0; n < 6; ++n)
                MakeSwitch(Definition({"off", "on"}), 0, width);
            krl::CallScript(ClearBtns);
        }
        if (frame == 2) {
            for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n)
                EXPECT_NE(qor::ui::Button(krl::instance_find(qor::object::obj_button, n)).type(), SWITCH);
        }
        return frame < 2;
    }));
}

// Follows the layer counter down and back to 0, then fills the history past its limit, and last
// shows that an open popup holds both still.
TEST_F(Widgets, TheLayersCounterAndItsHistory)
{
    ExpectCleanRun(RunInFrame([] {
        // Empties the history first, so entries from start-up do not mix with the ones expected
        // below.
        krl::ds_queue_clear(g.debug_contextlayer_history());
        krl::CallScript(ContextNewLayer);
        krl::CallScript(ContextNewLayer);
        // Each new layer takes one off the counter, and the history records the value after the
        // change: -1, then -2.
        EXPECT_EQ(g.contextlayer(), -2);
        EXPECT_EQ(History(), (std::vector<std::string>{"ContexxtNewLayer: -1", "ContexxtNewLayer: -2"}));
        krl::CallScript(ClearLayers);
        EXPECT_EQ(g.contextlayer(), 0);
        EXPECT_EQ(History().back(), "ClearLayers: 0");
        // Three entries are there already, so 24 have been added in the end. The 20 newest stay:
        // the first three and "0: 0" drop out, and "1: 0" becomes the front.
        for (int n = 0; n < 21; ++n)
            krl::CallScript(DebugContext, std::to_string(n));
        const std::vector<std::string> entries = History();
        ASSERT_EQ(entries.size(), 20u);
        EXPECT_EQ(entries.front(), "1: 0");
        // With a popup open the layer and the history stay.
        g.set_popup(true);
        // A layer other than 0, so that a clearing that went through would be seen in the counter.
        g.set_contextlayer(-1);
        krl::CallScript(ClearLayers);
        EXPECT_EQ(g.contextlayer(), -1);
        EXPECT_EQ(History().back(), "20: 0");
        g.set_popup(false);
    }));
}

// Counts over the whole editor, so buttons made at start-up are included when they have the same
// type.
int CountButtons(int type)
{
    int count = 0;
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n)
        count += qor::ui::Button(krl::instance_find(qor::object::obj_button, n)).type() == type ? 1 : 0;
    return count;
}

TEST_F(Widgets, AButtonIsAsWideAsItsPaddedTextMadeEvenWithThreeFrames)
{
    ExpectCleanRun(RunInFrame([] {
        constexpr int REGULAR = 8;
        const krl::Value made = krl::CallScript(
            CreateButton, 100, 40, 0, "Abc", krl::asset_get_index("BtScrDefault"), REGULAR, krl::Value(), 1);
        // string_width measures in the current font, so the style's own font, cell 9 of its
        // record, is set before the expected width is worked out.
        krl::draw_set_font(g.btns()[REGULAR][9]);
        const double text = krl::string_width("Abc").Real();
        // Twelve of padding, and one more when the text's width is odd: a text 20 wide gives 32,
        // one 21 wide gives 34.
        const double expected = text + 12 + (static_cast<int>(text) % 2);
        EXPECT_EQ(made[0].Real(), expected);
        const qor::ui::Button button(made[1]);
        EXPECT_EQ(krl::sprite_get_number(button.sprite_index()).Int(), 3);
        EXPECT_EQ(button.sprite_height(), g.generic_btn_h());
        EXPECT_EQ(button.x(), 100);
    }));
}

// Opens the menu by running the title's script directly, without a click, and checks the layer and
// the entries before and after it closes.
TEST_F(Widgets, TheLastMenuOpensOneRowUnderItsTitleAndClosesAgain)
{
    ExpectCleanRun(Run([](int frame) {
        constexpr int TOPBAR = 0, ENTRY = 3;
        if (frame == 1) {
            // The ninth title made takes the ninth menu, "Misc".
            g.set_btncounter(8);
            const krl::Value made = krl::CallScript(
                CreateButton, 1, 13, 0, "Misc", krl::asset_get_index("BtScrCreateDropDown"), TOPBAR, -1, 1);
            // The script works on the instance it runs as, so it is called as the title button.
            krl::With(made[1], [] { krl::CallScript(BtScrCreateDropDown); });
            EXPECT_EQ(g.contextlayer(), -1);
            EXPECT_EQ(g.dropdownbottom(), 52);
            // The Misc menu has three cells, which is one entry.
            EXPECT_EQ(CountButtons(ENTRY), 1);
            krl::CallScript(FinishDropDown);
            EXPECT_EQ(g.contextlayer(), 0);
        }
        if (frame == 2) {
            EXPECT_EQ(CountButtons(ENTRY), 0);
        }
        return frame < 2;
    }));
}

// The frame's own buttons of a type, left to right.
std::vector<qor::ui::Button> ButtonsOf(int type)
{
    // Each x is kept beside its instance so the sort needs nothing but the number; buttons with
    // the same x stay in the order they were found.
    std::vector<std::pair<double, krl::Value>> found;
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        qor::ui::Button button(instance);
        if (button.type() == type)
            found.emplace_back(button.x(), instance);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<qor::ui::Button> buttons;
    for (const auto& [x, instance] : found)
        buttons.emplace_back(instance);
    return buttons;
}

// Checks the buttons UICreate made against the positions it passed on to the controller, logmsg_x
// and handleright.
TEST_F(Widgets, TheFramesButtonsAfterStartUp)
{
    ExpectCleanRun(Run([](int frame) {
        constexpr int TOPBAR = 0, TAB = 1, HANDLE = 2, STATUSBAR = 7;
        if (frame == 3) {
            std::vector<qor::ui::Button> titles = ButtonsOf(TOPBAR);
            std::string captions;
            for (qor::ui::Button& title : titles)
                captions += (captions.empty() ? "" : " ") + title.text().Text();
            EXPECT_EQ(captions, "File Edit View Nams Oam Chrs Colors Help Misc");
            EXPECT_EQ(titles.front().x(), 1);
            EXPECT_EQ(titles.front().y(), 13);
            std::vector<qor::ui::Button> tabs = ButtonsOf(TAB);
            // Slots 0 to 3 and slot 11 are the available ones in a public, non-debug run.
            EXPECT_EQ(tabs.size(), 5u);
            // An EXPECT does not stop the code, and tabs[1] below must exist. ASSERT cannot be
            // used here because the lambda returns a value.
            if (tabs.size() != 5u)
                return false;
            EXPECT_EQ(tabs.front().text().Text(), "Background (NAM)");
            EXPECT_EQ(tabs.front().x(), 35);
            EXPECT_EQ(tabs.front().y(), 29);
            EXPECT_EQ(tabs.back().text().Text(), "Prev");
            // The last tab is the fifth on screen but keeps its slot number in the table, which is
            // what UICreate passes.
            EXPECT_EQ(tabs.back().tabindex(), 11);
            // The current module's tab shows pressed, the others not.
            EXPECT_EQ(tabs.front().image_index(), 2);
            EXPECT_EQ(tabs[1].image_index(), 0);
            // UICreate adds a tab's width and one pixel after each tab, so the log text starts one
            // pixel past the last one.
            EXPECT_EQ(g.logmsg_x(), tabs.back().x() + tabs.back().sprite_width() + 1);
            std::vector<qor::ui::Button> handles = ButtonsOf(HANDLE);
            EXPECT_EQ(handles.size(), 4u);
            double widths = 0;
            for (qor::ui::Button& handle : handles)
                widths += handle.sprite_width();
            // The handles have no gap between them; what their widths leave of the row is
            // handleright.
            EXPECT_EQ(g.handleright(), g.idewidth() - widths);
            if (!handles.empty()) {
                EXPECT_EQ(handles.back().x() + handles.back().sprite_width(), g.idewidth());
            }
            std::vector<qor::ui::Button> grips = ButtonsOf(STATUSBAR);
            EXPECT_EQ(grips.size(), 1u);
            // The grip is placed by its right edge at idewidth + 1, so it reaches one pixel
            // further than the window handles.
            for (qor::ui::Button& grip : grips)
                EXPECT_EQ(grip.x() + grip.sprite_width(), g.idewidth() + 1);
        }
        return frame < 3;
    }));
}

// The pointer is read anew for every frame's drawing: a tab shows its mouse-over frame while the
// pointer rests on it and its normal frame once the pointer has left.
TEST_F(Widgets, ATabShowsItsMouseOverFrameOnlyWhileThePointerIsOnIt)
{
    constexpr int TAB = 1;
    // Looks the tab up at each use, since no tab exists yet when the steps are listed. The second
    // tab is taken because the first belongs to the current module and shows pressed.
    const auto secondTab = [] { return ButtonsOf(TAB).at(1); };
    ExpectCleanRun(RunSteps({
        harness::Move([&] {
            qor::ui::Button tab = secondTab();
            return std::pair{krl::Value(tab.x() + tab.sprite_width() / 2).Int(),
                krl::Value(tab.y() + tab.sprite_height() / 2).Int()};
        }),
        harness::Wait(2),
        harness::Check([&] { EXPECT_EQ(secondTab().image_index(), 1); }),
        harness::Move([] {
            // The middle of the surface, well away from the row of tabs.
            return std::pair{krl::Value(g.idewidth() / 2).Int(), krl::Value(g.ideheight() / 2).Int()};
        }),
        harness::Wait(2),
        harness::Check([&] { EXPECT_EQ(secondTab().image_index(), 0); }),
    }));
}

// Separate leaves the bar unfinished; its edges are there a frame later, which is why the check
// waits for frame 2.
TEST_F(Widgets, ASeparatorsBarIsWorkedOutInItsFirstStep)
{
    ExpectCleanRun(Run([](int frame) {
        static krl::Value bar;
        if (frame == 1) {
            krl::CallScript(Separate, 20, 100, 9.8);
            // The newest bar: the start-up module has its own.
            bar = krl::instance_find(
                qor::object::obj_separator, krl::instance_number(qor::object::obj_separator).Int() - 1);
            EXPECT_FALSE(bar.Member("initialized").Truthy());
        }
        if (frame == 2) {
            EXPECT_TRUE(bar.Member("initialized").Truthy());
            const double half = std::floor(g.margin());
            // The height 9.8 counts as 9, so the middle is at 100 + 4.5 = 104.5. With a margin of
            // 3 the bar runs from 101.5 to 107.5.
            EXPECT_EQ(bar.Member("top").Real(), 100 + 4.5 - half);
            EXPECT_EQ(bar.Member("bot").Real(), 100 + 4.5 + half);
            EXPECT_EQ(bar.Member("right").Real(), 20 + g.generic_btn_w());
        }
        return frame < 2;
    }));
}

// Live sprites among the ids up to `highest`.
int LiveSprites(int highest)
{
    // Asks for each id in turn, so `highest` has to be at or above any id handed out during the
    // test; a sprite beyond it would go uncounted.
    int live = 0;
    for (int id = 0; id <= highest; ++id)
        live += krl::sprite_exists(id).Truthy() ? 1 : 0;
    return live;
}

// Opens and closes the File menu once a frame and compares the number of live sprites after the
// first opening with the number after the last.
TEST_F(Widgets, AHundredMenuOpeningsLeaveNoSprites)
{
    ExpectCleanRun(Run([](int frame) {
        constexpr int OPENINGS = 100;
        static int before = 0, highest = 0;
        static krl::Value title;
        if (frame == 1) {
            for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
                const krl::Value button = krl::instance_find(qor::object::obj_button, n);
                if (button.Member("text").Text() == "File")
                    title = button;
                highest = std::max(highest, button.Member("sprite_index").Int());
            }
            // Leaves 19200 ids above the highest found on a button, as room for the sprites made
            // by the openings.
            highest += 64 * 3 * OPENINGS;
        }
        // Counted after the first opening has closed: what a first opening makes once stays.
        if (frame == 3)
            before = LiveSprites(highest);
        // Runs from frame 2 to frame 101. The count above comes first in frame 3, so it is taken
        // between the first opening and the second.
        if (frame >= 2 && frame < 2 + OPENINGS) {
            krl::With(title, [] { krl::CallScript(BtScrCreateDropDown); });
            krl::CallScript(FinishDropDown);
        }
        // Unreleased entries would leave twelve sprites an opening; a few stay from elsewhere.
        if (frame == 3 + OPENINGS) {
            // The limit is less than one opening's worth. Entries left unreleased over the 99
            // openings since the first count would add 99 * 12 = 1188.
            EXPECT_LT(LiveSprites(highest) - before, 12);
        }
        return frame < 3 + OPENINGS;
    }));
}

}  // namespace

namespace {

// The File menu opened by a click on its title (the top bar's first title, at room (16, 19)).
constexpr int FILE_TITLE_X = 16, TITLE_Y = 19, ENTRY_BUTTON = 3;

// Presses in frame 1, releases in frame 2 and returns true from frame 4 on. Callers keep the run
// going while it returns false and start their own steps at frame 4.
bool OpenFileMenu(int frame)
{
    if (frame == 1) {
        AppHarness::MoveMouse(FILE_TITLE_X, TITLE_Y);
        AppHarness::PressMouse();
    }
    if (frame == 2)
        AppHarness::ReleaseMouse();
    return frame > 3;
}

// Escape with the menu open closes it and nothing else: the stamp pictures stay.
TEST_F(Widgets, EscapeClosesAnOpenMenuAndTakesTheKey)
{
    static int stamp = -1;
    ExpectCleanRun(Run([](int frame) {
        if (!OpenFileMenu(frame))
            return true;
        if (frame == 4) {
            EXPECT_GT(CountButtons(ENTRY_BUTTON), 0);
            EXPECT_NE(g.contextlayer(), 0);
            // A small surface stands in for the stamp picture, so that an Escape that went past
            // the menu has something to take away.
            stamp = krl::CallScript(SurfaceCreate, 8, 8).Int();
            g.set_stampBitmapSurf(stamp);
            PressKey(qor::key::ESCAPE);
        }
        if (frame == 5)
            ReleaseKey(qor::key::ESCAPE);
        // The key is let go in frame 5 and the outcome read in frame 7, after the press and the
        // release have both been handled.
        if (frame == 7) {
            EXPECT_EQ(CountButtons(ENTRY_BUTTON), 0);
            EXPECT_EQ(g.contextlayer(), 0);
            EXPECT_EQ(g.stampBitmapSurf(), stamp);
            EXPECT_TRUE(krl::surface_exists(stamp).Truthy());
        }
        return frame < 7;
    }));
}

// A press on the canvas with the menu open closes the menu; held and dragged, it draws nothing.
TEST_F(Widgets, ThePressThatClosesAMenuDrawsNothingOnTheCanvas)
{
    static std::vector<uint8_t> chr, nametables;
    ExpectCleanRun(Run([](int frame) {
        if (!OpenFileMenu(frame))
            return true;
        // A point inside the work area, away from the File menu at its left.
        const int x = krl::ToInt(g.workspace_x()) + 300, y = krl::ToInt(g.workspace_y()) + 120;
        switch (frame) {
        case 4:
            EXPECT_GT(CountButtons(ENTRY_BUTTON), 0);
            // Taken before the press, so that whatever the press or the drag changed would show in
            // the comparison.
            chr = AppHarness::BufferBytes(g.buffer_chr_nes());
            nametables = AppHarness::BufferBytes(g.buffer_nam_nes());
            AppHarness::MoveMouse(x, y);
            PressMouse();
            break;
        case 6:
            // Moves with the button still down: a drawing tool that had taken the press would draw
            // along this path.
            AppHarness::MoveMouse(x + 16, y + 8);
            break;
        case 8:
            ReleaseMouse();
            break;
        case 10:
            EXPECT_EQ(CountButtons(ENTRY_BUTTON), 0);
            // Run for both 0 and 1 before the bytes are compared, so that a change they would
            // bring into the buffer counts too.
            krl::CallScript(ChrRenderToRaw, 0);
            krl::CallScript(ChrRenderToRaw, 1);
            EXPECT_EQ(AppHarness::BufferBytes(g.buffer_chr_nes()), chr);
            EXPECT_EQ(AppHarness::BufferBytes(g.buffer_nam_nes()), nametables);
            return false;
        default:
            break;
        }
        return true;
    }));
}

}  // namespace
