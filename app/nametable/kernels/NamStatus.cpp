/*
 * Formats the status line for a nametable pixel and places the corner marks around its tile. Both
 * functions find the tile by whole division of the pixel by 8 and depend only on their arguments.
 * The status fields come in a fixed order with fixed colours, while the list of marks shrinks near
 * the view's edges, so a mark has to be identified by its frame number.
 */
#include "nametable/kernels/NamStatus.h"

#include <cstdio>

namespace qor::nametable {
namespace {

constexpr int LABEL = 0, VALUE = 1;

// Keeps the low 8 bits, so the text is two digits for any input: 300 gives 2C.
std::string Hex(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

std::string InBrackets(int value) { return "($" + Hex(value) + ")"; }

}  // namespace

std::array<NamStatusField, STATUS_FIELDS> NamStatusFields(int nametable, int tile, int x, int y, int attribute)
{
    const int column = x / 8, row = y / 8;
    return {{
        {"Nametable " + std::to_string(nametable), VALUE},
        {"Tile id:", LABEL},
        {"$" + Hex(tile), VALUE},
        {"x:" + std::to_string(x), LABEL},
        {InBrackets(x), VALUE},
        {"y:" + std::to_string(y), LABEL},
        {InBrackets(y), VALUE},
        {"Tile x:" + std::to_string(column), LABEL},
        {InBrackets(column), VALUE},
        {"Tile y:" + std::to_string(row), LABEL},
        {InBrackets(row), VALUE},
        {"Attrib:", LABEL},
        {std::to_string(attribute), VALUE},
    }};
}

std::vector<NamCornerMark> NamTileCornerMarks(const NamView& view, int x, int y)
{
    constexpr double OUTSIDE = 2, FRAME = 8;
    const double sx = view.x + (x / 8) * FRAME * view.zoom - view.scrollX;
    const double sy = view.y + (y / 8) * FRAME * view.zoom - view.scrollY;
    const double left = sx - OUTSIDE, top = sy - OUTSIDE;
    // Marks are placed by their own top-left corner, so the right and bottom ones step back by the
    // 8 pixel frame. At zoom 4 with sx 74, right is 74 + 2 + 32 - 8 = 100 and the mark ends at
    // 108, 2 past the tile.
    const double right = sx + OUTSIDE + FRAME * view.zoom - FRAME, bottom = sy + OUTSIDE + FRAME * view.zoom - FRAME;
    const bool leftIn = left > view.x, topIn = top > view.y;
    const bool rightIn = right < view.x + view.w, bottomIn = bottom < view.y + view.h;
    std::vector<NamCornerMark> marks;
    if (leftIn && topIn)
        marks.push_back({0, left, top});
    if (rightIn && topIn)
        marks.push_back({1, right, top});
    if (leftIn && bottomIn)
        marks.push_back({2, left, bottom});
    if (rightIn && bottomIn)
        marks.push_back({3, right, bottom});
    return marks;
}

}  // namespace qor::nametable
