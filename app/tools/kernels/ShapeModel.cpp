/*
 * Turns the two ends of a drag and a pen size into plain data: a tile-aligned stamp, a snapped
 * end, pixels, strokes and the tiles to write. The functions keep no state between calls and draw
 * nothing, so results are handed on by the caller, such as a stamp from ShapeStamp to CommitCells
 * or strokes from EllipsePlan to BandsThatAddPixels. PointDirection feeds both Snap, which rounds
 * the angle and looks it up in a table, and LinePixels, which uses it to spot two-to-one slopes.
 * The band pruning compares exactly instead of within the tolerance, and so judges only whole
 * numbers.
 */
#include "tools/kernels/ShapeModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/Nes.h"
#include "shell/kernels/DrawTargets.h"

namespace qor::tools {

using namespace qor::nes;

namespace {

constexpr double EPSILON = 1e-05;
constexpr double SNAP_STEP = 22.5;

bool Equal(double a, double b) { return std::fabs(a - b) <= EPSILON; }
// Values within the tolerance count as neither less nor greater, so AtLeast and AtMost both accept
// a value that rounding has left slightly on the wrong side.
bool Less(double a, double b) { return !Equal(a, b) && a < b; }
bool Greater(double a, double b) { return !Equal(a, b) && a > b; }
bool AtLeast(double a, double b) { return !Less(a, b); }
bool AtMost(double a, double b) { return !Greater(a, b); }
bool Within(double v, double low, double high) { return Greater(v, low) && Less(v, high); }

double Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The value truncated to a whole number, halved with truncation.
double Half(double v) { return static_cast<double>(static_cast<int64_t>(std::trunc(v)) / 2); }

// Where a two-to-one line starts its run of two: along the longer axis in the direction of travel.
struct RunStart {
    // Two open ranges of direction in degrees, one on each side of the axis the run follows.
    double low1, high1, low2, high2;
    // The step along that axis; LinePixels adds it to both ends, which leaves the slope unchanged.
    double dx, dy;
};
// A two-to-one slope lies atan(1/2), about 26.565 degrees, off an axis, so each range is a tenth
// of a degree around one of the eight such directions.
constexpr RunStart RUN_STARTS[] = {
    {333.4, 333.5, 26.5, 26.6, 1, 0},
    {63.4, 63.5, 116.5, 116.6, 0, -1},
    {153.4, 153.5, 206.5, 206.6, -1, 0},
    {243.4, 243.5, 296.5, 296.6, 0, 1},
};

// The snapped end by sector: multiples of L (the longer axis distance) added to the start, or the
// pointer's own coordinate where `keep` is set.
struct Sector {
    double dir;
    double along, across;  // x and y in units of L
    bool keepX, keepY;
};
// Both 0 and 360 are needed because Snap can round up to a full turn. Negative `across` points up,
// as y grows downwards.
constexpr Sector SECTORS[] = {
    {0, 0, 0, true, false},
    {360, 0, 0, true, false},
    {180, 0, 0, true, false},
    {90, 0, 0, false, true},
    {270, 0, 0, false, true},
    {22.5, 1, -0.5, false, false},
    {45, 1, -1, false, false},
    {67.5, 0.5, -1, false, false},
    {112.5, -0.5, -1, false, false},
    {135, -1, -1, false, false},
    {157.5, -1, -0.5, false, false},
    {202.5, -1, 0.5, false, false},
    {225, -1, 1, false, false},
    {247.5, -0.5, 1, false, false},
    {292.5, 0.5, 1, false, false},
    {315, 1, 1, false, false},
    {337.5, 1, 0.5, false, false},
};

// Whole numbers below this draw their bands' quads exactly in single precision: a length's square
// and a half width times a length stay within the mantissa.
constexpr double LARGEST_EXACT = 2048;

// The area a band's quad covers, half-open: [low[0], high[0]) along x by [low[1], high[1]) along y.
struct Area {
    // Indexed by axis, 0 for x and 1 for y, so that the same sweep can run either way.
    double low[2] = {}, high[2] = {};
    size_t band = 0;
    // Cleared once the band is dropped, so that it no longer counts as cover for others.
    bool kept = true;
};

// Infinities and NaN fail the first comparison and so are never exact.
bool Exact(double v) { return std::fabs(v) < LARGEST_EXACT && v == std::trunc(v); }

// The area of a band along an axis with exact coordinates; none for any other band.
std::optional<Area> AreaOf(const Band& b, size_t index)
{
    if (!Exact(b.x1) || !Exact(b.y1) || !Exact(b.x2) || !Exact(b.y2) || !Exact(b.width) || b.width <= 0)
        return std::nullopt;
    const double half = b.width / 2;
    // A band of no length also lands here and gets an area of size zero, which BandsThatAddPixels
    // drops.
    if (b.x1 == b.x2)
        return Area{{b.x1 - half, std::min(b.y1, b.y2)}, {b.x1 + half, std::max(b.y1, b.y2)}, index};
    if (b.y1 == b.y2)
        return Area{{std::min(b.x1, b.x2), b.y1 - half}, {std::max(b.x1, b.x2), b.y1 + half}, index};
    return std::nullopt;
}

double Size(const Area& a) { return (a.high[0] - a.low[0]) * (a.high[1] - a.low[1]); }

// The areas in the order of their low edges along one axis, with where each band's area lies in it.
struct AreasAlong {
    std::vector<Area> areas;
    // Indexed by band number; entries of bands without an area stay 0 and are not looked up.
    std::vector<size_t> at;
};

// Takes its own copy of the areas, so the `kept` flags of the two orders are separate and have to
// be cleared in both.
AreasAlong SortedAlong(std::vector<Area> areas, size_t bands, int axis)
{
    std::sort(areas.begin(), areas.end(), [&](const Area& a, const Area& b) { return a.low[axis] < b.low[axis]; });
    AreasAlong along{std::move(areas), std::vector<size_t>(bands)};
    for (size_t i = 0; i < along.areas.size(); ++i)
        along.at[along.areas[i].band] = i;
    return along;
}

// Whether the kept areas other than `r` that span it across one axis cover it along the other
// (`axis`, 0 for x).
bool CoveredAlong(const Area& r, const AreasAlong& along, int axis)
{
    const int across = 1 - axis;
    // Everything from the low edge up to `reached` is covered so far. For an area from 3 to 6,
    // neighbours 0 to 4 and 4 to 9 move it 3, 4, 9 and cover it; with 5 to 9 as the second it
    // stops at 4, leaving a gap.
    double reached = r.low[axis];
    for (const Area& a : along.areas) {
        // The areas are sorted by low edge, so once one starts beyond `reached` no later one can
        // close the gap.
        if (a.low[axis] > reached || reached >= r.high[axis])
            break;
        if (a.kept && a.band != r.band && a.low[across] <= r.low[across] && a.high[across] >= r.high[across])
            reached = std::max(reached, a.high[axis]);
    }
    return reached >= r.high[axis];
}

}  // namespace

double PointDirection(double x1, double y1, double x2, double y2)
{
    // Each coordinate is narrowed before the subtraction, so the difference carries
    // single-precision rounding too.
    const float dx = static_cast<float>(x2) - static_cast<float>(x1);
    const float dy = static_cast<float>(y2) - static_cast<float>(y1);
    // NaN goes through atan2 and comes out as NaN rather than being taken for a vertical line.
    if (dx != 0.0f || std::isnan(dx)) {
        const float angle = std::atan2(dy, dx) * 180.0f / 3.14159265358979323846f;
        // atan2 gives positive angles for downward directions here, so the sign is turned: a step
        // of (1, 1) yields 45 and becomes 315, while (1, -1) yields -45 and becomes 45.
        return static_cast<double>(angle <= 0.0f ? -angle : 360.0f - angle);
    }
    return dy > 0.0f ? 270.0 : dy < 0.0f ? 90.0 : 0.0;
}

Preview ShapeStamp(Point start, Point end, int pen, bool onNametable)
{
    const double m = std::floor(pen / 2.0);
    const double screenW = SCREEN_WIDTH, screenH = SCREEN_HEIGHT;
    Preview p;
    p.graphicL = std::clamp(std::min(start.x, end.x) - m, 0.0, screenW);
    p.graphicR = std::clamp(std::max(start.x, end.x) + m, 0.0, screenW);
    p.graphicU = std::clamp(std::min(start.y, end.y) - m, 0.0, screenH);
    p.graphicD = std::clamp(std::max(start.y, end.y) + m, 0.0, screenH);
    // Only the stamp is limited to the view; the graphic box above keeps the screen's limits, so
    // on the CHR page it can reach past the stamp.
    const int viewW = onNametable ? SCREEN_WIDTH : PAGE_SIZE, viewH = onNametable ? SCREEN_HEIGHT : PAGE_SIZE;
    p.stamp = TileStamp(p.graphicL, p.graphicU, p.graphicR, p.graphicD, viewW, viewH);
    Stamp& s = p.stamp;
    // The points themselves are not clamped, so an end dragged off the view gives negative
    // offsets.
    s.fromX = start.x - s.left;
    s.fromY = start.y - s.top;
    s.toX = end.x - s.left;
    s.toY = end.y - s.top;
    return p;
}

Snapped Snap(Point start, Point end)
{
    // Adding half a step and then cutting down to a multiple rounds to the nearest sector. From
    // (10, 30) to (30, 19) the direction is about 28.8, which becomes 40.06 and then 22.5; the
    // longer distance is 20, so the end moves to (30, 20).
    const double d = PointDirection(start.x, start.y, end.x, end.y) + SNAP_STEP / 2;
    Snapped snapped{d - std::fmod(d, SNAP_STEP), end};
    const double l = std::max(std::fabs(end.x - start.x), std::fabs(end.y - start.y));
    for (const Sector& sector : SECTORS)
        if (Equal(snapped.dir, sector.dir)) {
            // `keepY` marks a vertical sector, where x falls back to the start's; the test on
            // `keepX` below does the same for y.
            if (!sector.keepX)
                snapped.end.x = sector.keepY ? start.x : start.x + sector.along * l;
            if (!sector.keepY)
                snapped.end.y = sector.keepX ? start.y : start.y + sector.across * l;
            break;
        }
    return snapped;
}

std::vector<Point> LinePixels(double x1, double y1, double x2, double y2)
{
    std::vector<Point> pixels;
    const double dir = PointDirection(x1, y1, x2, y2);
    bool drawEnd = true;
    // A two-to-one line emits its start, then walks from one pixel further along. From (0, 2) to
    // (4, 0) the walk starts at (1, 2) and gives (1, 2), (2, 1), (3, 1), (4, 0), which already
    // includes the true end; the shifted end (5, 0) must not be drawn.
    for (const RunStart& run : RUN_STARTS)
        if (Within(dir, run.low1, run.high1) || Within(dir, run.low2, run.high2)) {
            pixels.push_back({x1, y1});
            x1 += run.dx;
            x2 += run.dx;
            y1 += run.dy;
            y2 += run.dy;
            drawEnd = false;
            break;
        }
    double dx = x2 - x1, dy = y2 - y1;
    const double sx = Sign(dx), sy = Sign(dy);
    dx = std::fabs(dx);
    dy = std::fabs(dy);
    const double steps = std::max(dx, dy);
    // Starting at half the longer distance centres the steps. An exact diagonal takes the branch
    // that is not `wide` and moves on both axes each time.
    double err = steps / 2;
    const bool wide = Greater(dx, dy);
    for (int n = 0; n < static_cast<int>(std::trunc(steps)); ++n) {
        pixels.push_back({x1, y1});
        if (wide) {
            x1 += sx;
            err += dy;
            if (AtLeast(err, dx)) {
                y1 += sy;
                err -= dx;
            }
        } else {
            y1 += sy;
            err += dx;
            if (AtLeast(err, dy)) {
                x1 += sx;
                err -= dy;
            }
        }
    }
    // The walk stops short of the end, so it is added exactly as given; for coincident points it
    // is the only pixel.
    if (drawEnd)
        pixels.push_back({x2, y2});
    return pixels;
}

ThickStroke ThickLine(double x1, double y1, double x2, double y2, double size)
{
    const double r = size / 2;
    return {{x1 - 1, y1 - 1, r}, {x2 - 1, y2 - 1, r}, {x1 - 1, y1 - 1, x2 - 1, y2 - 1, size}};
}

bool OnePixelPen(double size) { return Equal(size, 1); }

RectanglePlan RectangleCalls(double x1, double y1, double x2, double y2, double size, bool filled)
{
    // The corners are not sorted, so the edges and the fill may run backwards when the drag went
    // up or left.
    RectanglePlan plan{
        {{x1, y1, x2, y1, size}, {x1, y1, x1, y2, size}, {x2, y1, x2, y2, size}, {x1, y2, x2, y2, size}}, std::nullopt};
    if (filled)
        plan.fill = Box{x1, y1, x2, y2};
    return plan;
}

EllipsePlanned EllipsePlan(double x1, double y1, double x2, double y2, double size, bool filled)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    double w = x2 - x1, h = y2 - y1;
    // An odd distance is cut to an even one, and the remainder is given back only to the right and
    // lower points. For x from 0 to 3 the centre is 1 and the outermost points are 0 and 3.
    const double oddX = std::fmod(w, 2), oddY = std::fmod(h, 2);
    if (oddX > 0.5)
        w -= 1;
    if (oddY > 0.5)
        h -= 1;
    const double cx = x1 + Half(w), cy = y1 + Half(h);
    EllipsePlanned plan;
    // A side of 0 or 1 has become 0 by now, and the plan stays empty.
    if (AtMost(w, 0) || AtMost(h, 0))
        return plan;
    const double a = w * w, b = h * h, fa = 4 * a, fb = 4 * b;
    auto group = [&](double hx, double hy, bool vertical) {
        const Point p[4] = {
            {cx + hx + oddX, cy + hy + oddY}, {cx - hx, cy + hy + oddY}, {cx + hx + oddX, cy - hy}, {cx - hx, cy - hy}};
        plan.points.insert(plan.points.end(), p, p + 4);
        if (!filled)
            return;
        for (const Point& to : p) {
            // The strokes are added in the order of the points, so stroke k ends at point k.
            const Point from = vertical ? Point{to.x, cy} : Point{cx, to.y};
            plan.strokes.push_back({from.x, from.y, to.x, to.y, size});
        }
    };
    // The curve is traced at twice the scale, x from 0 to `w` and y from 0 to `h`, and halved when
    // plotted. This pass starts at the top and steps x until the slope passes the point where y
    // changes faster.
    double y = h, d = 2 * b + a * (1 - 2 * h);
    std::optional<double> previous;
    for (double x = 0; AtMost(b * x, a * y); ++x) {
        const double hx = Half(x), hy = Half(y);
        // Two successive x values share one half, such as 2 and 3, and only the first adds points.
        if (!previous || !Equal(hx, *previous))
            group(hx, hy, true);
        if (AtLeast(d, 0)) {
            d += fa * (1 - y);
            y -= 1;
        }
        d += b * (4 * x + 6);
        previous = hx;
    }
    double x = w;
    d = 2 * a + b * (1 - 2 * w);
    // Without the reset a leftover half of 0 would suppress the first group of this pass. In a 3
    // by 3 box that would lose the left and right tips.
    previous.reset();
    for (y = 0; AtMost(a * y, b * x); ++y) {
        const double hx = Half(x), hy = Half(y);
        if (!previous || !Equal(hy, *previous))
            group(hx, hy, false);
        if (AtLeast(d, 0)) {
            d += fb * (1 - x);
            x -= 1;
        }
        d += a * (4 * y + 6);
        previous = hy;
    }
    return plan;
}

std::vector<CommitCell> CommitCells(const Stamp& stamp, int drawwhere, std::span<const uint8_t> nametable)
{
    std::vector<CommitCell> cells;
    if (drawwhere != qor::drawn::NAMETABLE && drawwhere != qor::drawn::CHR)
        return cells;
    const bool onNam = drawwhere == qor::drawn::NAMETABLE;
    const int cx = stamp.left / TILE_SIZE, row = stamp.top / TILE_SIZE;
    // The division drops the extra pixel a stamp may carry: a surface 17 wide holds two tiles, one
    // 9 wide holds one.
    for (int j = 0; j < stamp.surfaceH / TILE_SIZE; ++j)
        for (int i = 0; i < stamp.surfaceW / TILE_SIZE; ++i) {
            CommitCell cell{TILE_SIZE * i, TILE_SIZE * j, 0, 0, -1};
            int tile = TileAt(cx + i, row + j);
            if (onNam) {
                const int at = NametableCell(cx + i, row + j);
                // Cells outside the given bytes are skipped, and the loop goes on with the next.
                if (at < 0 || static_cast<size_t>(at) >= nametable.size())
                    continue;
                // Neighbouring cells may show the same tile, which gives several entries with the
                // same page corner.
                tile = nametable[static_cast<size_t>(at)];
                cell.attributeCell = at;
            }
            cell.pageX = TILE_SIZE * TileColumn(tile);
            cell.pageY = TILE_SIZE * TileRow(tile);
            cells.push_back(cell);
        }
    return cells;
}

std::vector<Band> BandsThatAddPixels(std::span<const Band> bands)
{
    std::vector<Area> areas;
    for (size_t i = 0; i < bands.size(); ++i)
        if (const std::optional<Area> area = AreaOf(bands[i], i))
            areas.push_back(*area);
    // The smallest go first: they are the likeliest to lie in the others.
    std::stable_sort(areas.begin(), areas.end(), [](const Area& a, const Area& b) { return Size(a) < Size(b); });
    AreasAlong alongX = SortedAlong(areas, bands.size(), 0), alongY = SortedAlong(areas, bands.size(), 1);
    std::vector<bool> dropped(bands.size(), false);
    for (const Area& area : areas)
        if (Size(area) <= 0 || CoveredAlong(area, alongX, 0) || CoveredAlong(area, alongY, 1)) {
            // The flags must be cleared before the next area is judged. Otherwise two identical
            // bands would each count as cover for the other and both would vanish.
            alongX.areas[alongX.at[area.band]].kept = false;
            alongY.areas[alongY.at[area.band]].kept = false;
            dropped[area.band] = true;
        }
    // Bands without an area are never marked as dropped, so slanted and fractional ones pass
    // through in place.
    std::vector<Band> drawn;
    for (size_t i = 0; i < bands.size(); ++i)
        if (!dropped[i])
            drawn.push_back(bands[i]);
    return drawn;
}

}  // namespace qor::tools
