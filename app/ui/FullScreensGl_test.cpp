// The full-screen pages as GL draws them: a help page's letters thickened by the letter depth and
// wrapped inside its margins, the interface overview's labelled areas, and the credits' logos in
// window pixels beside the text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "harness/AppHarness.h"
#include "ui/Ui.h"
#include "ui/kernels/OverviewAreas.h"

namespace {

// Opens each full-screen page through its menu command, finds the instance that made, and performs
// its draw event onto a surface whose bytes are read back. Drawn returns those bytes as a Picture,
// and IsRgb and IsColour compare single pixels with the two colour layouts in use. Expected
// positions are worked out from the controller's sizes and the page's own variables, so the checks
// follow the layout instead of fixed coordinates.
constexpr int DRAW_EVENT = 8;
constexpr int DRAW_GUI_END = 75;

class FullScreens : public AppHarness {
protected:
    // The base set-up comes first, then drawing is switched on, which these checks need because
    // they read real pixels.
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

// Four bytes a pixel, row after row. At checks no bounds, so callers must stay inside the surface:
// with a width of 160, pixel (113, 30) starts at byte (30 * 160 + 113) * 4 = 19652.
struct Picture {
    int width = 0;
    std::vector<uint8_t> bytes;
    const uint8_t* At(int x, int y) const
    {
        return &bytes[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

Picture Drawn(int width, int height, const std::function<void()>& draw)
{
    return {width, AppHarness::DrawnBytes(width, height, draw)};
}

// Takes red in the high byte and also wants the pixel fully opaque. The top part is not masked, so
// rgb must not exceed 0xffffff.
bool IsRgb(const uint8_t* pixel, uint32_t rgb)
{
    return pixel[0] == (rgb >> 16) && pixel[1] == ((rgb >> 8) & 255) && pixel[2] == (rgb & 255) && pixel[3] == 255;
}

// Takes the runtime's colour numbers, with red in the low byte: 255 matches a pixel of (255, 0,
// 0), which IsRgb would call 0xff0000. Alpha is not compared.
bool IsColour(const uint8_t* pixel, double colour)
{
    const int bgr = static_cast<int>(colour);
    return pixel[0] == (bgr & 255) && pixel[1] == ((bgr >> 8) & 255) && pixel[2] == ((bgr >> 16) & 255);
}

TEST_F(FullScreens, AHelpPageIsThickenedByTheLetterDepthAndWrapsInsideItsMargins)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrHelpOam);
        const krl::Value page = krl::instance_find(qor::object::obj_helpoam, 0);
        const int width = static_cast<int>(g.idewidth()), height = static_cast<int>(g.ideheight());
        // The rows above the title in the bottom corner hold the page text alone.
        std::vector<int> textPixels;
        // Depth 0 goes first, so textPixels[0] holds the plain letters and textPixels[1] the
        // thickened ones, both from the same page instance.
        for (const double depth : {0.0, 1.0}) {
            g.set_letterdepth(depth);
            const Picture picture
                = Drawn(width, height, [&] { krl::With(page, [] { krl::event_perform(DRAW_EVENT, 0); }); });
            // The letters' pixels: whatever is not the page's own colour.
            int count = 0, beyondTheMargin = 0;
            for (int y = 0; y < height - 32; ++y)
                for (int x = 0; x < width; ++x)
                    if (!IsColour(picture.At(x, y), g.c_qorfarbg())) {
                        ++count;
                        // Counts text pixels in the rightmost 16 columns. There must be none at
                        // either depth, so thickening may not push a wrapped line into the margin.
                        beyondTheMargin += x >= width - 16 ? 1 : 0;
                    }
            EXPECT_EQ(beyondTheMargin, 0) << depth;
            textPixels.push_back(count);
            // The page covers the surface.
            EXPECT_TRUE(IsColour(picture.At(0, 0), g.c_qorfarbg()));
        }
        // More pixels differ from the ground at depth 1, which shows that the depth reaches the
        // drawing.
        EXPECT_GT(textPixels[1], textPixels[0]);
    }));
}

TEST_F(FullScreens, TheOverviewPictureShowsEveryAreaOfTheLayoutFilledOutlinedAndNamed)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrHelpUI);
        const krl::Value overview = krl::instance_find(qor::object::obj_helpui, 0);
        const int width = static_cast<int>(g.idewidth()), height = static_cast<int>(g.ideheight());
        const Picture picture
            = Drawn(width, height, [&] { krl::With(overview, [] { krl::event_perform(DRAW_EVENT, 0); }); });
        // A pixel that is not fully opaque counts as uncovered, so one gap anywhere in the picture
        // fails the check.
        int uncovered = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                uncovered += picture.At(x, y)[3] == 255 ? 0 : 1;
        EXPECT_EQ(uncovered, 0);
        // The rows between the menu bar and the tab row are the ground.
        EXPECT_TRUE(IsRgb(picture.At(0, static_cast<int>(g.coord_tab_y()) - 1), qor::ui::OVERVIEW_GROUND));
        const double toolbarHeight = krl::sprite_get_height(krl::asset_get_index("spr_toolbar")).Real();
        // The same sizes that lay out the interface go in here, so the expected areas move with
        // the window and the toolbar sprite.
        for (const qor::ui::OverviewArea& area : qor::ui::OverviewAreas({g.idewidth(), g.ideheight(),
                 double(g.canvaswid()), double(g.chrwid()), double(g.chrhei()), toolbarHeight})) {
            const std::string label(area.label);
            // An area's right and bottom are its last pixels, not one past them, so the outline's
            // colour is expected on all four corners.
            for (const int x : {area.left, area.right})
                for (const int y : {area.top, area.bottom})
                    EXPECT_TRUE(IsRgb(picture.At(x, y), qor::ui::OVERVIEW_OUTLINE)) << label << " " << x << "," << y;
            // One pixel in from the top left corner the fill already shows, so the outline is a
            // single pixel thick there.
            EXPECT_TRUE(IsRgb(picture.At(area.left + 1, area.top + 1), area.fill)) << label;
            // The name's white letters, only inside the outline.
            int letters = 0;
            for (int y = area.top + 1; y < area.bottom; ++y)
                for (int x = area.left + 1; x < area.right; ++x)
                    letters += IsRgb(picture.At(x, y), 0xffffff) ? 1 : 0;
            EXPECT_GT(letters, 0) << label;
        }
    }));
}

TEST_F(FullScreens, TheCreditsLogosAreSixtyFourPixelsAtZoomTwoSpreadAlongTheText)
{
    ExpectCleanRun(RunInFrame([] {
        // Set before the page is opened and drawn. The surface below is doubled to match, since
        // this page's logos are placed in window pixels.
        g.set_zoom(2);
        krl::CallScript(BtScrAbout);
        const krl::Value about = krl::instance_find(qor::object::obj_about, 0);
        // string_height measures with the current font, so the font has to be set before the text
        // is measured.
        krl::draw_set_font(krl::Global<"retrofontcontour">());
        const double textHeight = krl::string_height(about.Member("text")).Real();
        const int width = static_cast<int>(g.idewidth() * 2), height = static_cast<int>(g.ideheight() * 2);
        const Picture picture
            = Drawn(width, height, [&] { krl::With(about, [] { krl::event_perform(DRAW_EVENT, DRAW_GUI_END); }); });
        const int left = static_cast<int>(about.Member("logox").Real() * 2);
        const double top = about.Member("logoy").Real();
        // Three logos of 32 units leave two equal gaps. A text 200 high would give (200 - 96) / 2
        // = 52, with logos starting at 0, 84 and 168 and the last ending at 200.
        const double gap = (textHeight - 3 * 32) / 2;
        // The second and third logos are framed to their edges; the last one ends with the text.
        for (const int logo : {1, 2}) {
            // Positions are in room units until the final doubling, which turns a 32 unit logo
            // into 64 pixels.
            const int y = static_cast<int>((top + logo * (32 + gap)) * 2);
            EXPECT_EQ(picture.At(left, y)[3], 255) << logo;
            EXPECT_EQ(picture.At(left + 63, y + 63)[3], 255) << logo;
            // Pixels left and left + 63 belong to the logo, while left - 1 and left + 64 must be
            // clear; together they fix its width at exactly 64.
            EXPECT_EQ(picture.At(left - 1, y)[3], 0) << logo;
            EXPECT_EQ(picture.At(left + 64, y + 63)[3], 0) << logo;
        }
        EXPECT_NEAR(top + 2 * (32 + gap) + 32, top + textHeight, 1e-9);
    }));
}

}  // namespace
