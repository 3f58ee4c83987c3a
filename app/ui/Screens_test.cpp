// The warning popups, the help pages and the credits screen wired to the controller: what opens
// them, what their click closes, and the mended Ok of the two fixed-text warnings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/Ui.h"

namespace {

using Screens = AppHarness;

// Passed to event_perform as the event type, together with event number 0, to run an object's
// plain Step.
constexpr int STEP_EVENT = 3;
// The value that stands for no instance; a help page that failed to open is recognised by
// comparing with it.
constexpr double NOBODY = -4;

// Gives the first match only, so a test that opens the same object twice has to destroy the
// earlier instance before it asks again.
krl::Value Instance(double object) { return krl::instance_find(object, 0); }

bool Exists(double object) { return krl::instance_exists(object).Truthy(); }

// The instance's Step with a left click of this step over the given area.
void ClickIn(const krl::Value& instance, int mouseContext)
{
    // The context stays set after the call, while the press flag is put back below, so each caller
    // passes the context it needs.
    g.set_mousecontext(mouseContext);
    // The flag is up for this one event only; left true, it would count as a click for whatever
    // Step runs next in the frame.
    krl::SetGlobal<"MouseCheckPressL">(true);
    // With makes the given instance the current one, so its own Step runs and no other instance
    // gets the click from here.
    krl::With(instance, [] { krl::event_perform(STEP_EVENT, 0); });
    krl::SetGlobal<"MouseCheckPressL">(false);
}

TEST_F(Screens, ErrorAndTheWarningCommandShowTheirTexts)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrWarning);
        EXPECT_EQ(Instance(qor::object::obj_warning).Member("text").Text(), "Warning!");
        // The first popup has to go before Error opens another, because Instance returns the first
        // one found and the checks below could read the old text.
        krl::instance_destroy(qor::object::obj_warning);
        // Called without a message, Error falls back to its "Undefined error" text.
        krl::CallScript(Error);
        const krl::Value warning = Instance(qor::object::obj_warning);
        EXPECT_EQ(warning.Member("text").Text(), "Undefined error");
        EXPECT_EQ(warning.Member("textclick").Text(), "Click anywhere...");
        EXPECT_TRUE(g.popup());
        // The text is copied: a caller may change the warning text at once.
        g.set_warning_txt("later");
        EXPECT_EQ(warning.Member("text").Text(), "Undefined error");
    }));
}

// A message naming a long path is broken into lines that each fit the surface, in the popup's font.
TEST_F(Screens, AWarningsLinesFitTheSurfaceWhateverThePath)
{
    ExpectCleanRun(RunInFrame([] {
        const std::string path = "/home/user/" + std::string(200, 'p') + "/cut.qor";
        krl::CallScript(Error, "The project file " + path + " is damaged: the editor loaded what it could read.");
        const std::string text = Instance(qor::object::obj_warning).Member("text").Text();
        // string_width measures in the current font, so the font is chosen before the first line
        // is measured.
        krl::draw_set_font(krl::Global<"retrofont">());
        int lines = 0;
        // Walks the lines by their breaks. For "ab\r\ncd", six characters long, the first pass
        // takes 0 to 2 and goes on at 4; the second finds no break, so min gives 6, and from
        // becomes 8, which ends the loop with two lines counted.
        for (size_t from = 0; from <= text.size(); ++lines) {
            const size_t end = std::min(text.find("\r\n", from), text.size());
            const std::string line = text.substr(from, end - from);
            // The limit leaves 16 pixels of the surface's width free.
            EXPECT_LE(krl::string_width(line).Real(), g.idewidth() - 16) << line;
            from = end + 2;
        }
        EXPECT_GE(lines, 3);
        // The search fails if the end of the message is cut off, and also if a line break falls
        // inside the file name.
        EXPECT_NE(text.find("cut.qor"), std::string::npos);
    }));
}

TEST_F(Screens, AWarningClosesOnlyOnAClickInItsContexts)
{
    // Only the first count entries of closing are read, so the last 0 in the two shorter rows is
    // filler.
    const struct {
        double object;
        int closing[3];
        int count;
    } members[] = {
        {qor::object::obj_warning, {0, 2, 6}, 3},
        {qor::object::obj_not8x8mode, {0, 6, 0}, 2},
        {qor::object::obj_misalignedsprite, {0, 6, 0}, 2},
    };
    ExpectCleanRun(RunInFrame([&] {
        for (const auto& member : members) {
            for (int context = 0; context < 9; ++context) {
                krl::CallScript(CreatePopup, member.object);
                // Both flags are cleared for each context, otherwise the checks after a closing
                // click could pass on what an earlier one left behind.
                g.set_popupkilled(false);
                g.set_btnclicked(false);
                ClickIn(Instance(member.object), context);
                bool closes = false;
                for (int i = 0; i < member.count; ++i)
                    closes = closes || member.closing[i] == context;
                // For obj_not8x8mode and context 2 the loop compares 0 and 6, closes stays false,
                // and the popup must still exist.
                EXPECT_EQ(Exists(member.object), !closes) << member.object << " context " << context;
                if (closes) {
                    EXPECT_TRUE(g.popupkilled());
                    EXPECT_TRUE(g.btnclicked());
                    EXPECT_EQ(g.contextlayer(), 0);
                }
                krl::instance_destroy(member.object);
                // In a context that leaves the popup open no click has brought the layer back, so
                // it is reset here and the next popup starts from the main layer.
                g.set_contextlayer(0);
            }
        }
    }));
}

TEST_F(Screens, TheOkOfAFixedTextWarningClosesItWithoutASettingsWrite)
{
    ExpectCleanRun(RunInFrame([] {
        for (const double object : {qor::object::obj_not8x8mode, qor::object::obj_misalignedsprite}) {
            krl::CallScript(CreatePopup, object);
            // Cleared first, so that a true value after the Ok could only come from the Ok itself.
            g.set_settingssave(false);
            // The same script serves both warnings and is not told which one is open.
            krl::CallScript(BtScrWarningOk);
            EXPECT_FALSE(Exists(object)) << object;
            EXPECT_FALSE(g.settingssave());
            EXPECT_TRUE(g.popupkilled());
            EXPECT_EQ(g.contextlayer(), 0);
        }
    }));
}

TEST_F(Screens, AClickClosesAFullScreenPageAndAnyPopupWindow)
{
    const double pages[] = {qor::object::obj_help, qor::object::obj_helpnam, qor::object::obj_helpoam,
        qor::object::obj_helpchr, qor::object::obj_helpmtt, qor::object::obj_helpui, qor::object::obj_about};
    ExpectCleanRun(RunInFrame([&] {
        for (const double page : pages) {
            krl::CallScript(CreatePopup, qor::object::obj_popup);
            krl::CallScript(CreatePopup, page);
            // Two popups are open at this point. The click below has to bring the layer from -2
            // straight to 0, not just one level up.
            EXPECT_EQ(g.contextlayer(), -2);
            const krl::Value screen = Instance(page);
            // A Step without a click comes first, to show that the page does not close by itself.
            krl::With(screen, [] { krl::event_perform(STEP_EVENT, 0); });
            EXPECT_TRUE(Exists(page)) << page << ": no click, still open";
            g.set_popupkilled(false);
            // Context 5 closes none of the warnings tested above, yet it closes a full-screen
            // page.
            ClickIn(screen, 5);
            EXPECT_FALSE(Exists(page)) << page;
            EXPECT_FALSE(Exists(qor::object::obj_popup)) << page;
            EXPECT_TRUE(g.popupkilled());
            EXPECT_EQ(g.contextlayer(), 0);
        }
    }));
}

TEST_F(Screens, EachHelpCommandOpensItsPage)
{
    const struct {
        double object;
        const char* firstLine;
    } pages[] = {
        {qor::object::obj_help, "This tool is meant to help create assets ready for use with NES development.\r\n"},
        {qor::object::obj_helpnam, "NAM Module\r\n"},
        {qor::object::obj_helpoam, "OAM Module\r\n"},
        {qor::object::obj_helpchr, "CHR Module\r\n"},
        {qor::object::obj_helpmtt, "MTT Module\r\n"},
    };
    ExpectCleanRun(RunInFrame([&] {
        krl::CallScript(BtScrHelp);
        krl::CallScript(BtScrHelpNam);
        krl::CallScript(BtScrHelpOam);
        krl::CallScript(BtScrHelpChr);
        krl::CallScript(BtScrHelpMtt);
        krl::CallScript(BtScrHelpUI);
        // This page is checked for existence only and has no row in the table of first lines.
        EXPECT_TRUE(Exists(qor::object::obj_helpui));
        for (const auto& page : pages) {
            // The children are obj_help's too: the last one of its own kind is the page opened.
            const krl::Value screen = Instance(page.object);
            // ASSERT leaves the lambda at once, so Member is not called on a missing instance.
            ASSERT_NE(screen, krl::Value(NOBODY));
            // rfind with position 0 can only match at the start, so this is a prefix test that
            // does not search the whole text.
            EXPECT_EQ(screen.Member("text").Text().rfind(page.firstLine, 0), 0u) << page.firstLine;
            EXPECT_EQ(screen.Member("text2").Text(), "");
        }
    }));
}

TEST_F(Screens, TheCreditsSitAThirdDownTheSurface)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrAbout);
        const krl::Value about = Instance(qor::object::obj_about);
        // The expected texty depends on this height: a third of 360 is 120, and the text starts
        // one pixel above that.
        EXPECT_EQ(g.ideheight(), 360);
        EXPECT_EQ(about.Member("texty").Real(), 119);
        EXPECT_EQ(about.Member("logox").Real(), 128);
        EXPECT_EQ(about.Member("logos").ArrayLength(), 3);
        const std::string text = about.Member("text").Text();
        EXPECT_EQ(text.rfind("Vornaltskeppingrove (Qor)\r\nCreated by ", 0), 0u) << text;
        EXPECT_NE(text.find("\r\noutstanding information about the NES."), std::string::npos);
    }));
}

}  // namespace
