// Editing one system-palette colour through its RGB and HSV views.

#include <gtest/gtest.h>

#include "harness/AppHarness.h"
#include "palette/Palette.h"
#include "base/Controller.h"

namespace {

using SystemPalette = AppHarness;

TEST_F(SystemPalette, AnRgbEditUpdatesTheHsvViewAndTheColour)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_syspal_selected(0x21);
        // The selection must be set first, because the script loads the edit values from the entry
        // selected at that moment.
        krl::CallScript(PaletteInitSyspal);
        EXPECT_EQ(g.syspal_red(), 0x4C);
        EXPECT_EQ(g.syspal_blue(), 0xFF);
        // No argument counts as an RGB edit; fractions are cut.
        g.set_syspal_red(100.7);
        g.set_syspal_green(0);
        g.set_syspal_blue(0);
        krl::CallScript(PaletteUpdateSyspal);
        // The red of 100.7 is stored as 100. Red is the lowest byte of a colour, so with green and
        // blue at 0 the whole number is 100.
        EXPECT_EQ(g.nespalettefile(0x21).Real(), 100);
        EXPECT_NEAR(g.syspal_value(), 100.0 / 255, 1e-9);
        EXPECT_NEAR(g.syspal_saturation(), 1.0, 1e-9);
        EXPECT_EQ(g.syspal_hue(), 0);
        // An undefined argument counts as true too.
        g.set_syspal_green(255);
        krl::CallScript(PaletteUpdateSyspal, krl::Value());
        // The RGB branch does not write red back, so the earlier red still counts; green adds 255
        // in the second byte.
        EXPECT_EQ(g.nespalettefile(0x21).Real(), 100 + 255 * 256);
        // Other entries are left alone.
        EXPECT_EQ(g.nespalettefile(0x20).Real(), 0xF0F0F0);
    }));
}

TEST_F(SystemPalette, AnHsvEditUpdatesTheRgbViewAndTheColour)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_syspal_selected(0x30);
        krl::CallScript(PaletteInitSyspal);
        // Value 0 gives black whatever the hue and saturation are, so this case needs no knowledge
        // of the entry's colour.
        g.set_syspal_value(0);
        krl::CallScript(PaletteUpdateSyspal, false);
        EXPECT_EQ(g.syspal_red() + g.syspal_green() + g.syspal_blue(), 0);
        EXPECT_EQ(g.nespalettefile(0x30).Real(), 0);
        g.set_syspal_hue(0);
        g.set_syspal_saturation(1);
        g.set_syspal_value(1);
        // False selects the HSV branch. Hue 0 at full saturation and value is pure red, which is
        // stored as 255.
        krl::CallScript(PaletteUpdateSyspal, false);
        EXPECT_EQ(g.syspal_red(), 255);
        EXPECT_EQ(g.syspal_green(), 0);
        EXPECT_EQ(g.nespalettefile(0x30).Real(), 255);
    }));
}

}  // namespace
