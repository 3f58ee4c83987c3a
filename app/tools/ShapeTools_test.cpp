// The shape tools' wiring: their rows of the tool table, their option rows and the Outline switch,
// the stamp each canvas script leaves (read back from the GPU against the kernels' pixels), and the
// commit on release into the CHR page and the nametable's attributes (a stroke as one undo level is
// tools/ToolStrokes_test.cpp). The geometry is the kernels' tests.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "AppLayer/BufferView.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "document/Document.h"
#include "document/Tools.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/BrushStamps.h"
#include "tools/ChrViewPointer_test.h"
#include "tools/Shapes.h"
#include "tools/ViewsReference_test.h"
#include "tools/kernels/ShapeModel.h"
#include "tools/kernels/ToolTable.h"
#include "ui/ButtonVariables.h"

KRL_DECLARE_SCRIPT(LineTool);
KRL_DECLARE_SCRIPT(RectFillTool);
KRL_DECLARE_SCRIPT(EllipseFillTool);
KRL_DECLARE_SCRIPT(LineOptions);
KRL_DECLARE_SCRIPT(RectOptions);
KRL_DECLARE_SCRIPT(EllipseOptions);

namespace {

using ShapeTools = AppHarness;
using Pixels = std::set<std::pair<int, int>>;

using namespace harness;
constexpr int LINE = qor::tool::LINE;
constexpr int RECTANGLE = qor::tool::RECTANGLE;
constexpr int ELLIPSE = qor::tool::ELLIPSE;
constexpr int ELLIPSE_DUPLICATE = qor::tool::ELLIPSE_SHIFTED;
constexpr int CONTEXT_NAM = 0;
constexpr int CONTEXT_OAM = 1;
constexpr int CONTEXT_CHR = 2;
constexpr uint8_t GREY3 = 180;

std::vector<uint8_t> Page() { return AppHarness::BufferBytes(g.buffer_chr0_rgba()); }

// The opaque pixels of the stamp surface.
Pixels StampPixels()
{
    const int w = g.stampW(), h = g.stampH();
    const krl::Value buffer = krl::CallScript(BufferCreate, w * h * 4, buffer_fast, 1);
    krl::buffer_get_surface(buffer, g.stampProceduralSurf(), 0);
    const std::vector<uint8_t> bytes = AppHarness::BufferBytes(buffer);
    krl::CallScript(BufferDelete, buffer);
    Pixels pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bytes[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] != 0)
                pixels.emplace(x, y);
    return pixels;
}

Pixels SetOf(const std::vector<qor::tools::Point>& points)
{
    Pixels pixels;
    for (const qor::tools::Point& p : points)
        pixels.emplace(static_cast<int>(p.x), static_cast<int>(p.y));
    return pixels;
}

// A drag on the CHR page of the first page from (x0, y0) to the pointer at (x1, y1), pen 1, grey 3.
void DragOnChr(int x0, int y0, int x1, int y1)
{
    g.set_pensize(1);
    g.set_active_chr(0);
    g.set_bgbank(0);
    g.set_truecolor(krl::make_color_rgb(GREY3, GREY3, GREY3).Int());
    g.set_drawwhere(qor::drawn::CHR);
    g.set_stampMouseinitx(x0);
    g.set_stampMouseinity(y0);
    g.set_chrpixelx(x1);
    g.set_chrpixely(y1);
}

TEST_F(ShapeTools, TheirRowsNameTheirScriptsIconsAndHotkeys)
{
    ExpectCleanRun(RunInFrame([] {
        const int icons[] = {28, 31, 33, 33};
        const int keys[] = {76, 82, 69, 69};
        const int rows[] = {LINE, RECTANGLE, ELLIPSE, ELLIPSE_DUPLICATE};
        for (int at = 0; at < 4; ++at) {
            const krl::Value row = g.tools(rows[at]);
            EXPECT_EQ(row[0].Int(), rows[at] == ELLIPSE_DUPLICATE ? 0 : 1) << rows[at];
            EXPECT_EQ(row[3].Int(), icons[at]) << rows[at];
            EXPECT_EQ(row[5].Real(), krl::asset_get_index("GetPixelColor").Real()) << rows[at];
            EXPECT_EQ(row[6][1].Int(), rows[at] == ELLIPSE_DUPLICATE ? 1 : 0) << rows[at];
            EXPECT_EQ(row[6][3].Int(), keys[at]) << rows[at];
            for (int module = 0; module < 15; ++module)
                EXPECT_EQ(g.toolsmodules(rows[at])[module].Int(), module >= 1 && module <= 3 ? 1 : 0) << rows[at];
        }
        EXPECT_EQ(g.tools(LINE)[2].Real(), krl::asset_get_index("LineTool").Real());
        EXPECT_EQ(g.tools(RECTANGLE)[7].Real(), krl::asset_get_index("RectOptions").Real());
        EXPECT_EQ(g.tools(ELLIPSE_DUPLICATE)[2].Real(), krl::asset_get_index("EllipseFillTool").Real());
    }));
}

// E picks the ellipse; with Shift it would pick the disabled duplicate, so it picks nothing.
TEST_F(ShapeTools, TheHotkeysPickTheirToolsAndShiftEPicksNone)
{
    ExpectCleanRun(RunSteps({
        Do([] { g.set_activetool(qor::tool::PENCIL); }),
        KeyDown(qor::key::SHIFT),
        KeyDown(qor::key::E),
        Wait(2),
        Check([] { EXPECT_EQ(g.activetool(), qor::tool::PENCIL) << "Shift+E"; }),
        KeyUp(qor::key::E),
        KeyUp(qor::key::SHIFT),
        Wait(2),
        KeyDown(qor::key::E),
        Wait(2),
        Check([] { EXPECT_EQ(g.activetool(), ELLIPSE); }),
        KeyUp(qor::key::E),
        KeyDown(qor::key::L),
        Wait(2),
        Check([] { EXPECT_EQ(g.activetool(), LINE); }),
        KeyUp(qor::key::L),
        KeyDown(qor::key::R),
        Wait(2),
        Check([] { EXPECT_EQ(g.activetool(), RECTANGLE); }),
        KeyUp(qor::key::R),
    }));
}

// The start-up values of the stamp's state.
TEST_F(ShapeTools, TheStampStateStartsAsItsTablesSay)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(QorVarsInit);
        const double zeros[] = {double(g.stampL()), double(g.stampU()), double(g.stampR()), double(g.stampD()),
            double(g.stampW()), double(g.stampH()),
            g.stampGraphicL(), g.stampGraphicU(), g.stampGraphicR(), g.stampGraphicD(), g.stampGraphicFromx(),
            g.stampGraphicFromy(), g.stampGraphicTox(), g.stampGraphicToy(), g.stampMouseinitx(), g.stampMouseinity(),
            g.stampMouseTox(), g.stampMouseToy(), g.stampDir(), double(g.stampCopyW()), double(g.stampCopyH()),
            g.stampCopyGraphicL(),
            g.stampCopyGraphicU(), g.stampCopyGraphicR(), g.stampCopyGraphicD(), g.lastmousepressedx(),
            g.lastmousepressedy()};
        for (size_t at = 0; at < std::size(zeros); ++at)
            EXPECT_EQ(zeros[at], 0) << at;
        EXPECT_EQ(g.stampZ(), 1);
        EXPECT_EQ(g.stampX(), 1);
        EXPECT_EQ(g.stampY(), 1);
        EXPECT_FALSE(g.stampdragging());
        EXPECT_TRUE(g.drawstamppreview());
        EXPECT_TRUE(g.supertiling());
        EXPECT_FALSE(g.outline());
        EXPECT_EQ(g.lastcontextselection(), -1);
        EXPECT_EQ(krl::Value(g.stamptiles()).ArrayLength(), 0);
        EXPECT_EQ(krl::Value(g.namattrselection()).ArrayLength(), 0);
    }));
}

TEST_F(ShapeTools, OptionRowsAndTheOutlineSwitch)
{
    ExpectCleanRun(RunInFrame([] {
        const auto built = [](int tool) {
            g.set_activetool(tool);
            krl::CallScript(CreateToolOptionsBtns);
            const krl::Value options = g.activeoptions();
            for (int at = 0; at < options.ArrayLength(); ++at)
                EXPECT_TRUE(krl::instance_exists(options[at]).Truthy()) << tool << " " << at;
            return options.ArrayLength();
        };
        g.set_outline(false);
        krl::CallScript(BtScrOutlineToggle);
        EXPECT_TRUE(g.outline());
        EXPECT_EQ(built(LINE), 4) << "no Outline";
        EXPECT_TRUE(g.outline());
        EXPECT_EQ(built(ELLIPSE), 5);
        EXPECT_TRUE(g.outline()) << "the ellipse keeps it";
        EXPECT_EQ(built(RECTANGLE), 5);
        EXPECT_FALSE(g.outline()) << "the rectangle resets it";
        krl::CallScript(BtScrOutlineToggle);
        EXPECT_TRUE(g.outline());
    }));
}

// What the Outline switch shows (its counter picks the caption: 1 the "¨" one, 2 the "§" one) and
// the switches' tooltips, after the ellipse left Outline on.
TEST_F(ShapeTools, TheRectangleRowShowsOutlineOffAndTheSwitchesTheirTooltips)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_outline(true);
        g.set_drawpixeltoggle(true);
        const auto shown = [](int tool, int at, const char* caption) {
            g.set_activetool(tool);
            krl::CallScript(CreateToolOptionsBtns);
            const qor::ui::Button widget(g.activeoptions()[at]);
            EXPECT_EQ(widget.text().Text(), caption) << tool;
            return krl::Value(widget.counter()).Int();
        };
        EXPECT_EQ(shown(ELLIPSE, 4, "¨ Outline"), 2);
        EXPECT_EQ(shown(RECTANGLE, 4, "¨ Outline"), 1);
        EXPECT_EQ(shown(LINE, 2, "¨ Draw Pixels"), 2);
        const auto tooltip = [](int at) { return qor::ui::Button(g.activeoptions()[at]).tooltip().Text(); };
        EXPECT_EQ(tooltip(2),
            "Draw Pixels#\nDrawing affects the pixels themselves on the CHR page.\nWhen this is "
            "disabled only the attributes are affected.");
        EXPECT_EQ(tooltip(3).rfind("Draw Attributes#\nDrawing affects the attributes on the nametable.", 0), 0u);
        EXPECT_EQ(shown(ELLIPSE, 4, "¨ Outline"), 1) << "the ellipse keeps what the rectangle left";
        EXPECT_EQ(qor::ui::Button(g.activeoptions()[4]).tooltip().Text(),
            "Outline#\nToggle drawing only the outline or a fill shape.");
    }));
}

// Each canvas script on a drag from page pixel (9, 10) to (20, 14) of the CHR view: the stamp's box
// starts at (8, 8), so the shape runs from (1, 2) to (12, 6) in it.
TEST_F(ShapeTools, EachCanvasScriptLeavesTheKernelsPixelsInTheStamp)
{
    const auto outlineOnly = [] {
        Pixels edges;
        for (const auto& edge : qor::tools::RectangleCalls(1, 2, 12, 6, 1, false).edges)
            edges.merge(SetOf(qor::tools::LinePixels(edge.x1, edge.y1, edge.x2, edge.y2)));
        return edges;
    };
    const auto filledBox = [] {
        Pixels box;
        for (int y = 2; y <= 6; ++y)
            for (int x = 1; x <= 12; ++x)
                box.emplace(x, y);
        return box;
    };
    const struct {
        const char* name;
        ScriptFunction script;
        bool outline;
        Pixels pixels;
    } cases[] = {
        {"line", LineTool, false, SetOf(qor::tools::LinePixels(1, 2, 12, 6))},
        {"ellipse outline", EllipseFillTool, true, SetOf(qor::tools::EllipsePlan(1, 2, 12, 6, 1, false).points)},
        {"rectangle outline", RectFillTool, true, outlineOnly()},
        {"filled rectangle", RectFillTool, false, filledBox()},
    };
    SetDrawn(true);
    ExpectCleanRun(RunSteps({Check([&] {
        for (const auto& shape : cases) {
            DragOnChr(9, 10, 20, 14);
            g.set_outline(shape.outline);
            g.set_stampdragging(false);
            krl::CallScript(shape.script, CONTEXT_CHR);
            EXPECT_TRUE(g.stampdragging()) << shape.name;
            EXPECT_EQ(g.stampL(), 8) << shape.name;
            EXPECT_EQ(g.stampW(), 17) << shape.name;
            EXPECT_EQ(StampPixels(), shape.pixels) << shape.name;
        }
        const Pixels before = StampPixels();
        g.set_stampdragging(false);
        krl::CallScript(LineTool, CONTEXT_OAM);
        EXPECT_TRUE(g.stampdragging());
        EXPECT_EQ(StampPixels(), before) << "the sprite view draws nothing";
    })}));
}

// A held shape is drawn into the stamp again only when what it shows changed: the pointer rests
// between moves for frames on end. A move, another colour or pen, and a stamp some other drawing
// went into since (the resting brush, an undo's stamp) each draw it again.
TEST_F(ShapeTools, AHeldShapeIsDrawnAgainOnlyWhenWhatItShowsChanged)
{
    const struct {
        const char* change;
        void (*apply)();
        bool drawsAgain;
    } steps[] = {
        {"nothing", [] {}, false},
        {"the pointer moved", [] { g.set_chrpixelx(22); }, true},
        {"the pointer at rest again", [] {}, false},
        {"another colour", [] { g.set_truecolor(krl::make_color_rgb(90, 90, 90).Int()); }, true},
        {"another pen", [] { g.set_pensize(2); }, true},
        {"the pen as it was", [] { g.set_pensize(1); }, true},
        {"another drawing in the stamp",
            [] {
                qor::tools::PrepareStampSurface(3, 3);
                krl::surface_reset_target();
            },
            true},
        {"the stamp written by an undo", [] { g.set_stampholdspreview(false); }, true},
        {"the pointer at rest after it", [] {}, false},
    };
    SetDrawn(true);
    ExpectCleanRun(RunSteps({Check([&] {
        DragOnChr(9, 10, 20, 14);
        g.set_outline(true);
        krl::CallScript(EllipseFillTool, CONTEXT_CHR);
        ASSERT_EQ(StampPixels(), SetOf(qor::tools::EllipsePlan(1, 2, 12, 6, 1, false).points));
        for (const auto& step : steps) {
            step.apply();
            const int before = qor::tools::StampPreparations();
            krl::CallScript(EllipseFillTool, CONTEXT_CHR);
            EXPECT_EQ(qor::tools::StampPreparations() != before, step.drawsAgain) << step.change;
            EXPECT_EQ(StampPixels(),
                SetOf(qor::tools::EllipsePlan(g.stampGraphicFromx(), g.stampGraphicFromy(), g.stampGraphicTox(),
                    g.stampGraphicToy(), g.pensize(), false)
                          .points))
                << step.change;
        }
    })}));
}

// Escape while the line is dragged drops the drag: the release that follows draws nothing, leaves
// the page and the history alone, and the editor runs on.
TEST_F(ShapeTools, EscapeDuringADragDropsItAndTheReleaseDrawsNothing)
{
    std::vector<uint8_t> before;
    double levels = 0;
    SetDrawn(true);
    ExpectCleanRun(RunSteps({
        Do([] { tools_test::AimAtChrPixel(LINE, 9, 9); }), Wait(2),
        Do([&] {
            before = Page();
            levels = g.historypos();
        }),
        Press(), Wait(2),
        Do([] { tools_test::PointAtChrPixel(14, 12); }), Wait(1),
        KeyDown(27), Wait(1),
        KeyUp(27), Do([] { tools_test::PointAtChrPixel(20, 3); }), Wait(2),
        Release(), Wait(3),
        Check([&] {
            EXPECT_FALSE(g.stampdragging());
            EXPECT_EQ(Page(), before);
            EXPECT_EQ(g.historypos(), levels);
        }),
    }));
}

// An undo while a shape is held goes back to a level that kept no stamp (one saved after Escape had
// dropped it), which frees the stamp the drag draws into; the release in the next frame then commits
// nothing, the page stays as the undo left it and the editor runs on.
TEST_F(ShapeTools, AnUndoWhileAShapeIsHeldLeavesTheReleaseNothingToCommit)
{
    const auto stroke = [](int x) {
        return Steps{Do([x] { tools_test::AimAtChrPixel(qor::tool::PENCIL, x, 4); }), Wait(2), Press(), Wait(2),
            Release(), Wait(3)};
    };
    std::vector<uint8_t> firstStroke;
    SetDrawn(true);
    ExpectCleanRun(RunSteps(Then({
        {Do([] { tools_test::AimAtChrPixel(LINE, 9, 9); }), Wait(2), Press(), Wait(2), KeyDown(27), Wait(1),
            KeyUp(27), Release(), Wait(3)},
        stroke(2),
        {Do([&] { firstStroke = Page(); })},
        stroke(30),
        {Do([] { tools_test::AimAtChrPixel(LINE, 9, 9); }), Wait(2), Press(), Wait(2),
            Do([] { tools_test::PointAtChrPixel(20, 12); }), Wait(1), Check([] { EXPECT_TRUE(g.stampdragging()); }),
            Do([] { krl::CallScript(Undo); }), Wait(1), Release(), Wait(3), Check([&] {
                EXPECT_FALSE(g.stampdragging());
                EXPECT_EQ(Page(), firstStroke);
            })},
    })));
}

// The right button with a shape tool picks the colour under the pointer and draws nothing.
TEST_F(ShapeTools, TheRightButtonPicksAndDrawsNothing)
{
    std::vector<uint8_t> before;
    SetDrawn(true);
    ExpectCleanRun(RunSteps({
        Do([] {
            krl::CallScript(BtScrModuleChr);
            g.set_activetool(ELLIPSE);
            g.set_viewchrx(0);
            g.set_viewchry(0);
            tools_test::PointAtChrPixel(20, 20);
        }),
        Wait(2),
        Do([&] {
            before = Page();
            g.set_stampdragging(false);
        }),
        Press(platform::MouseButton::Right), Wait(2),
        Check([] { EXPECT_FALSE(g.stampdragging()); }), Release(platform::MouseButton::Right), Wait(3),
        Check([&] {
            EXPECT_EQ(Page(), before);
            EXPECT_FALSE(g.save());
        }),
    }));
}

// The stamp committed is the last one drawn while the button was held: Shift let go a frame
// before the button leaves the unsnapped line.
TEST_F(ShapeTools, TheCommitWritesTheLastHeldFramesStamp)
{
    std::vector<uint8_t> before;
    SetDrawn(true);
    ExpectCleanRun(RunSteps({
        Do([] { tools_test::AimAtChrPixel(LINE, 40, 40); }), Wait(2),
        Do([&] { before = Page(); }), KeyDown(16), Press(), Wait(2),
        Do([] { tools_test::PointAtChrPixel(47, 41); }), Wait(2),
        Check([] { EXPECT_EQ(g.stampMouseToy(), 40) << "snapped while Shift is held"; }), KeyUp(16), Wait(2),
        Release(), Wait(3),
        Check([&] {
            const std::vector<uint8_t> after = Page();
            const Pixels line = SetOf(qor::tools::LinePixels(40, 40, 47, 41));
            EXPECT_TRUE(line.count({47, 41}));
            for (const auto& [x, y] : line)
                EXPECT_EQ(after[(size_t(y) * 128 + size_t(x)) * 4], GREY3) << x << "," << y;
            EXPECT_EQ(after[(size_t(40) * 128 + 47) * 4], before[(size_t(40) * 128 + 47) * 4]) << "not snapped";
        }),
    }));
}

// A drag carried from the nametable view onto the CHR view keeps the last nametable shape.
TEST_F(ShapeTools, ANametableDragOverTheChrViewKeepsItsLastShape)
{
    const auto onTheNametable = [](int x, int y) {
        return [x, y] {
            return std::pair{krl::Value(g.workspace_x() + x).Int(), krl::Value(g.workspace_y() + y).Int()};
        };
    };
    SetDrawn(true);
    ExpectCleanRun(RunSteps({
        Do([] {
            g.set_activetool(LINE);
            g.set_pensize(1);
            g.set_viewx(0);
            g.set_viewy(0);
            g.set_viewz(1);
        }),
        Move(onTheNametable(3, 3)), Wait(2),
        Press(), Wait(2),
        Move(onTheNametable(15, 3)), Wait(2),
        Move([] {
            return std::pair{krl::Value(g.middle_area_x() + 60).Int(), krl::Value(g.workspace_y() + 60).Int()};
        }),
        Wait(3),
        Check([] {
            EXPECT_EQ(g.mousecontext(), CONTEXT_CHR);
            EXPECT_EQ(StampPixels(), SetOf(qor::tools::LinePixels(3, 3, 15, 3)));
        }),
        Release(),
    }));
}

TEST_F(ShapeTools, ANametableCommitWithoutPixelsSetsOnlyTheAttributes)
{
    SetDrawn(true);
    ExpectCleanRun(RunSteps({Check([] {
        g.set_active_nam(0);
        g.set_drawpixeltoggle(false);
        g.set_drawattrtoggle(true);
        g.set_activecolindex(9);
        g.set_pensize(1);
        g.set_drawwhere(qor::drawn::NAMETABLE);
        g.set_stampMouseinitx(2);
        g.set_stampMouseinity(2);
        g.set_nampixelx(40);
        g.set_nampixely(3);
        krl::CallScript(RectFillTool, CONTEXT_NAM);
        for (uint8_t& attribute : krl::bytes(g.buffer_nam_nes()).Span(960, 2))
            attribute = 0;
        const std::vector<uint8_t> page = Page();
        std::vector<uint8_t> nametables = AppHarness::BufferBytes(g.buffer_nam_nes());
        g.set_save(false);
        krl::CallScript(FinishStampDragging);
        EXPECT_FALSE(g.stampdragging());
        EXPECT_TRUE(g.save());
        EXPECT_EQ(Page(), page);
        const std::vector<uint8_t> after = AppHarness::BufferBytes(g.buffer_nam_nes());
        EXPECT_EQ(after[960], 0x0A) << "cells 0-3 of row 0: sub-palette 9 div 4";
        EXPECT_EQ(after[961], 0x02) << "cells 4 and 5";
        for (size_t at = 0; at < 960; ++at)
            EXPECT_EQ(after[at], nametables[at]) << at;
    })}));
}

// A filled rectangle over cells of two tiles, pixels and attributes on: the views show the new bytes.
TEST_F(ShapeTools, ANametableCommitShowsInTheViews)
{
    SetDrawn(true);
    ExpectCleanRun(RunSteps({Check([] {
        g.set_active_nam(0);
        g.set_bgbank(0);
        g.set_active_chr(0);
        g.set_drawpixeltoggle(true);
        g.set_drawattrtoggle(true);
        g.set_activecolindex(10);
        g.set_truecolor(krl::make_color_rgb(100, 100, 100).Int());
        g.set_pensize(1);
        g.set_outline(false);
        for (int column = 0; column < 4; ++column)
            krl::CallScript(NamSetTile, column, 1, 5 + column % 2, krl::Value());
        g.set_drawwhere(qor::drawn::NAMETABLE);
        g.set_stampMouseinitx(3);
        g.set_stampMouseinity(9);
        g.set_nampixelx(28);
        g.set_nampixely(13);
        krl::CallScript(RectFillTool, CONTEXT_NAM);
        const std::vector<uint8_t> page = Page();
        krl::CallScript(FinishStampDragging);
        krl::CallScript(SurfacesUpdater);
        EXPECT_NE(Page(), page);
        tools_test::ExpectViewsShowTheBytes("nametable-rectangle");
    })}));
}

// A drag on the sprite view writes nothing, so it asks for no undo level and no unsaved mark.
TEST_F(ShapeTools, ASpriteViewReleaseChangesNothing)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_drawwhere(qor::drawn::OAM);
        g.set_stampdragging(true);
        g.set_save(false);
        g.set_qorunsaved(false);
        g.set_chrchanged(-1);
        krl::CallScript(FinishStampDragging);
        EXPECT_FALSE(g.stampdragging());
        EXPECT_FALSE(g.save());
        EXPECT_FALSE(g.qorunsaved());
        EXPECT_EQ(g.chrchanged(), -1);
    }));
}

}  // namespace
