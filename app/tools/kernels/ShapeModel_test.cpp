/*
 * Checks the shape geometry against small hand-sized cases: tables of inputs with expected stamps,
 * ends, pixels and cells, run in a loop that names the failing case. Helpers turn plans into
 * something comparable, such as integer pixel lists, pixel sets, rows of text or a filled grid.
 * Ordered lists are used where drawing order matters and sets where only the picture does. The
 * band pruning is tested by filling all bands and the kept ones and comparing the grids, so the
 * test does not depend on which bands are chosen.
 */
#include "tools/kernels/ShapeModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qor::tools {

// This and PrintTo stand outside the unnamed namespace because the library finds them through the
// namespace of CommitCell when it compares and prints vectors of cells.
bool operator==(const CommitCell& a, const CommitCell& b)
{
    return a.stampX == b.stampX && a.stampY == b.stampY && a.pageX == b.pageX && a.pageY == b.pageY
        && a.attributeCell == b.attributeCell;
}

void PrintTo(const CommitCell& c, std::ostream* os)
{
    *os << "(" << c.stampX << "," << c.stampY << ")->(" << c.pageX << "," << c.pageY << ") attr " << c.attributeCell;
}

namespace {

using Pixels = std::vector<std::pair<int, int>>;
using PixelSet = std::set<std::pair<int, int>>;

// Casting cuts off fractions, while order and repeated points survive, so a comparison also checks
// the drawing order.
Pixels Of(const std::vector<Point>& points)
{
    Pixels out;
    for (const Point& p : points)
        out.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    return out;
}

// Drops order and repeats, for outlines whose groups may overlap.
PixelSet SetOf(const std::vector<Point>& points)
{
    const Pixels list = Of(points);
    return {list.begin(), list.end()};
}

struct StampCase {
    const char* name;
    Point start, end;
    int pen;
    bool onNametable;
    // The expected stamp: its edges, then the size of its surface.
    int left, top, right, bottom, w, h;
    // Both ends relative to the stamp's corner, which may be negative.
    double fromX, fromY, toX, toY;
};

TEST(ShapeStamp, CoversTheTilesOfTheBoxPlusOnePixelWithinTheView)
{
    // The click at (13, 5) lies in the tile from 8 to 15, and the stamp runs to 17, one pixel past
    // the tile. At the last column the view ends at 256, so that extra pixel is missing and the
    // width is 8. The pen of 40 widens by 20 to each side: the left edge 107 falls back to the
    // tile edge 104, and the right one stops at 128.
    const StampCase cases[] = {
        {"a click on the nametable", {13, 5}, {13, 5}, 1, true, 8, 0, 17, 9, 9, 9, 5, 5, 5, 5},
        {"a pen of 4 at the corner", {0, 0}, {0, 0}, 4, true, 0, 0, 9, 9, 9, 9, 0, 0, 0, 0},
        {"the last nametable column", {250, 100}, {255, 100}, 1, true, 248, 96, 256, 105, 8, 9, 2, 4, 7, 4},
        {"the last nametable row", {0, 239}, {0, 239}, 1, true, 0, 232, 9, 240, 9, 8, 0, 7, 0, 7},
        {"a drag up and left", {20, 20}, {3, 9}, 1, true, 0, 8, 25, 25, 25, 17, 20, 12, 3, 1},
        {"the pointer off the view", {4, 4}, {-1, -1}, 1, true, 0, 0, 9, 9, 9, 9, 4, 4, -1, -1},
        {"a large pen at the CHR page's edge", {127, 60}, {127, 60}, 40, false, 104, 40, 128, 89, 24, 49, 23, 20, 23,
            20},
    };
    for (const StampCase& c : cases) {
        const Preview p = ShapeStamp(c.start, c.end, c.pen, c.onNametable);
        const Stamp& s = p.stamp;
        // Comparing whole vectors prints all six numbers when one of them differs.
        EXPECT_EQ(std::vector<int>({s.left, s.top, s.right, s.bottom, s.surfaceW, s.surfaceH}),
            std::vector<int>({c.left, c.top, c.right, c.bottom, c.w, c.h}))
            << c.name;
        EXPECT_EQ(std::vector<double>({s.fromX, s.fromY, s.toX, s.toY}),
            std::vector<double>({c.fromX, c.fromY, c.toX, c.toY}))
            << c.name;
        EXPECT_GE(s.surfaceW, 1) << c.name;
        EXPECT_GE(s.surfaceH, 1) << c.name;
    }
}

TEST(ShapeStamp, TheGraphicBoxIsClampedToTheScreenEvenOnTheChrView)
{
    // 127 plus half the pen is 147, beyond the page's 128 but within the screen, so the box keeps
    // it while the stamp is cut.
    const Preview p = ShapeStamp({127, 60}, {127, 60}, 40, false);
    EXPECT_EQ(p.graphicR, 147);
    EXPECT_EQ(p.graphicL, 107);
    EXPECT_EQ(p.stamp.right, 128);
    // Half the pen would put the left and upper edges at -2, which the clamp lifts to 0.
    const Preview off = ShapeStamp({0, 0}, {0, 0}, 4, true);
    EXPECT_EQ(off.graphicL, 0);
    EXPECT_EQ(off.graphicU, 0);
}

struct SnapCase {
    Point start, end;
    double dir;
    Point snapped;
};

TEST(Snap, MovesTheEndOntoTheNearestPixelArtSlope)
{
    // The second case has a longer distance of 21, so its end lands on the half pixel 19.5:
    // snapping does not round to whole pixels. In the fourth the direction is about 349.2, and
    // half a step more takes it past a full turn, so the result is 360 and not 0. Coincident
    // points do give 0.
    const SnapCase cases[] = {
        {{10, 30}, {30, 19}, 22.5, {30, 20}},
        {{10, 30}, {31, 20}, 22.5, {31, 19.5}},
        {{10, 10}, {30, 21}, 337.5, {30, 20}},
        {{0, 0}, {100, 19}, 360, {100, 0}},
        {{5, 5}, {5, 5}, 0, {5, 5}},
        {{10, 10}, {12, 40}, 270, {10, 40}},
        {{10, 10}, {31, 30}, 315, {31, 31}},
        {{40, 40}, {30, 19}, 112.5, {29.5, 19}},
        {{40, 40}, {0, 41}, 180, {0, 40}},
    };
    for (const SnapCase& c : cases) {
        const Snapped s = Snap(c.start, c.end);
        // Exact comparison works because multiples of 22.5 have an exact binary form and fmod adds
        // no rounding.
        EXPECT_EQ(s.dir, c.dir) << c.end.x << "," << c.end.y;
        EXPECT_EQ(s.end.x, c.snapped.x) << c.end.x << "," << c.end.y;
        EXPECT_EQ(s.end.y, c.snapped.y) << c.end.x << "," << c.end.y;
    }
}

struct LineCase {
    const char* name;
    double x1, y1, x2, y2;
    // In drawing order, start first.
    Pixels expected;
};

TEST(LinePixels, OnePixelLinesStepAndTwoToOneLinesRunInPairs)
{
    // The forward and reversed two-to-one lines do not cover the same pixels: one has (1, 2) and
    // (3, 1), the other (3, 0) and (1, 1), as the run of two begins at the start in both. The one
    // to three line takes the ordinary path and appends its end separately.
    const LineCase cases[] = {
        {"two to one, up right", 0, 2, 4, 0, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
        {"one to two, up", 0, 2, 1, 0, {{0, 2}, {0, 1}, {1, 0}}},
        {"two to one reversed", 4, 0, 0, 2, {{4, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 2}}},
        {"one to three", 0, 1, 3, 0, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
        {"horizontal", 0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"vertical", 2, 3, 2, 0, {{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"a point", 7, 7, 7, 7, {{7, 7}}},
        {"two to one, down left", 4, 0, 2, 4, {{4, 0}, {4, 1}, {3, 2}, {3, 3}, {2, 4}}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Of(LinePixels(c.x1, c.y1, c.x2, c.y2)), c.expected) << c.name;
}

TEST(LinePixels, ASnappedLineEndsOnItsEndPoint)
{
    // A slope of 20 to 10 takes the shifted path, where the end is reached by the walk and not
    // added afterwards: the start plus 20 steps makes 21 pixels.
    const std::vector<Point> pixels = LinePixels(0, 10, 20, 0);
    ASSERT_EQ(pixels.size(), 21u);
    EXPECT_EQ(pixels.back().x, 20);
    EXPECT_EQ(pixels.back().y, 0);
}

TEST(ThickLine, DiscsAtBothEndsAndABandOnePixelUpAndLeft)
{
    const ThickStroke s = ThickLine(3, 4, 10, 4, 2);
    EXPECT_EQ(std::vector<double>({s.from.x, s.from.y, s.from.radius, s.to.x, s.to.y, s.to.radius}),
        std::vector<double>({2, 3, 1, 9, 3, 1}));
    EXPECT_EQ(std::vector<double>({s.band.x1, s.band.y1, s.band.x2, s.band.y2, s.band.width}),
        std::vector<double>({2, 3, 9, 3, 2}));
    // A press without a drag leaves a band of no length, so the two discs, both of radius 1.5,
    // make the dot.
    const ThickStroke still = ThickLine(5, 5, 5, 5, 3);
    EXPECT_EQ(still.from.radius, 1.5);
    EXPECT_EQ(still.band.x1, still.band.x2);
    EXPECT_EQ(still.band.y1, still.band.y2);
    EXPECT_TRUE(OnePixelPen(1));
    // The difference of 0.000001 is inside the tolerance of the comparison.
    EXPECT_TRUE(OnePixelPen(1.000001));
    EXPECT_FALSE(OnePixelPen(2));
}

// The pixels a one-pixel plan sets: its edges' lines and its fill box, both corners included.
PixelSet Rasterise(const RectanglePlan& plan)
{
    PixelSet pixels;
    // The width of an edge is ignored, so the result is meaningful only for a pen of 1.
    for (const Band& edge : plan.edges)
        for (const Point& p : LinePixels(edge.x1, edge.y1, edge.x2, edge.y2))
            pixels.emplace(static_cast<int>(p.x), static_cast<int>(p.y));
    // The fill keeps its corners as given, so they have to be ordered before looping.
    if (plan.fill)
        for (int y = static_cast<int>(std::min(plan.fill->y1, plan.fill->y2));
             y <= static_cast<int>(std::max(plan.fill->y1, plan.fill->y2)); ++y)
            for (int x = static_cast<int>(std::min(plan.fill->x1, plan.fill->x2));
                 x <= static_cast<int>(std::max(plan.fill->x1, plan.fill->x2)); ++x)
                pixels.emplace(x, y);
    return pixels;
}

TEST(RectangleCalls, FourEdgesFromTheCornersAsGivenAndTheBoxWhenFilled)
{
    const RectanglePlan plan = RectangleCalls(1, 2, 5, 7, 3, true);
    // The order of the rows is part of the expectation: the edge at y1, the two sides, then the
    // edge at y2.
    const double expected[4][4] = {{1, 2, 5, 2}, {1, 2, 1, 7}, {5, 2, 5, 7}, {1, 7, 5, 7}};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(std::vector<double>({plan.edges[e].x1, plan.edges[e].y1, plan.edges[e].x2, plan.edges[e].y2}),
            std::vector<double>(expected[e], expected[e] + 4))
            << e;
        EXPECT_EQ(plan.edges[e].width, 3);
    }
    ASSERT_TRUE(plan.fill);
    EXPECT_FALSE(RectangleCalls(1, 2, 5, 7, 3, false).fill);
}

TEST(RectangleCalls, OnePixelFramesAndFillsWhateverTheCornerOrder)
{
    PixelSet frame;
    // The corners are inserted twice, which the set absorbs.
    for (int x = 0; x <= 4; ++x)
        frame.insert({{x, 0}, {x, 3}});
    for (int y = 0; y <= 3; ++y)
        frame.insert({{0, y}, {4, y}});
    PixelSet box;
    for (int y = 0; y <= 3; ++y)
        for (int x = 0; x <= 4; ++x)
            box.emplace(x, y);
    // The same box from each of its four corners; the pictures have to be equal although the edges
    // run in different directions.
    const Box orders[] = {{0, 0, 4, 3}, {4, 3, 0, 0}, {4, 0, 0, 3}, {0, 3, 4, 0}};
    for (const Box& o : orders) {
        EXPECT_EQ(Rasterise(RectangleCalls(o.x1, o.y1, o.x2, o.y2, 1, false)), frame) << o.x1 << "," << o.y1;
        EXPECT_EQ(Rasterise(RectangleCalls(o.x1, o.y1, o.x2, o.y2, 1, true)), box) << o.x1 << "," << o.y1;
    }
    // With both x equal, the frame and the fill shrink to a single column.
    const Pixels column = Of(LinePixels(3, 1, 3, 6));
    EXPECT_EQ(Rasterise(RectangleCalls(3, 1, 3, 6, 1, true)), PixelSet(column.begin(), column.end()));
}

// The outline as rows of the box, '#' for a set pixel.
std::vector<std::string> Rows(const EllipsePlanned& plan, int w, int h)
{
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    // The `at` calls throw for a point past the right or lower side of the box, so an outline that
    // is too large fails instead of going unnoticed.
    for (const Point& p : plan.points)
        rows.at(static_cast<size_t>(p.y)).at(static_cast<size_t>(p.x)) = '#';
    return rows;
}

struct EllipseCase {
    int w, h;
    std::vector<std::string> rows;
};

TEST(EllipsePlan, OutlinesTouchTheirBoxAndHalveEvenSizesOutward)
{
    // The even sizes show where the spare pixel goes: a 4 by 4 box has a distance of 3, traced as
    // 2, and the right and lower halves are moved out by one, giving a flat tip two pixels wide.
    const EllipseCase cases[] = {
        {3, 3, {".#.", "#.#", ".#."}},
        {4, 4, {".##.", "#..#", "#..#", ".##."}},
        {5, 5, {"..#..", ".#.#.", "#...#", ".#.#.", "..#.."}},
        {3, 6, {".#.", "#.#", "#.#", "#.#", "#.#", ".#."}},
        {11, 7,
            {"....###....", ".###...###.", ".#.......#.", "#.........#", ".#.......#.", ".###...###.", "....###...."}},
    };
    for (const EllipseCase& c : cases) {
        // Both corners belong to the box, so w pixels span a distance of w - 1.
        const double x2 = c.w - 1, y2 = c.h - 1;
        EXPECT_EQ(Rows(EllipsePlan(0, 0, x2, y2, 1, false), c.w, c.h), c.rows) << c.w << "x" << c.h;
        EXPECT_EQ(Rows(EllipsePlan(x2, y2, 0, 0, 1, false), c.w, c.h), c.rows) << c.w << "x" << c.h << " reversed";
        EXPECT_EQ(Rows(EllipsePlan(x2, 0, 0, y2, 1, false), c.w, c.h), c.rows) << c.w << "x" << c.h << " crossed";
    }
}

TEST(EllipsePlan, BoxesOfOneOrTwoPixelsDrawNothing)
{
    // Each box has a side whose distance is 0 or 1. An odd 1 is cut to 0, and an ellipse without
    // width or height plans neither points nor strokes.
    const Box boxes[] = {{0, 0, 1, 9}, {0, 0, 9, 0}, {0, 0, 0, 0}, {3, 3, 4, 4}};
    for (const Box& b : boxes)
        EXPECT_TRUE(EllipsePlan(b.x1, b.y1, b.x2, b.y2, 1, true).points.empty()) << b.x2 << "," << b.y2;
}

TEST(EllipsePlan, ASlenderBoxHasGapsNextToItsTips)
{
    // The distances are 2 and 32. The first pass plots only the two tips, since its slope test
    // fails at the next x. The second climbs from the middle row and ends once x has fallen to 0,
    // with its last points in rows 2 and 30, so rows 1 and 31 stay empty.
    const std::vector<std::string> rows = Rows(EllipsePlan(0, 0, 2, 32, 1, false), 3, 33);
    EXPECT_EQ(rows[0], ".#.");
    EXPECT_EQ(rows[1], "...");
    EXPECT_EQ(rows[31], "...");
    EXPECT_EQ(rows[32], ".#.");
    for (int y : {2, 6, 26, 30})
        EXPECT_EQ(rows[static_cast<size_t>(y)], ".#.") << y;
    for (int y : {7, 16, 25})
        EXPECT_EQ(rows[static_cast<size_t>(y)], "#.#") << y;
}

TEST(EllipsePlan, OutlinesAreMirrorSymmetricAndThePenOnlyWidensTheStrokes)
{
    // The sizes cover both even and odd sides in all combinations.
    for (int w = 3; w <= 14; ++w)
        for (int h = 3; h <= 14; ++h) {
            const PixelSet outline = SetOf(EllipsePlan(0, 0, w - 1, h - 1, 1, false).points);
            for (const auto& [x, y] : outline) {
                EXPECT_TRUE(outline.count({w - 1 - x, y})) << w << "x" << h;
                EXPECT_TRUE(outline.count({x, h - 1 - y})) << w << "x" << h;
            }
            // A wider, filled plan must keep the outline of the thin one: the pen reaches only the
            // width of the strokes.
            const EllipsePlanned thick = EllipsePlan(0, 0, w - 1, h - 1, 5, true);
            EXPECT_EQ(SetOf(thick.points), outline) << w << "x" << h;
            // Asserted rather than expected, and the sizes match because each group adds four of
            // both.
            ASSERT_EQ(thick.strokes.size(), thick.points.size());
            for (const Band& stroke : thick.strokes)
                EXPECT_EQ(stroke.width, 5);
        }
}

TEST(EllipsePlan, FillStrokesRunFromTheCentreLinesToTheirPoints)
{
    // The box from 0 to 4 has its centre at (2, 2).
    const EllipsePlanned plan = EllipsePlan(0, 0, 4, 4, 1, true);
    ASSERT_EQ(plan.strokes.size(), plan.points.size());
    for (size_t k = 0; k < plan.points.size(); ++k) {
        const Band& s = plan.strokes[k];
        EXPECT_EQ(s.x2, plan.points[k].x);
        EXPECT_EQ(s.y2, plan.points[k].y);
        // Strokes of the first pass start on the centre row and those of the second on the centre
        // column, so one coordinate of the start is 2 in either case.
        EXPECT_TRUE(s.x1 == 2 || s.y1 == 2) << k;
    }
}

// The pixels a rasteriser fills for bands along an axis, as a grid `COVER_SIDE` square whose corner
// is (-COVER_MARGIN, -COVER_MARGIN): those whose centres lie in a band's quad, an edge through a
// centre counting on the low side (`lowInside`) or on the high side.
constexpr int COVER_MARGIN = 32, COVER_SIDE = 320;
// Bands have to lie within the grid, as the indices are used unchecked. With corners up to 255 and
// pens up to 32 the edges run from -16 to 271, which become 16 to 303 of the 320.
std::vector<uint8_t> Covered(const std::vector<Band>& bands, bool lowInside)
{
    // Gives the first pixel whose centre is past the edge, used for both ends so that the range is
    // half-open. The two rules differ only for an edge through a centre: 2.5 gives pixel 2 on the
    // low side and 3 on the high side.
    const auto from = [&](double edge) {
        return COVER_MARGIN + static_cast<int>(lowInside ? std::ceil(edge - 0.5) : std::floor(edge - 0.5) + 1);
    };
    std::vector<uint8_t> pixels(COVER_SIDE * COVER_SIDE);
    for (const Band& b : bands) {
        const double half = b.width / 2;
        // Any band that is not vertical is taken as horizontal, so a slanted one must not be
        // passed in.
        const bool vertical = b.x1 == b.x2;
        const double x0 = vertical ? b.x1 - half : std::min(b.x1, b.x2), x1 = vertical ? b.x1 + half : std::max(b.x1, b.x2);
        const double y0 = vertical ? std::min(b.y1, b.y2) : b.y1 - half, y1 = vertical ? std::max(b.y1, b.y2) : b.y1 + half;
        for (int y = from(y0); y < from(y1); ++y)
            for (int x = from(x0); x < from(x1); ++x)
                pixels[static_cast<size_t>(y * COVER_SIDE + x)] = 1;
    }
    return pixels;
}

TEST(BandsThatAddPixels, AFilledEllipseKeepsItsPixelsWithFewerBands)
{
    struct Corner {
        double x2, y2;
    };
    const Corner corners[] = {{0, 0}, {2, 2}, {3, 3}, {4, 2}, {2, 9}, {5, 5}, {12, 6}, {6, 12}, {31, 31}, {40, 3}, {255, 239}};
    // Odd pens put the edges on pixel centres, where the two fill rules disagree; even pens put
    // them between pixels.
    for (const Corner& box : corners)
        for (int pen = 1; pen <= 32; ++pen) {
            const std::vector<Band> all = EllipsePlan(0, 0, box.x2, box.y2, pen, true).strokes;
            const std::vector<Band> kept = BandsThatAddPixels(all);
            // The kept bands have to match under both rules, so dropping a band may not rely on
            // how an edge through a centre is counted.
            for (const bool lowInside : {true, false})
                ASSERT_TRUE(Covered(kept, lowInside) == Covered(all, lowInside))
                    << box.x2 << "x" << box.y2 << " pen " << pen << (lowInside ? "" : " high side");
            // Returning the input unchanged would pass the comparison above, so this also demands
            // that a large ellipse loses more than half of its bands.
            if (box.x2 == 255 && pen == 32) {
                EXPECT_LT(kept.size(), all.size() / 2);
            }
        }
}

TEST(BandsThatAddPixels, KeepsWhatItCannotJudgeAndDropsWhatDrawsNothing)
{
    // The third band of the two that meet spans 3 to 6, and the others join at 4, so together they
    // cover it; moving the second to start at 5 leaves 4 to 5 open and everything stays. The
    // slanted band stays even though the wide one surrounds it, and one fractional coordinate is
    // enough to keep a band out of the judging.
    const struct {
        const char* name;
        std::vector<Band> bands;
        std::vector<Band> kept;
    } cases[] = {
        {"a band in a wider one", {{4, 0, 4, 9, 2}, {4, 0, 4, 9, 6}}, {{4, 0, 4, 9, 6}}},
        {"the same band twice", {{0, 3, 9, 3, 4}, {0, 3, 9, 3, 4}}, {{0, 3, 9, 3, 4}}},
        {"a band across two that meet", {{0, 2, 4, 2, 4}, {4, 2, 9, 2, 4}, {3, 2, 6, 2, 4}},
            {{0, 2, 4, 2, 4}, {4, 2, 9, 2, 4}}},
        {"two that leave a gap", {{0, 2, 4, 2, 4}, {5, 2, 9, 2, 4}, {3, 2, 6, 2, 4}},
            {{0, 2, 4, 2, 4}, {5, 2, 9, 2, 4}, {3, 2, 6, 2, 4}}},
        {"a band of no length", {{5, 5, 5, 5, 8}, {0, 0, 0, 9, 1}}, {{0, 0, 0, 9, 1}}},
        {"a slanted band", {{1, 1, 3, 3, 1}, {2, 0, 2, 9, 9}}, {{1, 1, 3, 3, 1}, {2, 0, 2, 9, 9}}},
        {"a band between half pixels", {{4, 0.5, 4, 9, 2}, {4, 0, 4, 9, 6}}, {{4, 0.5, 4, 9, 2}, {4, 0, 4, 9, 6}}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<Band> kept = BandsThatAddPixels(c.bands);
        // Has to stop the test on a mismatch, because the loop below indexes the expected bands by
        // the size of the result.
        ASSERT_EQ(kept.size(), c.kept.size()) << c.name;
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(kept[i].x1 == c.kept[i].x1 && kept[i].y1 == c.kept[i].y1 && kept[i].x2 == c.kept[i].x2
                && kept[i].y2 == c.kept[i].y2 && kept[i].width == c.kept[i].width)
                << c.name << " " << i;
    }
}

struct CommitCase {
    const char* name;
    Stamp stamp;
    int drawwhere;
    // Rows outer and columns inner, as the order is compared too.
    std::vector<CommitCell> expected;
};

TEST(CommitCells, EachWholeTileGoesToThePageTileItShows)
{
    std::vector<uint8_t> nametable(960, 0);
    // A cell's index is its row times 32 plus its column, so this is the second cell of the second
    // row, number 33.
    nametable[32 + 1] = 5;
    nametable[32 + 2] = 5;
    // The last of the 960 cells, 959. Tile 0x23 sits in column 3 of row 2 on a page 16 tiles wide,
    // hence the corner (24, 16) below.
    nametable[29 * 32 + 31] = 0x23;
    const CommitCase cases[] = {
        {"a CHR line in tile 17", {8, 8, 17, 17, 9, 9}, 3, {{0, 0, 8, 8, -1}}},
        {"a CHR stamp over two rows", {16, 0, 25, 17, 9, 17}, 3, {{0, 0, 16, 0, -1}, {0, 8, 16, 8, -1}}},
        {"two nametable cells showing tile 5", {8, 8, 25, 17, 17, 9}, 1, {{0, 0, 40, 0, 33}, {8, 0, 40, 0, 34}}},
        {"the screen's last cell", {248, 232, 256, 240, 8, 8}, 1, {{0, 0, 24, 16, 959}}},
        {"the OAM view", {8, 8, 17, 17, 9, 9}, 2, {}},
    };
    for (const CommitCase& c : cases)
        EXPECT_EQ(CommitCells(c.stamp, c.drawwhere, nametable), c.expected) << c.name;
}

TEST(CommitCells, AStampAtTheRightEdgeWritesAllItsColumns)
{
    const std::vector<uint8_t> nametable(960, 0);
    // The stamp runs from 200 to 256 without an extra pixel, as the view ends there. Its width of
    // 56 is exactly seven tiles, columns 25 to 31, so the rounding down in CommitCells must not
    // lose the last one.
    const Preview p = ShapeStamp({200, 4}, {255, 4}, 1, true);
    const std::vector<CommitCell> cells = CommitCells(p.stamp, 1, nametable);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells.back().attributeCell, 31);
}

TEST(CommitCells, ANametableTooShortWritesOnlyTheCellsItHolds)
{
    // The stamp covers cells 0, 1, 32 and 33, and with 20 bytes only the first two exist.
    const std::vector<uint8_t> nametable(20, 0);
    EXPECT_EQ(CommitCells({0, 0, 17, 17, 17, 17}, 1, nametable).size(), 2u);
}

}  // namespace
}  // namespace qor::tools
