#include "tools/kernels/BrushRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace qor::tools {
namespace {

// The runtime's primitive offset and its single-precision pi: the vertices must be the same floats.
constexpr float OFFSET = 1.0f;
constexpr float PI = 3.1415927f;
constexpr int MOST_PRECISION = 64;
// Vertices land on a grid of 1/256 pixel before the coverage tests, as in Mesa's rasteriser.
constexpr int64_t SUBPIXELS = 256;
// The nudge of a line's ends that settles which diamond a line along a border passes through: any
// amount far below the subpixel grid gives the same pixels.
constexpr double NUDGE = 1e-6;

struct Fixed {
    int64_t x = 0, y = 0;
};

// A vertex in clip space; w is 1 throughout.
struct Clipped {
    float x = 0, y = 0;
};

using Matrix = std::array<float, 16>;

// The runtime's product, term by term in its order, so that the placing matrix is the same floats.
Matrix Product(const Matrix& a, const Matrix& b)
{
    Matrix out{};
    for (size_t row = 0; row < 4; ++row)
        for (size_t column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (size_t k = 0; k < 4; ++k)
                sum += a[4 * row + k] * b[4 * k + column];
            out[4 * row + column] = sum;
        }
    return out;
}

class Canvas {
public:
    Canvas(BrushPicture& picture, int colour, const Placement& placement)
        : picture_(picture), place_(Product(Product(placement.world, placement.view), placement.projection))
    {
        rgba_[0] = static_cast<uint8_t>(colour & 0xFF);
        rgba_[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
        rgba_[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
        rgba_[3] = 0xFF;
    }

    // Through the placing matrix (z 0, w 1) as the GPU computes it, rows turned over for the target.
    Clipped Place(float x, float y) const
    {
        return {x * place_[0] + y * place_[4] + place_[12], -(x * place_[1] + y * place_[5] + place_[13])};
    }

    // Through the viewport onto the subpixel grid.
    Fixed Grid(Clipped v) const { return {Window(v.x, picture_.width), Window(v.y, picture_.height)}; }

    Fixed Snap(float x, float y) const { return Grid(Place(x, y)); }

    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }

    void Put(int x, int y)
    {
        std::copy(rgba_, rgba_ + 4, picture_.pixels.begin() + (std::ptrdiff_t(y) * picture_.width + x) * 4);
    }

private:
    static int64_t Window(float clip, int side)
    {
        const float half = static_cast<float>(side) * 0.5f;
        return std::lrint((clip * half + half) * static_cast<float>(SUBPIXELS));
    }

    BrushPicture& picture_;
    Matrix place_;
    uint8_t rgba_[4] = {};
};

// A pixel's centre on the subpixel grid.
int64_t Centre(int pixel) { return pixel * SUBPIXELS + SUBPIXELS / 2; }

// The pixels whose centres may lie in [low, high] on the subpixel grid, within the picture.
std::pair<int, int> Span(int64_t low, int64_t high, int side)
{
    const auto first = static_cast<int>(std::max<int64_t>(0, low / SUBPIXELS - 1));
    const auto last = static_cast<int>(std::min<int64_t>(side - 1, high / SUBPIXELS + 1));
    return {first, last};
}

// The edge a -> b of a triangle whose inside lies where this is positive; a centre exactly on it
// counts when the edge is a left edge or a horizontal top edge.
bool Inside(Fixed a, Fixed b, int64_t px, int64_t py)
{
    const int64_t e = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    return e > 0 || (e == 0 && (a.y > b.y || (a.y == b.y && b.x > a.x)));
}

void Triangle(Canvas& canvas, Fixed a, Fixed b, Fixed c)
{
    const int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0)
        return;
    if (area < 0)
        std::swap(b, c);
    const auto [x0, x1] = Span(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), canvas.Width());
    const auto [y0, y1] = Span(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), canvas.Height());
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int64_t px = Centre(x), py = Centre(y);
            if (Inside(a, b, px, py) && Inside(b, c, px, py) && Inside(c, a, px, py))
                canvas.Put(x, y);
        }
}

// A triangle cut by the clip planes the way Mesa's clipper cuts it (its plane order, its
// interpolation from the outer end), as the cut's new corners move the edges a little.
void ClippedTriangle(Canvas& canvas, Clipped a, Clipped b, Clipped c)
{
    std::vector<Clipped> polygon{a, b, c};
    const std::array<std::array<float, 2>, 4> planes{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (const auto& plane : planes) {
        const auto distance = [&](Clipped v) { return v.x * plane[0] + v.y * plane[1] + 1.0f; };
        const auto between = [](Clipped out, Clipped in, float t) {
            return Clipped{out.x + t * (in.x - out.x), out.y + t * (in.y - out.y)};
        };
        std::vector<Clipped> kept;
        Clipped previous = polygon.front();
        float previousDistance = distance(previous);
        for (size_t i = 1; i <= polygon.size(); ++i) {
            const Clipped vertex = polygon[i % polygon.size()];
            const float d = distance(vertex);
            if (!(previousDistance < 0))
                kept.push_back(previous);
            if (d * previousDistance <= 0 && d - previousDistance != 0) {
                if (d < 0)
                    kept.push_back(between(vertex, previous, d / (d - previousDistance)));
                else
                    kept.push_back(between(previous, vertex, previousDistance / (previousDistance - d)));
            }
            previous = vertex;
            previousDistance = d;
        }
        polygon = std::move(kept);
        if (polygon.size() < 3)
            return;
    }
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
        Triangle(canvas, canvas.Grid(polygon[0]), canvas.Grid(polygon[i]), canvas.Grid(polygon[i + 1]));
}

void Point(Canvas& canvas, float x, float y)
{
    x += OFFSET;
    y += OFFSET;
    const Fixed low = canvas.Snap(x - 0.5f, y - 0.5f), high = canvas.Snap(x + 0.5f, y + 0.5f);
    const auto [x0, x1] = Span(low.x, high.x, canvas.Width());
    const auto [y0, y1] = Span(low.y, high.y, canvas.Height());
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px)
            if (low.x <= Centre(px) && Centre(px) < high.x && low.y <= Centre(py) && Centre(py) < high.y)
                canvas.Put(px, py);
}

// The least distance, in the diamonds' own measure, from a pixel's centre to the segment a -> b.
double Nearest(double ax, double ay, double bx, double by, double cx, double cy)
{
    auto at = [&](double t) { return std::fabs(ax + t * (bx - ax) - cx) + std::fabs(ay + t * (by - ay) - cy); };
    double nearest = std::min(at(0), at(1));
    if (bx != ax) {
        const double t = (cx - ax) / (bx - ax);
        if (t > 0 && t < 1)
            nearest = std::min(nearest, at(t));
    }
    if (by != ay) {
        const double t = (cy - ay) / (by - ay);
        if (t > 0 && t < 1)
            nearest = std::min(nearest, at(t));
    }
    return nearest;
}

void Line(Canvas& canvas, float x1, float y1, float x2, float y2)
{
    const Fixed a = canvas.Snap(x1 + OFFSET, y1 + OFFSET), b = canvas.Snap(x2 + OFFSET, y2 + OFFSET);
    auto nudged = [](int64_t v, double by) { return static_cast<double>(v) / SUBPIXELS - by; };
    const double ax = nudged(a.x, NUDGE), ay = nudged(a.y, NUDGE * NUDGE);
    const double bx = nudged(b.x, NUDGE), by = nudged(b.y, NUDGE * NUDGE);
    const auto [x0, x1Last] = Span(std::min(a.x, b.x), std::max(a.x, b.x), canvas.Width());
    const auto [y0, y1Last] = Span(std::min(a.y, b.y), std::max(a.y, b.y), canvas.Height());
    for (int y = y0; y <= y1Last; ++y)
        for (int x = x0; x <= x1Last; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const bool endsInside = std::fabs(bx - cx) + std::fabs(by - cy) < 0.5;
            if (!endsInside && Nearest(ax, ay, bx, by, cx, cy) < 0.5)
                canvas.Put(x, y);
        }
}

void Disc(Canvas& canvas, float x, float y, float r, int precision)
{
    const int n = std::clamp(precision, 4, MOST_PRECISION);  // the runtime keeps its precision in this range
    const float x1 = x - r + OFFSET, y1 = y - r + OFFSET, x2 = x + r + OFFSET, y2 = y + r + OFFSET;
    const float rx = std::fabs(x1 - x2) / 2, ry = std::fabs(y1 - y2) / 2;
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    auto rim = [&](int i) {
        const float angle = 2 * PI * static_cast<float>(i) / static_cast<float>(n);
        return canvas.Place(cx + rx * std::cos(angle), cy + ry * std::sin(angle));
    };
    const Clipped centre = canvas.Place(cx, cy);
    for (int i = 0; i < n; ++i)
        ClippedTriangle(canvas, centre, rim(i), rim(i + 1));
}

void WideLine(Canvas& canvas, float x1, float y1, float x2, float y2, float width)
{
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (length == 0)
        return;
    const float half = width / 2;
    const float dx = (y2 - y1) * half / length, dy = (x2 - x1) * half / length;
    x1 += OFFSET;
    y1 += OFFSET;
    x2 += OFFSET;
    y2 += OFFSET;
    const Clipped corners[4] = {canvas.Place(x1 - dx, y1 + dy), canvas.Place(x2 - dx, y2 + dy),
        canvas.Place(x2 + dx, y2 - dy), canvas.Place(x1 + dx, y1 - dy)};
    ClippedTriangle(canvas, corners[0], corners[1], corners[2]);
    ClippedTriangle(canvas, corners[0], corners[2], corners[3]);
}

}  // namespace

void RasteriseBrush(BrushPicture& picture, double fromX, double fromY, double toX, double toY, double size,
    int colour, int precision, const Placement& placement)
{
    Canvas canvas(picture, colour, placement);
    const auto fx = static_cast<float>(fromX), fy = static_cast<float>(fromY);
    const auto tx = static_cast<float>(toX), ty = static_cast<float>(toY);
    const bool still = fromX == toX && fromY == toY;
    if (size == 1) {
        if (still)
            Point(canvas, tx, ty);
        else
            Line(canvas, fx, fy, tx, ty);
        return;
    }
    const auto radius = static_cast<float>(size / 2);
    if (!still) {
        Disc(canvas, fx, fy, radius, precision);
        WideLine(canvas, fx, fy, tx, ty, static_cast<float>(size));
    }
    Disc(canvas, tx, ty, radius, precision);
}

}  // namespace qor::tools
