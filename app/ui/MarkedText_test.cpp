// The sprite fonts made at start-up, and marked-up text and the cycling colour drawn with them, read
// back from GL: each caption is compared with the same pieces drawn one by one where the rule puts
// them.

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/Ui.h"

namespace {

class MarkedText : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

constexpr int WIDTH = 160, HEIGHT = 48;
constexpr double NORMAL = 255, HIGHLIGHT = 4235519;
constexpr double X = 7, Y = 4;
constexpr double CENTRE = 24;

// The RGBA bytes of a clear surface after the drawing.
std::vector<uint8_t> Picture(const std::function<void()>& draw) { return AppHarness::DrawnBytes(WIDTH, HEIGHT, draw); }

struct Piece {
    const char* text;
    bool highlighted;
};

// The pieces of a line drawn side by side from X, each after the one before it.
void DrawLine(double y, std::initializer_list<Piece> pieces)
{
    double x = X;
    for (const Piece& piece : pieces) {
        krl::draw_set_colour(piece.highlighted ? HIGHLIGHT : NORMAL);
        krl::draw_text(x, y, piece.text);
        x += krl::string_width(piece.text).Real();
    }
}

bool Inked(const std::vector<uint8_t>& picture)
{
    for (size_t i = 3; i < picture.size(); i += 4)
        if (picture[i] != 0)
            return true;
    return false;
}

TEST_F(MarkedText, TheSixFontsExistAndASpriteFontIsCurrent)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value fonts[]
            = {krl::Global<"retrofont">(), krl::Global<"retrofontcontour">(), krl::Global<"hexfont">(),
                krl::Global<"hexfonteditor">(), krl::Global<"segafont">(), krl::Global<"segafontcontour">()};
        for (const krl::Value& font : fonts)
            EXPECT_TRUE(krl::font_exists(font).Truthy()) << font.Text();
        // The last button made at start-up leaves its style's font set.
        EXPECT_TRUE(std::find(std::begin(fonts), std::end(fonts), krl::draw_get_font()) != std::end(fonts));
        krl::draw_set_font(fonts[0]);
        // Captions fit the 13-pixel styles; the space keeps an advance of its own.
        EXPECT_LE(krl::string_height("a").Real(), 10);
        EXPECT_GE(krl::string_width(" ").Real(), 3);
        EXPECT_EQ(krl::string_width("ab").Real(), krl::string_width("a").Real() + krl::string_width("b").Real());
        // The outlined twins overlap their rings: each glyph one pixel wider than the plain one,
        // less the one pixel of separation between glyphs.
        krl::draw_set_font(fonts[1]);
        const double outlined = krl::string_width("A").Real();
        krl::draw_set_font(fonts[0]);
        EXPECT_EQ(outlined, krl::string_width("A").Real());
    }));
}

TEST_F(MarkedText, CaptionsAreDrawnAsTheirPieces)
{
    ExpectCleanRun(RunInFrame([] {
        const double line = krl::string_height("a").Real();
        struct Case {
            const char* text;
            std::function<void()> expected;
        };
        const Case cases[] = {
            {"Save Project [{Ctrl+S}]",
                [] {
                    DrawLine(Y, {{"Save Project [", false}, {"Ctrl+S", true}, {"]", false}});
                }},
            {"{Lead} rest",
                [] {
                    DrawLine(Y, {{"Lead", true}, {" rest", false}});
                }},
            {"Tail {Ctrl+N}",
                [] {
                    DrawLine(Y, {{"Tail ", false}, {"Ctrl+N", true}});
                }},
            {"{a} and {b}!",
                [] {
                    DrawLine(Y, {{"{a} and ", false}, {"b", true}, {"!", false}});
                }},
            {"one\r\ntwo",
                [line] {
                    DrawLine(Y, {{"one", false}});
                    DrawLine(Y + line, {{"two", false}});
                }},
            {"one\ntwo",
                [] {
                    DrawLine(Y, {{"onetwo", false}});
                }},
        };
        for (const Case& c : cases) {
            const std::vector<uint8_t> drawn
                = Picture([&] { krl::CallScript(DrawParsedString, c.text, NORMAL, HIGHLIGHT, "{", "}", X, Y); });
            EXPECT_TRUE(Inked(drawn)) << c.text;
            EXPECT_EQ(drawn, Picture(c.expected)) << c.text;
        }
        EXPECT_FALSE(Inked(Picture([] { krl::CallScript(DrawParsedString, "", NORMAL, HIGHLIGHT, "{", "}", X, Y); })));
    }));
}

TEST_F(MarkedText, CentredTextHasItsMiddleLineOnY)
{
    ExpectCleanRun(RunInFrame([] {
        constexpr int MIDDLE = 1;
        const double line = krl::string_height("a").Real();
        krl::draw_set_valign(MIDDLE);
        const std::vector<uint8_t> drawn = Picture(
            [] { krl::CallScript(DrawParsedString, "top\rmiddle\rbottom", NORMAL, HIGHLIGHT, "{", "}", X, CENTRE); });
        const std::vector<uint8_t> expected = Picture([line] {
            DrawLine(CENTRE - line, {{"top", false}});
            DrawLine(CENTRE, {{"middle", false}});
            DrawLine(CENTRE + line, {{"bottom", false}});
        });
        krl::draw_set_valign(0);
        EXPECT_EQ(drawn, expected);
    }));
}

TEST_F(MarkedText, TheCyclingColourDefaultsToSpeed30AndTheFrameCount)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(CycleColor, 30, 1);
        EXPECT_EQ(krl::draw_get_colour().Real(), krl::make_colour_rgb(30, 115, 200).Real());
        krl::CallScript(CycleColor, 24, 0);
        EXPECT_EQ(krl::draw_get_colour().Real(), krl::make_colour_rgb(0, 85, 170).Real());
        g.set_framecount(1);
        krl::CallScript(CycleColor);
        EXPECT_EQ(krl::draw_get_colour().Real(), krl::make_colour_rgb(30, 115, 200).Real());
        krl::CallScript(CycleColor, krl::Value(), 0);
        EXPECT_EQ(krl::draw_get_colour().Real(), krl::make_colour_rgb(0, 85, 170).Real());
    }));
}

}  // namespace
