/*
 * Computes geometry, status text and selection changes for the sprite views as plain values; the
 * functions share no changing state and write no OAM bytes. MemoryCellAt turns a position into a
 * sprite number, and MemoryCellOrigin goes back from a number to the cell's corner, which
 * MemoryMarker then frames. ScreenMarker starts from OAM coordinates instead and applies zoom,
 * scroll and clipping. MemorySelect takes a sprite number with the button and key states and
 * returns a changed copy of the selection.
 */
#include "oam/kernels/OamViewModel.h"
#include "shell/kernels/SurfaceNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qor::oam {

ControlColumn ControlLayout(const ControlMetrics& m)
{
    const double step = m.buttonSpace - m.margin;
    const double half = m.width / 2 - m.margin;
    // Two margins separate the halves and the right one ends flush with a full control: width 100
    // and margin 2 give halves of 48, the second at x + 52.
    const double secondX = m.x + half + 2 * m.margin;
    const double halfStep = std::floor(step / 2);
    ControlColumn column{};
    column.separatorSpace = halfStep;
    double y = m.y;
    size_t control = 0, separator = 0;
    for (const ControlShape shape : CONTROL_SHAPES) {
        switch (shape) {
        case ControlShape::Full:
            column.controls[control++] = {m.x, y, m.width};
            y += step;
            break;
        case ControlShape::Left:
            column.controls[control++] = {m.x, y, half};
            break;
        case ControlShape::Right:
            column.controls[control++] = {secondX, y, half};
            y += step;
            break;
        case ControlShape::Separator:
            column.separators[separator++] = {m.x, y - m.margin, m.width};
            // The next control starts halfStep below the separator, which was itself placed one
            // margin above y.
            y += halfStep - m.margin;
            break;
        }
    }
    return column;
}

std::optional<int> MemoryCellAt(double px, double py, bool tall)
{
    const int h = RowHeight(tall);
    // Tested before the casts, which cut towards zero and would turn -0.5 into cell 0.
    if (px < 0 || py < 0 || px > MEMORY_WIDTH - 1 || py > 2 * h - 1)
        return std::nullopt;
    return static_cast<int>(py) / h * MEMORY_COLUMNS + static_cast<int>(px) / SPRITE_WIDTH;
}

Point MemoryCellOrigin(int sprite, bool tall)
{
    return {static_cast<double>(sprite % MEMORY_COLUMNS * SPRITE_WIDTH),
        static_cast<double>(sprite / MEMORY_COLUMNS * RowHeight(tall))};
}

Strip StripPart(int k, int h)
{
    // Strips are eight sprites wide: the first position moves down by h for each k, the second
    // runs left to right and starts a new line after perLine strips.
    constexpr int perLine = MEMORY_COLUMNS / nes::TILE_SIZE;
    constexpr double width = nes::TILE_SIZE * SPRITE_WIDTH;
    return {0, static_cast<double>(k * h), width, static_cast<double>(h), width * (k % perLine),
        static_cast<double>(h * (k / perLine))};
}

std::array<CornerMark, 4> HoverCorners(double px, double py, bool tall)
{
    const int h = RowHeight(tall);
    const double x = static_cast<double>(static_cast<int>(px) / SPRITE_WIDTH * SPRITE_WIDTH);
    const double y = static_cast<double>(static_cast<int>(py) / h * h);
    // With a row height of 8 this equals y; with 16 it is the top of the cell's lower tile.
    const double bottom = y + h - nes::TILE_SIZE;
    return {{{2, x, bottom}, {3, x, bottom}, {0, x, y}, {1, x, y}}};
}

std::optional<Rect> LayerPart(Point view, Point canvas, double zoom, int nametable)
{
    if (nametable < 0 || nametable > 3)
        return std::nullopt;
    // Nametable 1 gets the horizontal offset, 2 the vertical and 3 both. They are in unzoomed
    // pixels, so they are added after the division by zoom.
    const double left = nametable % 2 == 1 ? nes::SCREEN_WIDTH : 0;
    const double top = nametable >= 2 ? nes::SCREEN_HEIGHT : 0;
    return Rect{view.x / zoom + left, view.y / zoom + top, canvas.x / zoom, canvas.y / zoom};
}

std::optional<Box> ScreenMarker(uint8_t x, uint8_t y, double zoom, Point view, Rect area, bool tall)
{
    double x1 = area.x + x * zoom - view.x;
    // A sprite shows one line below its Y byte: Y 0 at zoom 2 starts 2 pixels down, before
    // scrolling.
    double y1 = area.y + (y + 1) * zoom - view.y;
    double x2 = x1 + SPRITE_WIDTH * zoom;
    double y2 = y1 + RowHeight(tall) * zoom;
    x1 = std::max(x1, area.x);
    y1 = std::max(y1, area.y);
    x2 = std::min(x2, area.x + area.w);
    y2 = std::min(y2, area.y + area.h);
    // Clipping makes the edges cross when the sprite lies wholly outside, and makes them equal
    // when it just touches the area.
    if (x2 <= x1 || y2 <= y1)
        return std::nullopt;
    return Box{x1 + 1, y1 + 1, x2 - 2, y2 - 2};
}

Box MemoryMarker(int sprite, Point origin, bool tall)
{
    const Point cell = MemoryCellOrigin(sprite, tall);
    const double x = origin.x + cell.x, y = origin.y + cell.y;
    return {x + 1, y + 1, x + SPRITE_WIDTH - 2, y + RowHeight(tall) - 2};
}

namespace {

std::string Hex(uint8_t value)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

}  // namespace

std::array<StatusField, STATUS_FIELDS> StatusFields(int sprite, Entry entry)
{
    constexpr StatusColour text = StatusColour::Text, highlight = StatusColour::Highlight;
    return {{
        {"Sprite " + std::to_string(sprite), highlight},
        {"Tile id:", text},
        {"$" + Hex(entry.tile), highlight},
        {"x:" + std::to_string(entry.x), text},
        {"($" + Hex(entry.x) + ")", highlight},
        {"y:" + std::to_string(entry.y), text},
        {"($" + Hex(entry.y) + ")", highlight},
        {"Attrib:", text},
        {"($" + Hex(entry.attributes) + ")", highlight},
    }};
}

ReleaseRefresh AfterRelease(bool tall, bool viewShowsBackgroundPage)
{
    if (tall)
        return {{}, true, true};
    if (viewShowsBackgroundPage)
        return {{qor::surface::NAMETABLES, qor::surface::SPRITES_BEHIND, qor::surface::SPRITES_FRONT,
                    qor::surface::SPRITE_PICKER},
            false, false};
    return {{qor::surface::SPRITES_BEHIND, qor::surface::SPRITES_FRONT, qor::surface::SPRITE_PICKER}, false, true};
}

MouseSelection MemorySelect(std::span<const int> selection, bool press, bool held, bool ctrl, bool shift, int sprite,
    std::span<const int> group)
{
    MouseSelection out{Selection(selection.begin(), selection.end()), false, press};
    const auto holds = [&out](int entry) {
        return std::find(out.selection.begin(), out.selection.end(), entry) != out.selection.end();
    };
    if (press) {
        if (ctrl) {
            if (holds(sprite))
                std::erase(out.selection, sprite);
            else
                out.selection.push_back(sprite);
            out.changed = true;
        } else if (shift) {
            out.selection.assign(group.begin(), group.end());
            out.changed = true;
        } else {
            out.changed = !out.selection.empty();
            // When held is also true the block below adds the sprite again, so a plain press on 5
            // with {3, 5} selected leaves {5}.
            out.selection.clear();
        }
    }
    // ctrl is excluded because a sprite just toggled off would be added straight back. With held
    // but no press, new sprites are appended one by one, and one already selected changes nothing.
    if (held && !ctrl && !holds(sprite)) {
        out.selection.push_back(sprite);
        out.changed = true;
    }
    return out;
}

}  // namespace qor::oam
