// The write tool driven through the real program on an X server of its own: keys assigned to tiles,
// text typed into a write area, tiles clicked on the CHR view in a run across a row's end, and the
// saved project holding the nametable and the TBL map that follow; then every step undone in turn,
// each undo saved again.
//
// Places are room coordinates of the 640 x 360 surface (the window at (160, 90), zoom 2, as in the
// other scenarios). On the nametable tab the nametable view starts at (35, 42) at zoom 1 and the
// CHR view at (292, 42) at zoom 2; the option bar's second column at x 120, y 286, its switches
// 84 wide (shell/kernels/Layout.h).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MenuClickScenario.h"

namespace {

constexpr int NAM_X = 35, NAM_Y = 42, CHR_X = 292, CHR_Y = 42, CHR_ZOOM = 2;
constexpr int ASSIGN_KEYS_X = 160, ASSIGN_KEYS_Y = 292;
// File's "Save Project [Ctrl+S]", which writes to the file the project was saved as.
constexpr int SAVE = 3;
// Where the PPU image keeps the first nametable's tiles, and how many.
constexpr size_t NAMETABLE_AT = 0x2000, NAMETABLE_TILES = 960;
// The TBL map's byte for a tile without a character.
constexpr char NO_CHARACTER = static_cast<char>(254);
// The undos that take the project back one step each, the last first, and the states they reach:
// one more wherever the step was made on a new selection, the selection being a level of its own.
constexpr struct {
    int undos;
    size_t step;
} UNDO_WALK[] = {{1, 8}, {2, 7}, {1, 6}, {1, 5}, {1, 4}, {2, 3}, {1, 2}, {1, 1}, {1, 0}};

std::string ClickChrTile(int tile)
{
    return PlaybackScenario::ClickAt(CHR_X + (tile % 16 * 8 + 4) * CHR_ZOOM, CHR_Y + (tile / 16 * 8 + 4) * CHR_ZOOM);
}

std::string AtCell(int column, int row)
{
    return PlaybackScenario::MoveTo(NAM_X + column * 8 + 4, NAM_Y + row * 8 + 4) + " sleep 0.4";
}

// A right-button drag from one nametable cell to another, and a right click on one.
std::string RightDrag(int c1, int r1, int c2, int r2)
{
    return AtCell(c1, r1) + " mousedown 3 sleep 0.6 " + AtCell(c2, r2) + " sleep 0.6 mouseup 3 sleep 0.8";
}
std::string RightClick(int column, int row)
{
    return AtCell(column, row) + " mousedown 3 sleep 0.6 mouseup 3 sleep 0.8";
}

// A press held as long as ClickAt holds it, with none of its wait after.
std::string Press(int roomX, int roomY)
{
    return PlaybackScenario::MoveTo(roomX, roomY) + " sleep 0.4 mousedown 1 sleep 0.6 mouseup 1";
}

// File, "Save Project": the drop-down opens while the pointer moves on to the entry, and the
// test waits for the file the click writes.
std::string SaveClicks()
{
    return Press(MenuClickScenario::FILE_MENU, MenuClickScenario::MENU_Y) + " sleep 0.2 "
        + Press(MenuClickScenario::FILE_MENU + 40, 32 + 13 * (SAVE - 1));
}

// An upper-case letter typed as a user does, Shift going down first: a Shift pressed in the same
// frame as the letter types nothing.
std::string Capital(char letter)
{
    return std::string("keydown shift sleep 0.3 key ") + letter + " sleep 0.3 keyup shift sleep 0.3";
}

// What the project holds of the write tool's work: the first nametable's tiles and the TBL map.
struct Written {
    std::string tiles = std::string(NAMETABLE_TILES, '\0');
    std::string map = std::string(256, NO_CHARACTER);

    bool operator==(const Written&) const = default;
};

// As a failure shows it: the cells holding a tile and the tiles holding a key.
void PrintTo(const Written& written, std::ostream* out)
{
    *out << "tiles";
    for (size_t cell = 0; cell < written.tiles.size(); ++cell)
        if (written.tiles[cell] != 0)
            *out << " (" << cell % 32 << "," << cell / 32 << ")=" << static_cast<int>(written.tiles[cell]);
    *out << "; keys";
    for (size_t tile = 0; tile < written.map.size(); ++tile)
        if (written.map[tile] != NO_CHARACTER)
            *out << " " << tile << "='" << written.map[tile] << "'";
}

Written Read(const std::string& project)
{
    const std::string image = MenuClickScenario::ProjectAsset(project, MenuClickScenario::PPU_IMAGE);
    if (image.size() < NAMETABLE_AT + NAMETABLE_TILES)
        return {"", ""};
    return {image.substr(NAMETABLE_AT, NAMETABLE_TILES),
        MenuClickScenario::ProjectAsset(project, MenuClickScenario::TBL_MAP)};
}

// Each step's state, from the empty project on: " ", "A" and "B" assigned to tiles 0, 1 and 2,
// "ABBA" typed row by row into the 2 x 2 area from (4, 3), tiles 1 and 2 clicked into (31, 5) and
// (0, 6).
std::vector<Written> Steps()
{
    std::vector<Written> steps(1);
    for (const auto& [tile, character] : {std::pair{0, ' '}, {1, 'A'}, {2, 'B'}}) {
        steps.push_back(steps.back());
        steps.back().map[static_cast<size_t>(tile)] = character;
    }
    for (const auto& [column, row, tile] :
        {std::tuple{4, 3, 1}, {5, 3, 2}, {4, 4, 2}, {5, 4, 1}, {31, 5, 1}, {0, 6, 2}}) {
        steps.push_back(steps.back());
        steps.back().tiles[static_cast<size_t>(row * 32 + column)] = static_cast<char>(tile);
    }
    return steps;
}

class WriteScenarios : public MenuClickScenario {
protected:
    // File, "Save Project", over the file saved before: what it holds once it is whole again.
    Written SaveAgain(const std::filesystem::path& project)
    {
        std::filesystem::remove(project);
        Click(SaveClicks());
        const Written saved = Read(
            scenario.WaitForFile(project, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; }));
        // The file is whole before the frame that wrote it ends: keys sent then would reach the
        // save's frame rather than the editor.
        EXPECT_TRUE(scenario.WaitForFrames(10)) << scenario.Output();
        return saved;
    }
};

// The write tool by its key starts assigning keys from tile 0, the map being empty: " ", "A" and
// "B" typed give tiles 0, 1 and 2 their keys. Its switch turned off, a right drag makes a 2 x 2
// write area where "ABBA" is typed; a right click makes cell (31, 5) the one selected cell, and
// with the click direction right (its start) tiles 1 and 2 clicked on the CHR view go to (31, 5)
// and, past the row's end, (0, 6). Then the undos, each saved.
TEST_F(WriteScenarios, KeysTypedAndTilesClickedReachTheSavedProjectAndEachStepUndoes)
{
    const std::filesystem::path project = Beside("written.qor");
    ASSERT_TRUE(StartWith({project})) << scenario.Output() << scenario.LastPlace();
    // The history's first level is taken in the editor's first second: an edit before it would be
    // part of that level, with no level before it to undo to.
    ASSERT_TRUE(scenario.WaitForFrame(90)) << scenario.Output();
    Click("key t sleep 1 key space sleep 0.3 " + Capital('A') + " " + Capital('B') + " "
        + PlaybackScenario::ClickAt(ASSIGN_KEYS_X, ASSIGN_KEYS_Y) + " " + RightDrag(4, 3, 5, 4) + " " + Capital('A')
        + " " + Capital('B') + " " + Capital('B') + " " + Capital('A') + " " + RightClick(31, 5) + " " + ClickChrTile(1)
        + " " + ClickChrTile(2));
    const std::vector<Written> steps = Steps();
    const std::string saved = SaveAs(project);
    ASSERT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output() << scenario.LastPlace();
    ASSERT_EQ(Read(saved), steps.back()) << "the nametable's tiles and the TBL map";

    for (const auto& [undos, step] : UNDO_WALK) {
        for (int undo = 0; undo < undos; ++undo) {
            // Ctrl goes down in a frame of its own, as a hand presses it, before the Z.
            Click("keydown ctrl sleep 0.3 key z sleep 0.3 keyup ctrl sleep 0.3");
            // An undo restores at the frame's end: the save asked for next must come after it.
            ASSERT_TRUE(scenario.WaitForFrames(10)) << scenario.Output();
        }
        ASSERT_EQ(SaveAgain(project), steps[step]) << "undone back to step " << step;
    }
}

}  // namespace
