// The write tool's runs, cursors and TBL look-ups.

#include "tools/kernels/WriteModel.h"

#include <algorithm>

namespace qor::tools {

namespace {

// Marks a tile that has no character; AssignCharacter and ClearCharacter write it and EmptyMap
// looks for it.
constexpr char32_t NO_CHARACTER = U'\u25A0';
constexpr int TILES = nes::PAGE_TILES;
constexpr int ROW = nes::PAGE_COLUMNS;
constexpr int PAGE_STEP = 64;
constexpr int ROW_STEP = 4;

// The remainder of a negative number is negative in C++, so size is added before the second one:
// Wrap(-1, 16) gives 15.
int Wrap(int value, int size) { return ((value % size) + size) % size; }

}  // namespace

// Horizontal runs continue on the row below, vertical runs in the column to the right. In a 4 x 3
// area, PLACE_RIGHT goes from (3, 0) to (0, 1) but stays at (3, 2), the end of the run.
WriteCell AutoPlaceStep(int direction, WriteCell c, int W, int H)
{
    switch (direction) {
    case PLACE_RIGHT:
        if (++c.x > W - 1) {
            if (c.y < H - 1)
                c = {0, c.y + 1};
            else
                c.x = W - 1;
        }
        break;
    case PLACE_DOWN:
        if (++c.y > H - 1) {
            if (c.x < W - 1)
                c = {c.x + 1, 0};
            else
                c.y = H - 1;
        }
        break;
    case PLACE_LEFT:
        if (--c.x < 0) {
            if (c.y < H - 1)
                c = {W - 1, c.y + 1};
            else
                c.x = 0;
        }
        break;
    case PLACE_UP:
        if (--c.y < 0) {
            if (c.x < W - 1)
                c = {c.x + 1, H - 1};
            else
                c.y = 0;
        }
        break;
    default:
        break;
    }
    return c;
}

WriteCell RunStart(int direction, int W, int H)
{
    if (direction == PLACE_LEFT)
        return {W - 1, 0};
    if (direction == PLACE_UP)
        return {0, H - 1};
    return {0, 0};
}

std::optional<int> AssignCursor(int tile, int key)
{
    switch (key) {
    case key::RIGHT:
        return Wrap(tile + 1, TILES);
    case key::LEFT:
    case key::BACKSPACE:
        return Wrap(tile - 1, TILES);
    case key::DOWN:
        return Wrap(tile + ROW, TILES);
    // Goes to the first tile of the next row; from the last row it wraps to tile 0.
    case key::ENTER: {
        const int below = Wrap(tile + ROW, TILES);
        return below - below % ROW;
    }
    case key::UP:
        return Wrap(tile - ROW, TILES);
    case key::HOME:
        return tile - Wrap(tile, ROW);
    case key::END:
        return tile - Wrap(tile, ROW) + ROW - 1;
    // Page steps stop at the first or last tile instead of wrapping, and may change the column
    // when they do.
    case key::PAGE_UP:
        return std::max(tile - PAGE_STEP, 0);
    case key::PAGE_DOWN:
        return std::min(tile + PAGE_STEP, TILES - 1);
    // The cursor stays, but a value is returned, which tells this key apart from one that is not
    // handled.
    case key::DELETE:
        return tile;
    default:
        return std::nullopt;
    }
}

// Arrows wrap within their own row or column, unlike AssignCursor, where RIGHT runs on into the
// next row. Both w and h must be at least 1.
std::optional<WriteCell> MultiCellCursor(WriteCell c, int key, int w, int h)
{
    switch (key) {
    case key::RIGHT:
        return WriteCell{c.x + 1 >= w ? 0 : c.x + 1, c.y};
    case key::LEFT:
    case key::BACKSPACE:
        return WriteCell{c.x - 1 < 0 ? w - 1 : c.x - 1, c.y};
    case key::DOWN:
        return WriteCell{c.x, c.y + 1 >= h ? 0 : c.y + 1};
    case key::ENTER:
        return WriteCell{0, c.y + 1 >= h ? 0 : c.y + 1};
    case key::UP:
        return WriteCell{c.x, c.y - 1 < 0 ? h - 1 : c.y - 1};
    case key::HOME:
        return WriteCell{0, c.y};
    case key::END:
        return WriteCell{w - 1, c.y};
    case key::PAGE_UP:
        return WriteCell{c.x, std::max(c.y - ROW_STEP, 0)};
    case key::PAGE_DOWN:
        return WriteCell{c.x, std::min(c.y + ROW_STEP, h - 1)};
    case key::DELETE:
        return c;
    default:
        return std::nullopt;
    }
}

// Carries into the next row, and from the last cell back to the first: in 3 x 2, (2, 0) gives (0,
// 1) and (2, 1) gives (0, 0).
WriteCell TypedNext(WriteCell c, int w, int h)
{
    if (++c.x >= w) {
        c.x = 0;
        if (++c.y >= h)
            c.y = 0;
    }
    return c;
}

std::vector<int> TypedTiles(std::u32string_view tblchrs, char32_t ch)
{
    std::vector<int> tiles;
    for (size_t i = 0; i < tblchrs.size(); ++i)
        if (tblchrs[i] == ch)
            tiles.push_back(static_cast<int>(i));
    return tiles;
}

std::u32string AssignCharacter(std::u32string_view tblchrs, int tile, char32_t ch)
{
    std::u32string map(tblchrs);
    // Tested before the replacement, so a tile out of range leaves the character where it was.
    if (tile < 0 || static_cast<size_t>(tile) >= map.size())
        return map;
    // Clears each earlier use first, so the character ends up on this tile alone; done after the
    // assignment, it would wipe the new entry as well.
    std::replace(map.begin(), map.end(), ch, NO_CHARACTER);
    map[static_cast<size_t>(tile)] = ch;
    return map;
}

std::u32string ClearCharacter(std::u32string_view tblchrs, int tile)
{
    std::u32string map(tblchrs);
    if (tile >= 0 && static_cast<size_t>(tile) < map.size())
        map[static_cast<size_t>(tile)] = NO_CHARACTER;
    return map;
}

// A non-typing key wins over others held with it and leaves the counter alone. An accepted press
// sets the counter to minus writeRepeatMax.
WritePress ReadWritePress(bool anyDown, bool notTypingDown, double counter, double writeRepeatMax)
{
    if (!anyDown || notTypingDown)
        return {false, counter};
    return {true, -writeRepeatMax};
}

bool EmptyMap(std::u32string_view tblchrs)
{
    // A map with no entries counts as empty too, while a space counts as a character.
    return std::all_of(tblchrs.begin(), tblchrs.end(), [](char32_t c) { return c == NO_CHARACTER; });
}

}  // namespace qor::tools
