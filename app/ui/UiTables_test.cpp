// The interface's data as the start-up leaves it: the button styles, the panels' definitions, the
// menus, the tabs, the handle and input-box tables and the debug names.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "ui/Ui.h"
#include "ui/kernels/ButtonDefinitionTable.h"

namespace {

using UiTables = AppHarness;

// Comparing the returned vector with a literal checks length, order and wording in one
// expectation. Each element is read as text, so this suits lists of captions; an empty array gives
// an empty vector.
std::vector<std::string> Texts(const krl::Value& array)
{
    std::vector<std::string> texts;
    for (int i = 0; i < array.ArrayLength(); ++i)
        texts.push_back(array[i].Text());
    return texts;
}

// The script index that table cells without a command of their own hold, as a number so that it
// can be compared with a cell's Real().
double Default() { return krl::asset_get_index("BtScrDefault").Real(); }

// Sets four metrics, makes the style table again and reads the records back. Then it changes a
// colour and a metric, to show that a record keeps the values it was made with.
TEST_F(UiTables, TheElevenStylesCopyTheMetricsAndColoursOfTheirTime)
{
    ExpectCleanRun(RunInFrame([] {
        // The metrics as the layout gives them; set here so the copies can be told apart.
        const std::pair<const char*, double> metrics[]
            = {{"topbar_height", 13}, {"tab_height", 14}, {"handle_height", 12}, {"generic_btn_h", 11}};
        // The four values differ from one another, so a style that took its height from the wrong
        // metric fails below.
        for (const auto& [name, value] : metrics)
            krl::variable_instance_set(krl::instance_find(qor::object::g, 0), name, value);
        // Has to come after the metrics are set: the records made earlier hold copies of the
        // values of that moment.
        krl::CallScript(UIButtons);
        const krl::Value btns = g.btns();
        // Ends the lambda when the count is wrong, before the loop reads records that are not
        // there.
        ASSERT_EQ(btns.ArrayLength(), 11);
        for (int style = 0; style < 11; ++style) {
            // Cell 0 repeats the record's own index, so a button's type number can be used
            // directly as an index into btns.
            EXPECT_EQ(btns[style][0].Real(), style);
            EXPECT_EQ(btns[style].ArrayLength(), 10) << style;
            // Right-anchored exactly the handles, checkboxes, palette buttons and the status bar.
            EXPECT_EQ(btns[style][6].Truthy(), style == 2 || style == 5 || style == 6 || style == 7) << style;
        }
        EXPECT_EQ(g.btn_topbar()[1].Real(), 13);
        EXPECT_EQ(g.btn_tab()[1].Real(), 14);
        EXPECT_EQ(g.btn_handle()[1].Real(), 12);
        // The popup's 16 and the checkbox's 10 equal none of the four metrics set above, while the
        // inverted style's 11 is generic_btn_h.
        EXPECT_EQ(g.btn_popup()[1].Real(), 16);
        EXPECT_EQ(g.btn_checkbox()[1].Real(), 10);
        EXPECT_EQ(g.btn_inverted()[1].Real(), 11);
        // Worked out, 128 * 65536 + 0 * 256 + 128 = 8388736. Red and blue are equal here, so the
        // number reads the same in either byte order.
        EXPECT_EQ(g.btn_checkbox()[4].Real(), 8388736);
        EXPECT_EQ(g.btn_checkbox()[4].Real(), krl::make_colour_rgb(128, 0, 128).Real());
        EXPECT_EQ(g.btn_handle()[3].Real(), g.c_qorclosebg());
        EXPECT_EQ(g.btn_tab()[5].Real(), 1);
        EXPECT_EQ(g.btn_tab()[9].Real(), krl::Global<"retrofont">().Real());
        EXPECT_EQ(g.btn_popup()[9].Real(), krl::Global<"retrofontcontour">().Real());
        EXPECT_EQ(g.btn_regular()[9].Real(), krl::Global<"segafont">().Real());
        // Copies: a later theme or metric does not reach the records.
        g.set_c_qorclosebg(1234);
        // The metric goes from 12 to 40 without UIButtons running again, so the handle's record
        // has to stay at 12.
        krl::variable_instance_set(krl::instance_find(qor::object::g, 0), "handle_height", 40);
        EXPECT_NE(g.btn_handle()[3].Real(), 1234);
        EXPECT_EQ(g.btn_handle()[1].Real(), 12);
    }));
}

// Walks the definition table with macros that count rows by group and fetch each row's controller
// variable by the same name. Then it checks how many cells each definition has, from the number of
// states its switch goes through.
TEST_F(UiTables, TheDefinitionsByPanelWithTheirStateCounts)
{
    ExpectCleanRun(RunInFrame([] {
        std::vector<int> groups;
        std::vector<std::pair<std::string, krl::Value>> definitions;
// A group's title opens a new counter and the rows after it add to the last one, so a title has to
// stand before its rows in the table.
#define QOR_COUNT_GROUP(With, Title) groups.push_back(0);
#define QOR_COUNT_ROW(With, Name, ...)                                                                                 \
    ++groups.back();                                                                                                   \
    definitions.emplace_back(#Name, g.Name());
        // One row macro is passed for the three kinds of row, so the counts take no notice of the
        // kind.
        QOR_BUTTON_DEFINITIONS(QOR_COUNT_GROUP, QOR_COUNT_ROW, QOR_COUNT_ROW, QOR_COUNT_ROW, )
#undef QOR_COUNT_GROUP
#undef QOR_COUNT_ROW
        EXPECT_EQ(groups, (std::vector<int>{13, 18, 18, 4, 3, 15, 3, 8}));
        // Lists the switches whose number of states is not two; a switch missing from this map is
        // expected to have two.
        const std::map<std::string, int> states = {{"nam_btn_autoplacertoggle", 5}, {"nam_btn_switch", 4},
            {"btn_basenamadr", 4}, {"nam_btn_overscantoggle", 3}, {"btn_errorreport", 3}};
        int switches = 0;
        for (const auto& [name, definition] : definitions) {
            // The first cell tells the two layouts apart. A definition starting with "DEFAULT" is
            // a switch with a script and then one caption a state; another one has exactly two
            // cells.
            if (definition[0].Text() != "DEFAULT") {
                EXPECT_EQ(definition.ArrayLength(), 2) << name;
                continue;
            }
            ++switches;
            const auto known = states.find(name);
            // The two leading cells are taken off before the comparison: nam_btn_autoplacertoggle
            // has seven cells, so five states.
            EXPECT_EQ(definition.ArrayLength() - 2, known == states.end() ? 2 : known->second) << name;
        }
        // Guards the loop itself: if the "DEFAULT" marker changed, the state checks would be
        // passed over, and this count would show it.
        EXPECT_EQ(switches, 45);
        // Cell 1 is compared with itself, which leaves the script out of the check; the order of
        // the captions after it is what matters, since a state picks its caption by position.
        EXPECT_EQ(Texts(g.nam_btn_autoplacertoggle()),
            (std::vector<std::string>{"DEFAULT", g.nam_btn_autoplacertoggle()[1].Text(), "¨ Click Dir:OFF",
                "§ Click Dir: ►", "§ Click Dir: ▼", "§ Click Dir: ◄", "§ Click Dir: ▲"}));
        // The scroll buttons show sprites, not texts.
        EXPECT_EQ(g.lib_btn_scrollup_asset()[0].Real(), krl::asset_get_index("spr_lib_scrollup").Real());
        EXPECT_EQ(g.lib_btn_scrolldown_asset()[0].Real(), krl::asset_get_index("spr_lib_scrolldown").Real());
        EXPECT_FALSE(krl::is_string(g.lib_btn_scrollup_asset()[0]).Truthy());
        // The same captions under different scripts.
        EXPECT_EQ(g.oam_btn_sprmode()[2].Text(), g.btn_clean8x16toggle()[2].Text());
        EXPECT_EQ(g.oam_btn_sprmode()[3].Text(), g.btn_clean8x16toggle()[3].Text());
    }));
}

// Each menu's content is one flat array of triples: caption, script, tooltip. The File menu's 36
// cells are therefore 12 entries, and the last menu's 3 cells are a single one.
TEST_F(UiTables, TheNineMenus)
{
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(Texts(g.dropd_texts()),
            (std::vector<std::string>{"File", "Edit", "View", "Nams", "Oam", "Chrs", "Colors", "Help", "Misc"}));
        const krl::Value contents = g.dropd_content();
        std::vector<int> lengths;
        for (int menu = 0; menu < contents.ArrayLength(); ++menu)
            lengths.push_back(contents[menu].ArrayLength());
        EXPECT_EQ(lengths, (std::vector<int>{36, 27, 15, 27, 15, 24, 24, 18, 3}));
        for (int menu = 0; menu < contents.ArrayLength(); ++menu) {
            const krl::Value content = contents[menu];
            // Menus 7 and 8, Help and Misc, hold -1 where the others have a tooltip text.
            const bool untipped = menu >= 7;
            // Steps from caption to caption; at + 1 is the entry's script and at + 2 its tooltip.
            // A cell too many or too few in a menu would shift the entries after it and fail the
            // type checks.
            for (int at = 0; at < content.ArrayLength(); at += 3) {
                EXPECT_TRUE(krl::is_string(content[at]).Truthy());
                EXPECT_TRUE(krl::script_exists(content[at + 1]).Truthy()) << content[at].Text();
                EXPECT_EQ(krl::is_string(content[at + 2]).Truthy(), !untipped) << content[at].Text();
                if (untipped) {
                    EXPECT_EQ(content[at + 2].Real(), -1) << content[at].Text();
                }
            }
        }
        // Menu 3 is Nams. Entry n has its tooltip at cell 3 * n + 2, so for plain = 1 the loop
        // compares cell 5 with cell 8.
        const krl::Value nams = contents[3];
        // The RLE exports show their plain variants' tooltips.
        for (const int plain : {1, 3, 5})
            EXPECT_EQ(nams[3 * plain + 2].Text(), nams[3 * (plain + 1) + 2].Text()) << plain;
        // Entries 1 and 3 must differ, or the equalities above would also hold for a menu with one
        // tooltip throughout.
        EXPECT_NE(nams[3 * 1 + 2].Text(), nams[3 * 3 + 2].Text());
        const krl::Value chrs = contents[5];
        EXPECT_EQ(chrs[3 * 5].Text(), "Import BMP CHR page from NESmaker");
        // The caption and the tooltip are separate texts: the caption has the word "page" and the
        // tooltip does not. The tooltip is compared up to its first '#', with the space before it
        // kept.
        const std::string tip = chrs[3 * 5 + 2].Text();
        EXPECT_EQ(tip.substr(0, tip.find('#')), "Import BMP CHR from NESmaker ");
        EXPECT_EQ(contents[0][3 * 2].Text(), "Save Project [{Ctrl+S}]");
    }));
}

// Reads the tab table made at start-up, once with the public setting and once without it, then
// makes the table again with debug on.
TEST_F(UiTables, TheTabSlots)
{
    struct Case {
        bool isPublic;
        std::vector<int> available;
    };
    // The two rows differ in slots 4 and 5 alone, which are available when the setting is not
    // public.
    for (const Case& c : {Case{true, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
             Case{false, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0}}}) {
        // Set before the run starts, because the table read inside it is the one made during
        // start-up.
        SetPublic(c.isPublic);
        ExpectCleanRun(RunInFrame([&] {
            std::vector<int> available;
            for (int slot = 0; slot < g.tab_available().ArrayLength(); ++slot)
                available.push_back(g.tab_available()[slot].Truthy() ? 1 : 0);
            EXPECT_EQ(available, c.available) << c.isPublic;
            EXPECT_EQ(g.tab_texts()[11].Text(), "Prev");
            EXPECT_EQ(g.tab_texts().ArrayLength(), 14);
            // Unused slots keep their place in the table with an inert script and no tooltip. That
            // is why "Prev" stays at slot 11, the number UICreate hands to its button.
            for (int slot = 6; slot <= 10; ++slot) {
                EXPECT_EQ(g.tab_scripts()[slot].Real(), Default()) << slot;
                EXPECT_EQ(g.tab_tooltips()[slot].Real(), -1) << slot;
            }
            // The debug slots follow `debug` as it is when the table is made.
            g.set_debug(true);
            // Slots 12 and 13 were 0 in both cases; setting debug changes nothing until the table
            // is made again.
            krl::CallScript(UITabs);
            EXPECT_TRUE(g.tab_available()[12].Truthy());
            EXPECT_TRUE(g.tab_available()[13].Truthy());
            g.set_debug(false);
        }));
    }
    // The loop's last case leaves the setting at false, so it is put back here.
    SetPublic(true);
}

// Checks what UIExtra, UIDebug and UIDataInit leave behind. The tables are read by number, by
// input-box type, window handle, mouse context or draw target, so the order is checked as well as
// the content.
TEST_F(UiTables, TheHandleAndInputBoxTablesTheTextsAndTheDebugNames)
{
    ExpectCleanRun(RunInFrame([] {
        std::vector<double> limits;
        for (int type = 0; type < g.inputbox_maxchars().ArrayLength(); ++type)
            limits.push_back(g.inputbox_maxchars()[type].Real());
        EXPECT_EQ(limits, (std::vector<double>{32, 32, 12, 12, 12, 4}));
        EXPECT_EQ(g.inputbox_scripts().ArrayLength(), 6);
        EXPECT_EQ(g.handle_texts().ArrayLength(), 4);
        // The exit icon has to be first: UICreate places the handles from the right end towards
        // the left, so the first one ends up in the corner.
        EXPECT_EQ(g.handle_texts()[0].Real(), krl::asset_get_index("spr_handle_exit").Real());
        EXPECT_EQ(Texts(g.btn_confirm_text()), (std::vector<std::string>{"Ok", "Cancel"}));
        EXPECT_EQ(g.warning_txt(), "Warning!");
        EXPECT_EQ(g.confirmscr().Real(), Default());
        // The position is the context's value: CONTEXT_BUTTON stands at 5, so a name put in or
        // taken out in the middle would mislabel those after it.
        EXPECT_EQ(Texts(g.contextnames()),
            (std::vector<std::string>{"CONTEXT_NAM", "CONTEXT_OAM", "CONTEXT_CHR", "CONTEXT_PAL", "CONTEXT_TOOLBAR",
                "CONTEXT_BUTTON", "CONTEXT_NONE", "CONTEXT_NESPAL", "CONTEXT_OAMP"}));
        EXPECT_EQ(Texts(g.wherenames()),
            (std::vector<std::string>{"DRAW_ON_NONE", "DRAW_ON_NAM", "DRAW_ON_OAM", "DRAW_ON_CHR", "DRAW_ON_PAL",
                "DRAW_ON_NESPAL", "DRAW_ON_NAMMAP"}));
        // Limits are copied: a later size does not reach them.
        g.set_assetnamesize(64);
        // The size was 32 when UIExtra copied it, so the 64 set just above must not show in the
        // table.
        EXPECT_EQ(g.inputbox_maxchars()[0].Real(), 32);
    }));
}

// Debug is turned on after start-up, which must leave the title alone; making the data again then
// adds the suffix.
TEST_F(UiTables, TheTitleMarksDebuggingOnlyAsItIsAtSetUp)
{
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(g.UITitle(), "Vornaltskeppingrove v 0.206");
        g.set_debug(true);
        EXPECT_EQ(g.UITitle(), "Vornaltskeppingrove v 0.206");
        // UIDataInit writes the title afresh before UIDebug appends to it, so repeated set-ups do
        // not pile up suffixes. Running UIDebug alone twice would append it twice.
        krl::CallScript(UIDataInit);
        EXPECT_EQ(g.UITitle(), "Vornaltskeppingrove v 0.206 (Debug ver.)");
        g.set_debug(false);
    }));
}

}  // namespace
