// What every drawing tool shares, one row per tool: a stroke made with the real mouse on the CHR
// view changes the page as the tool draws, the views show the new bytes, the stroke is one undo
// level however many frames the button is held, and one undo brings the page back.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppLayer/BufferView.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "chr/Chr.h"
#include "harness/AppHarness.h"
#include "tools/ChrViewPointer_test.h"
#include "tools/SeededPage_test.h"
#include "tools/ViewsReference_test.h"
#include "tools/kernels/ShapeModel.h"
#include "tools/kernels/ToolTable.h"

namespace {

using namespace harness;
using Page = std::vector<uint8_t>;

constexpr uint8_t GREY3 = tools_test::GREYS[3];

Page PageBytes() { return AppHarness::BufferBytes(g.buffer_chr0_rgba()); }
using tools_test::Grey;
using tools_test::Levels;
using tools_test::SeedPage;

// Every page byte as before, but the pixels listed, which hold grey 3.
void ExpectOnlyPixelsPainted(const Page& before, const Page& after, const std::set<std::pair<int, int>>& painted)
{
    for (size_t at = 0; at < after.size(); ++at) {
        const int pixel = static_cast<int>(at / 4);
        const bool inStroke = at % 4 < 3 && painted.count({pixel % 128, pixel / 128});
        EXPECT_EQ(after[at], inStroke ? GREY3 : before[at]) << "byte " << at;
    }
}

std::set<std::pair<int, int>> LinePixels(int x0, int y0, int x1, int y1)
{
    std::set<std::pair<int, int>> pixels;
    for (const qor::tools::Point& p : qor::tools::LinePixels(x0, y0, x1, y1))
        pixels.emplace(static_cast<int>(p.x), static_cast<int>(p.y));
    return pixels;
}

struct Stroke {
    const char* tool_name;
    int tool;
    int x, y;  // the page pixel pressed
    std::function<void()> prepare;
    Steps held;  // between the press and the release
    std::function<void(const Page& before, const Page& after)> expect;
    const char* views;  // the reference pictures' name; null where the views are not compared
};

void PrintTo(const Stroke& stroke, std::ostream* out) { *out << stroke.tool_name; }

const std::vector<Stroke>& Strokes()
{
    static const std::vector<Stroke> strokes = {
        {"Pencil", qor::tool::PENCIL, 2, 2, [] {}, {Wait(2)},
            [](const Page& before, const Page& after) { ExpectOnlyPixelsPainted(before, after, {{2, 2}}); },
            "chr-stroke"},
        {"Line", qor::tool::LINE, 9, 9, [] {},
            {Wait(2), Do([] { tools_test::PointAtChrPixel(14, 12); }), Wait(2)},
            [](const Page& before, const Page& after) {
                EXPECT_FALSE(g.stampdragging());
                ExpectOnlyPixelsPainted(before, after, LinePixels(9, 9, 14, 12));
            },
            "chr-line"},
        // Contiguous off: every pixel of the clicked value takes the colour at the press, once; one
        // made anew while the button is held stays.
        {"Bucket", qor::tool::BUCKET, 40, 40,
            [] {
                SeedPage();
                g.set_save(true);  // the seeded page is the level the undo goes back to
                g.set_fillcontiguous(false);
            },
            {Wait(3),
                Check([] {
                    const Page page = PageBytes();
                    EXPECT_EQ(Grey(page, 40, 40), GREY3);
                    EXPECT_EQ(Grey(page, 127, 127), GREY3);
                    EXPECT_EQ(Grey(page, 3, 0), tools_test::GREYS[1]);
                    krl::bytes(g.buffer_chr0_rgba()).Span(0, 4)[0] = 0;
                }),
                Wait(55)},
            [](const Page&, const Page& after) {
                EXPECT_EQ(Grey(after, 0, 0), 0) << "no second fill while held";
                EXPECT_EQ(Grey(after, 40, 40), GREY3);
            },
            nullptr},
    };
    return strokes;
}

class ToolStrokes : public AppHarness, public testing::WithParamInterface<Stroke> {};

TEST_P(ToolStrokes, AStrokeOnTheChrViewIsOneUndoLevel)
{
    const Stroke& stroke = GetParam();
    Page before;
    int levels = 0;
    SetDrawn(true);
    ExpectCleanRun(RunSteps(Then({
        {Do([&] {
             stroke.prepare();
             tools_test::AimAtChrPixel(stroke.tool, stroke.x, stroke.y);
         }),
            Wait(2), Do([&] {
                before = PageBytes();
                levels = Levels();
            }),
            Press()},
        stroke.held,
        {Release(), Wait(3), Check([&] {
             stroke.expect(before, PageBytes());
             EXPECT_EQ(Levels(), levels + 1);
             if (stroke.views != nullptr)
                 tools_test::ExpectViewsShowTheBytes(stroke.views);
             krl::CallScript(Undo);
         }),
            Wait(2), Check([&] { EXPECT_EQ(PageBytes(), before); })},
    })));
}

INSTANTIATE_TEST_SUITE_P(EachDrawingTool, ToolStrokes, testing::ValuesIn(Strokes()),
    [](const testing::TestParamInfo<Stroke>& info) { return std::string(info.param.tool_name); });

}  // namespace
