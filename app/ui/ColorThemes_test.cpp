// The interface colours of the two themes.

#include <gtest/gtest.h>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "ui/Ui.h"

namespace {

using ColorThemes = AppHarness;

// 65793 is 65536 + 256 + 1, so the product puts the level into all three colour bytes: level 180
// gives 11842740.
double Grey(int level) { return level * 65793.0; }

TEST_F(ColorThemes, EachThemeGivesItsGreys)
{
    ExpectCleanRun(RunInFrame([] {
        // The middle background lies 0.3 of the way from the far grey to the close one: 40 + 0.3 *
        // 140 = 82 in theme 0, and 8 + 0.3 * 82 = 32.6, rounded to 33, in theme 1.
        struct Case {
            krl::Value theme;
            double closeBackground, darkestText, middleBackground;
        };
        // Any value but 1 is theme 0.
        const Case cases[] = {{0, Grey(180), Grey(20), Grey(82)}, {1, Grey(90), Grey(4), Grey(33)},
            {5, Grey(180), Grey(20), Grey(82)}, {krl::Value(), Grey(180), Grey(20), Grey(82)}};
        for (const Case& c : cases) {
            g.set_theme(c.theme);
            krl::CallScript(UIColorsInit);
            EXPECT_EQ(g.c_qorclosebg(), c.closeBackground) << c.theme.Text();
            EXPECT_EQ(g.c_darkesttext(), c.darkestText) << c.theme.Text();
            EXPECT_EQ(g.c_qormidbg(), c.middleBackground) << c.theme.Text();
            // Red is the lowest byte: 255 + 160 * 256 + 64 * 65536 = 4235519.
            EXPECT_EQ(g.c_highlight(), 4235519);
            EXPECT_EQ(g.c_jello(), 65535);
            EXPECT_EQ(g.c_error(), 255);
            EXPECT_EQ(g.c_button_mouseovertxt(), g.c_highlight());
            EXPECT_EQ(krl::ds_list_find_value(g.status_colors(), 0).Real(), g.c_button_text());
        }
    }));
}

}  // namespace
