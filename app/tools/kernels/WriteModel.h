#pragma once
// The write tool's rules: the run of cells that clicked CHR tiles fill, the cursors that the
// keyboard moves (the tile whose character is assigned, the text cursor on the nametable), and the
// TBL map's look-ups. Texts are code points, as the script language counts characters.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Nes.h"
#include "shell/kernels/KeyCodes.h"

namespace qor::tools {

struct WriteCell {
    int x = 0, y = 0;

    bool operator==(const WriteCell&) const = default;
};

// Click directions: 0 off, then right, down, left, up.
inline constexpr int PLACE_OFF = 0;
inline constexpr int PLACE_RIGHT = 1;
inline constexpr int PLACE_DOWN = 2;
inline constexpr int PLACE_LEFT = 3;
inline constexpr int PLACE_UP = 4;

// The cell after `cell` in `direction` within W x H cells: leaving a row (a column) goes on at the
// start of the next one; at the last one the run stays on its last cell.
WriteCell AutoPlaceStep(int direction, WriteCell cell, int W, int H);

// The first cell of a run inside W x H cells: leftward runs start top-right, upward runs
// bottom-left, the others top-left.
WriteCell RunStart(int direction, int W, int H);

// The cursor keys in the order they are tested, the first that went down acting: the TBL cursor's
// and the one-cell cursor's, and the write area's.
inline constexpr std::array<int, 11> CURSOR_KEYS{key::RIGHT, key::LEFT, key::DOWN, key::ENTER, key::UP, key::HOME,
    key::END, key::PAGE_UP, key::PAGE_DOWN, key::BACKSPACE, key::DELETE};
inline constexpr std::array<int, 11> AREA_CURSOR_KEYS{key::RIGHT, key::LEFT, key::DOWN, key::ENTER, key::UP,
    key::BACKSPACE, key::DELETE, key::HOME, key::END, key::PAGE_UP, key::PAGE_DOWN};

// Keys that type nothing even when they go down: Shift, Ctrl, Alt, Tab, Escape, Insert, Pause,
// Print Screen, Enter, Caps Lock.
inline constexpr std::array<int, 10> NOT_TYPING{key::SHIFT, key::CTRL, key::ALT, key::TAB, key::ESCAPE, key::INSERT,
    key::PAUSE, key::PRINT_SCREEN, key::ENTER, key::CAPS_LOCK};

// A frame's presses as the write keys read them: whether they type a character (a key went down and
// none of NOT_TYPING did), and the key-repeat counter the history keys share after them. A typing
// press lowers the counter to -writeRepeatMax; one that types nothing leaves it, for a Ctrl going
// down is most often a Ctrl+Z on its way, whose Z would otherwise wait for the counter, and undo
// nothing when let go before it climbed back.
struct WritePress {
    bool types = false;
    double counter = 0;
};
WritePress ReadWritePress(bool anyDown, bool notTypingDown, double counter, double writeRepeatMax);

// The tile whose character is assigned next after `key`, on the page's 16 x 16 grid; none when the
// key is no cursor key. Backspace steps back (its tile then loses its character), Delete stays.
std::optional<int> AssignCursor(int tile, int key);

// The text cursor after `key` inside w x h cells; none when the key is no cursor key. Backspace
// steps back within the row (its cell is then erased), Delete stays.
std::optional<WriteCell> MultiCellCursor(WriteCell cell, int key, int w, int h);

// The same on the whole nametable, whose one selected cell is the cursor.
inline std::optional<WriteCell> SingleCellCursor(WriteCell cell, int key)
{
    return MultiCellCursor(cell, key, nes::NAMETABLE_COLUMNS, nes::NAMETABLE_ROWS);
}

// The cell after a typed tile inside w x h cells: on along the row, then the next row, then the top.
WriteCell TypedNext(WriteCell cell, int w, int h);

// The tiles that carry `ch` in the TBL map, in tile order.
std::vector<int> TypedTiles(std::u32string_view tblchrs, char32_t ch);

// The map with `ch` on `tile` and taken off every other tile, since a character belongs to one tile
// at most. A tile outside the map changes nothing.
std::u32string AssignCharacter(std::u32string_view tblchrs, int tile, char32_t ch);

// The map with `tile`'s character taken off.
std::u32string ClearCharacter(std::u32string_view tblchrs, int tile);

// Whether no tile carries a character.
bool EmptyMap(std::u32string_view tblchrs);

}  // namespace qor::tools
