// A button's look as GL draws it: the body, the dimmed caption of a button without a command, the
// mouse-over bar along the left edge of a regular button, the tab shape and the menu title's strip.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ButtonStyle.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"

namespace {

class ButtonLook : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        // The tests read pixels back, so drawing is switched on once the harness is set up.
        SetDrawn(true);
    }
};

using Rgb = std::array<int, 3>;

// Splits a colour number, whose lowest byte is red, into the order in which GL returns the bytes:
// 6031040 is 92 * 65536 + 6 * 256 + 192 and gives {192, 6, 92}.
Rgb OfColour(double colour)
{
    const int bgr = static_cast<int>(colour);
    return {bgr & 255, (bgr >> 8) & 255, (bgr >> 16) & 255};
}

TEST_F(ButtonLook, ABodyADimmedCaptionAndTheMouseOverBar)
{
    ExpectCleanRun(RunInFrame([] {
        constexpr int REGULAR = 8, WIDTH = 40;
        // BtScrDefault stands for having no command, which is what dims the caption. Element 1 of
        // the result is the button's instance.
        const krl::Value made
            = krl::CallScript(CreateButton, 0, 0, WIDTH, "MMMM", krl::asset_get_index("BtScrDefault"), REGULAR);
        const qor::ui::Button button(made[1]);
        const int height = krl::Value(button.sprite_height()).Int();
        // Frames 0 and 1 side by side.
        const std::vector<uint8_t> bytes = AppHarness::DrawnBytes(2 * WIDTH, height, [&] {
            krl::draw_sprite(button.sprite_index(), 0, 0, 0);
            krl::draw_sprite(button.sprite_index(), 1, WIDTH, 0);
        });
        const auto at = [&](int x, int y) {
            // Four bytes a pixel, in rows that are two frames wide. Frame 1 therefore begins at x
            // = WIDTH.
            const size_t i = (static_cast<size_t>(y) * 2 * WIDTH + static_cast<size_t>(x)) * 4;
            return Rgb{bytes[i], bytes[i + 1], bytes[i + 2]};
        };
        const Rgb body = OfColour(g.c_buttonbg()), highlight = OfColour(g.c_highlight());
        // The caption lies 35% of the way from the body to the text colour: a channel of 0 in the
        // body and 200 in the text would give 70.
        const Rgb dimmed = OfColour(krl::merge_color(g.c_buttonbg(), g.c_button_text(), 0.35).Real());
        EXPECT_EQ(at(WIDTH - 1, height - 1), body);
        // Pixels of exactly that colour are counted, not looked up at fixed places, so the test
        // does not depend on the shapes of the letters.
        int dimmedPixels = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < WIDTH; ++x)
                dimmedPixels += at(x, y) == dimmed ? 1 : 0;
        EXPECT_GT(dimmedPixels, 0);
        // The bar is two pixels wide over the full height, in frame 1 only; the same edge of frame
        // 0 keeps the body colour.
        for (int y = 0; y < height; ++y) {
            EXPECT_EQ(at(WIDTH, y), highlight) << y;
            EXPECT_EQ(at(WIDTH + 1, y), highlight) << y;
            EXPECT_EQ(at(0, y), body) << y;
        }
        EXPECT_EQ(at(2 * WIDTH - 1, 0), body);
    }));
}

// The frames of a button's sprite drawn side by side and read back: pixel (x, y) of frame f.
class Frames {
public:
    Frames(const qor::ui::Button& button, int frames)
        : m_width(krl::Value(button.sprite_width()).Int()), m_height(krl::Value(button.sprite_height()).Int()),
          m_frames(frames)
    {
        // Drawn and read back once, here. The accessors then only index the copy, so they show the
        // sprite as it was at construction. The size members have to be set first, as the drawing
        // uses them.
        m_bytes = AppHarness::DrawnBytes(m_frames * m_width, m_height, [&] {
            for (int f = 0; f < m_frames; ++f)
                krl::draw_sprite(button.sprite_index(), f, f * m_width, 0);
        });
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgb At(int frame, int x, int y) const
    {
        // Nothing checks the range: an x past the width reads from the next frame, or from the
        // next row.
        const size_t i = Index(frame, x, y);
        return {m_bytes[i], m_bytes[i + 1], m_bytes[i + 2]};
    }
    // The strip starts out clear, so 0 means that the sprite left the pixel undrawn.
    int Alpha(int frame, int x, int y) const { return m_bytes[Index(frame, x, y) + 3]; }

private:
    // The frames share each row of the strip. With 3 frames 40 wide, pixel (5, 2) of frame 1 is 2
    // * 120 + 40 + 5 = 285, at byte 1140.
    size_t Index(int frame, int x, int y) const
    {
        return (static_cast<size_t>(y) * static_cast<size_t>(m_frames * m_width)
                   + static_cast<size_t>(frame * m_width + x))
            * 4;
    }

    int m_width, m_height, m_frames;
    std::vector<uint8_t> m_bytes;
};

// The type is the index into the style records: 0 for the top bar's titles and 1 for tabs in the
// tests below.
Rgb StyleBackground(int type) { return OfColour(g.btns()[type][qor::ui::style::BACKGROUND].Real()); }

// The frame's own button with that caption.
qor::ui::Button Captioned(const std::string& caption)
{
    // The first instance with the caption is taken, so a caption has to be unique among the
    // buttons for a test to mean a certain one.
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        if (qor::ui::Button(instance).text().Text() == caption)
            return qor::ui::Button(instance);
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, which still has to
    // return a button.
    ADD_FAILURE() << "no button " << caption;
    return qor::ui::Button(krl::Value(qor::ui::NO_INSTANCE));
}

TEST_F(ButtonLook, ATabLacksItsTopCornersInEveryFrameAndIsLitWhenCurrent)
{
    ExpectCleanRun(RunInFrame([] {
        // Frame 0 is the button at rest, 1 under the mouse and 2 the current tab, so only frame 2
        // takes the lit colour below.
        const Frames tab(Captioned("Sprites"), 3);
        const int right = tab.Width() - 1, bottom = tab.Height() - 1;
        constexpr int TAB = 1;
        const Rgb body = StyleBackground(TAB), current = OfColour(g.c_qorclosebg());
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            // Just one pixel is missing at each top corner. Its neighbours along the row and down
            // the column are opaque, which fits the three rectangles that DrawButtonBody draws for
            // a tab.
            EXPECT_EQ(tab.Alpha(frame, 0, 0), 0);
            EXPECT_EQ(tab.Alpha(frame, right, 0), 0);
            EXPECT_EQ(tab.Alpha(frame, 1, 0), 255);
            EXPECT_EQ(tab.Alpha(frame, right - 1, 0), 255);
            EXPECT_EQ(tab.Alpha(frame, 0, 1), 255);
            EXPECT_EQ(tab.Alpha(frame, right, 1), 255);
            EXPECT_EQ(tab.At(frame, 1, 0), frame == 2 ? current : body);
            // No mouse-over bar on a tab.
            EXPECT_EQ(tab.At(frame, 0, bottom), frame == 2 ? current : body);
            EXPECT_EQ(tab.At(frame, right, bottom), frame == 2 ? current : body);
        }
    }));
}

TEST_F(ButtonLook, AMenuTitleHasABottomStripUnderTheMouseAndALitBodyWhenOpen)
{
    ExpectCleanRun(RunInFrame([] {
        const Frames title(Captioned("File"), 3);
        const int right = title.Width() - 1, bottom = title.Height() - 1;
        constexpr int TOPBAR = 0;
        const Rgb body = StyleBackground(TOPBAR), highlight = OfColour(g.c_highlight());
        // Both ends are probed, so a strip that stops short of either edge fails.
        for (int x : {0, right}) {
            EXPECT_EQ(title.At(0, x, bottom), body) << x;
            // The strip is two rows high: in a title 13 high, rows 12 and 11 are lit and row 10 is
            // body again.
            EXPECT_EQ(title.At(1, x, bottom), highlight) << x;
            EXPECT_EQ(title.At(1, x, bottom - 1), highlight) << x;
            EXPECT_EQ(title.At(1, x, bottom - 2), body) << x;
            EXPECT_EQ(title.At(1, x, 0), body) << x;
            EXPECT_EQ(title.At(2, x, 0), highlight) << x;
            EXPECT_EQ(title.At(2, x, bottom), highlight) << x;
        }
        // The full rectangle: the corners are drawn.
        EXPECT_EQ(title.Alpha(0, 0, 0), 255);
        EXPECT_EQ(title.Alpha(0, right, 0), 255);
    }));
}

// The interface's surface as the last frame left it.
std::vector<uint8_t> InterfacePixels()
{
    const int width = krl::ToInt(g.idewidth()), height = krl::ToInt(g.ideheight());
    return AppHarness::SurfaceBytes(g.virtualappsurf(), width, height);
}

TEST_F(ButtonLook, AfterStartUpTheTitlesAndTabsShowTheirFramesInPlace)
{
    ExpectCleanRun(Run([](int frame) {
        // Returning true asks for another frame. Frames 0 to 2 pass unchecked, so the start-up has
        // drawn the interface before it is read.
        if (frame < 3)
            return true;
        const std::vector<uint8_t> screen = InterfacePixels();
        const int width = krl::ToInt(g.idewidth());
        for (const char* caption : {"File", "Misc", "Background (NAM)", "Sprites"}) {
            SCOPED_TRACE(caption);
            const qor::ui::Button button = Captioned(caption);
            const int shown = krl::Value(button.image_index()).Int();
            // Frames are drawn from 0 upwards, so shown + 1 of them are needed for the shown one
            // to be in the strip.
            const Frames frames(button, shown + 1);
            const int left = krl::Value(button.x()).Int(), top = krl::Value(button.y()).Int();
            int differing = 0;
            for (int y = 0; y < frames.Height(); ++y)
                for (int x = 0; x < frames.Width(); ++x) {
                    // A tab's clear corners let the surface behind show through, so only opaque
                    // pixels can be compared.
                    if (frames.Alpha(shown, x, y) != 255)
                        continue;
                    // Moves the button's own pixel to its place on the interface, whose rows are
                    // idewidth pixels long.
                    const size_t i
                        = (static_cast<size_t>(top + y) * static_cast<size_t>(width) + static_cast<size_t>(left + x))
                        * 4;
                    differing += Rgb{screen[i], screen[i + 1], screen[i + 2]} != frames.At(shown, x, y) ? 1 : 0;
                }
            // Differences are counted and tested once, so a misplaced button gives one failure and
            // not one for each pixel.
            EXPECT_EQ(differing, 0);
        }
        // The first tab is the current module's.
        EXPECT_EQ(Captioned("Background (NAM)").image_index(), 2);
        return false;
    }));
}

}  // namespace
