// The write tool's wiring: the option bar's starting mode, the write area and text cursor from the
// mouse, the key-assignment tile, the click-direction run on the nametable's bytes, and the keys
// through the real hotkey chain. The cursor and run rules are the kernels' tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLayer/BufferView.h"
#include "base/Controller.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "document/Tools.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/SelectionTools.h"
#include "ui/kernels/MarkedText.h"

namespace {

using WriteToolWiring = AppHarness;

constexpr int WRITE = 11;
using namespace harness;
// Stands for a tile without a key: a map of nothing but this mark counts as empty. It takes three
// bytes in UTF-8, so the tests decode the map before indexing it by tile.
constexpr const char* NONE = "■";

// The field order matters, since the tests fill it by position: {true, false, true, false} is the
// first frame of a left click, with the press and the hold both set.
struct Mouse {
    bool pressL = false, pressR = false, heldL = false, heldR = false;
};

// All four globals are written on each call, so a button left out counts as released; SetMouse({})
// at a test's end leaves none held.
void SetMouse(Mouse m)
{
    krl::SetGlobal<"MouseCheckPressL">(m.pressL);
    krl::SetGlobal<"MouseCheckPressR">(m.pressR);
    krl::SetGlobal<"MouseCheckL">(m.heldL);
    krl::SetGlobal<"MouseCheckR">(m.heldR);
}

// Points at pixel 3 of the cell, which WriteOnNam divides back to the cell: column 7 gives 59, and
// 59 / 8 = 7. The tile number is needed too, because WriteOnNam starts no area where namtile is
// not a tile.
void AtCell(int column, int row)
{
    g.set_mousecontext(0);
    g.set_nampixelx(column * 8 + 3);
    g.set_nampixely(row * 8 + 3);
    g.set_namtile(krl::CallScript(GetNamTile, column * 8, row * 8, false).Int());
}

std::vector<double> Elements(const krl::Value& array)
{
    std::vector<double> numbers;
    for (int at = 0; at < array.ArrayLength(); ++at)
        numbers.push_back(array[at].Real());
    return numbers;
}

// The TBL map with `characters` on tiles 0, 1, ... and no character elsewhere.
std::string Map(const std::vector<std::string>& characters)
{
    std::string map;
    for (int tile = 0; tile < qor::nes::PAGE_TILES; ++tile)
        map += tile < static_cast<int>(characters.size()) ? characters[static_cast<size_t>(tile)] : NONE;
    return map;
}

// Indexes the buffer's bytes by nametable, then row, then column: (31, 5) of nametable 0 is byte 5
// * 32 + 31 = 191.
int TileAt(int column, int row)
{
    return AppHarness::BufferBytes(g.buffer_nam_nes())[static_cast<size_t>(
        qor::nes::NAMETABLE_BYTES * g.active_nam() + row * qor::nes::NAMETABLE_COLUMNS + column)];
}

// The script has to follow the new rectangle: TileAutoSet counts allselectednamtiles, not the
// rectangle, to tell one cell from an area.
void SelectCell(int column, int row)
{
    g.set_namtileselection(krl::Value::Array({column, row, column, row}));
    krl::CallScript(GetAllSelectedNamTiles);
}

TEST_F(WriteToolWiring, AssignKeysStartsOnOnlyWhileNoTileHasAKey)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(WRITE);
        for (const bool mapped : {false, true}) {
            g.set_tblchrs(Map(mapped ? std::vector<std::string>{"A"} : std::vector<std::string>{}));
            // WriteOptions works the mode out anew when the bar is built, so the second round,
            // with A on tile 0, turns it off again.
            krl::CallScript(CreateToolOptionsBtns);
            EXPECT_EQ(g.tblmapmode(), !mapped);
            ASSERT_EQ(g.activeoptions().ArrayLength(), 4);
        }
    }));
}

TEST_F(WriteToolWiring, ARightDragSetsTheAreaAndALeftClickTheCursor)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(WRITE);
        AtCell(3, 4);
        // The press lays the area down as the single cell (3, 4); the hold in the same frame then
        // sets its far corner, here to that same cell.
        SetMouse({false, true, false, true});
        krl::CallScript(WriteTool, 0);
        AtCell(7, 6);
        // Without a press the near corner stays, and only elements 2 and 3 follow the mouse.
        SetMouse({false, false, false, true});
        krl::CallScript(WriteTool, 0);
        EXPECT_EQ(Elements(g.namtileselection()), (std::vector<double>{3, 4, 7, 6}));
        EXPECT_EQ(Elements(g.namwritecursor()), (std::vector<double>{0, 0}));
        // The cursor counts from the area's top-left cell: (5 - 3, 5 - 4) = (2, 1).
        AtCell(5, 5);
        SetMouse({true, false, true, false});
        krl::CallScript(WriteTool, 0);
        EXPECT_EQ(Elements(g.namwritecursor()), (std::vector<double>{2, 1}));
        SetMouse({});
    }));
}

TEST_F(WriteToolWiring, ChrClicksPickTheAssignedTileOnThePressOnly)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(WRITE);
        g.set_mousecontext(2);
        g.set_tblmapmode(true);
        g.set_chrtile(40);
        SetMouse({true, false, true, false});
        krl::CallScript(WriteTool, 2);
        // The button is still down over another tile, but WriteOnChr looks at presses alone, so
        // tile 40 stays picked.
        g.set_chrtile(41);
        SetMouse({false, false, true, false});
        krl::CallScript(WriteTool, 2);
        EXPECT_EQ(g.tbltile(), 40);
        g.set_chrtile(-1);
        SetMouse({true, false, true, false});
        krl::CallScript(WriteTool, 2);
        EXPECT_EQ(g.tbltile(), 40) << "no tile under the mouse";
        // Click Dir off: a click places nothing.
        g.set_tblmapmode(false);
        // This counts only with tblmapmode off, as WriteOnChr tests that first; 0 is not above
        // PLACE_OFF, so TileAutoSet is not called.
        g.set_autotileplacer(0);
        SelectCell(4, 4);
        g.set_chrtile(0x33);
        krl::CallScript(WriteTool, 2);
        EXPECT_NE(TileAt(4, 4), 0x33);
        SetMouse({});
    }));
}

TEST_F(WriteToolWiring, ClickedTilesWalkTheNametableAndSetTheAttribute)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(WRITE);
        g.set_tblmapmode(false);
        g.set_autotileplacer(1);
        g.set_drawpixeltoggle(true);
        g.set_drawattrtoggle(true);
        // PlaceTile turns this index into a sub-palette number, the attribute 1 read back below.
        g.set_activecolindex(22);
        // Cleared so that the true seen afterwards can only come from the click.
        g.set_namschanged(false);
        SelectCell(31, 5);
        g.set_mousecontext(2);
        g.set_chrtile(0x2A);
        SetMouse({true, false, true, false});
        krl::CallScript(WriteTool, 2);
        EXPECT_EQ(TileAt(31, 5), 0x2A);
        EXPECT_EQ(krl::CallScript(NamGetAttr, g.active_nam(), 31 * 8, 5 * 8).Int(), 1);
        // The cell at the row's end steps to the start of the next row, and the selection moves
        // with it.
        EXPECT_EQ(Elements(g.namtileselection()), (std::vector<double>{0, 6, 0, 6}));
        EXPECT_TRUE(g.namschanged());
        // A 3 x 2 area filled leftwards: the run starts top-right.
        g.set_autotileplacer(3);
        g.set_namtileselection(krl::Value::Array({10, 4, 12, 5}));
        krl::CallScript(GetAllSelectedNamTiles);
        // -1 marks a run not yet begun, so the first click takes RunStart, (2, 0) in the area and
        // (12, 4) in the nametable; the second steps from there to (11, 4). The press set above
        // still stands, so each call counts as a click.
        g.set_autotileplacercoords(krl::Value::Array({-1, -1}));
        g.set_chrtile(0x51);
        krl::CallScript(WriteTool, 2);
        g.set_chrtile(0x52);
        krl::CallScript(WriteTool, 2);
        EXPECT_EQ(TileAt(12, 4), 0x51);
        EXPECT_EQ(TileAt(11, 4), 0x52);
        SetMouse({});
    }));
}

// Keys pressed in one frame are handled by the chain in the next.
TEST_F(WriteToolWiring, TypingAssignsKeysAndWritesTheirTiles)
{
    // Sets both halves of a keystroke: the text decides what is assigned, and the key press starts
    // the handling. A key without text assigns nothing, as the B step shows.
    const auto type = [](const char* text, int key) {
        krl::SetBuiltinGlobal<"keyboard_string">(text);
        AppHarness::PressKey(key);
    };
    ExpectCleanRun(RunSteps({
        Do([&] {
            g.set_activetool(WRITE);
            g.set_tblchrs(Map({}));
            g.set_tblmapmode(true);
            g.set_tbltile(7);
            g.set_qorunsaved(false);
            type("A", 'A');
        }),
        Wait(2),
        KeyUp('A'),
        Do([] {
            EXPECT_EQ(qor::ui::FromUtf8(g.tblchrs()).size(), 256u);
            EXPECT_EQ(qor::ui::FromUtf8(g.tblchrs())[7], U'A') << "tile 7 carries it";
            EXPECT_EQ(g.tbltile(), 8);
            EXPECT_TRUE(g.qorunsaved());
            g.set_qorunsaved(false);
            krl::SetBuiltinGlobal<"keyboard_string">("");
        }),
        KeyDown('B'),
        Wait(2),
        KeyUp('B'),
        Do([&] {
            EXPECT_EQ(g.tbltile(), 8) << "an empty typed text assigns nothing";
            EXPECT_FALSE(g.qorunsaved());
            // Writing: one cell at the nametable's last cell.
            g.set_tblmapmode(false);
            SelectCell(31, 29);
            g.set_namwritecursor(krl::Value::Array({0, 0}));
            g.set_drawpixeltoggle(true);
            // The x has no tile in this map, yet the A after it still writes tile 7, which it was
            // given in the first step.
            type("xA", 'A');
        }),
        Wait(2),
        KeyUp('A'),
        Do([] {
            EXPECT_EQ(TileAt(31, 29), 7);
            EXPECT_EQ(Elements(g.namtileselection()), (std::vector<double>{0, 0, 0, 0})) << "wraps, selection follows";
            EXPECT_TRUE(g.qorunsaved());
            g.set_qorunsaved(false);
        }),
        KeyDown(qor::key::BACKSPACE),
        Wait(2),
        KeyUp(qor::key::BACKSPACE),
        Do([&] {
            // Backspace steps back within the row, from column 0 to column 31 of row 0 and not to
            // (31, 29), and empties the cell it lands on.
            EXPECT_EQ(Elements(g.namtileselection()), (std::vector<double>{31, 0, 31, 0}));
            EXPECT_EQ(TileAt(31, 0), g.emptytilenam());
            EXPECT_FALSE(g.qorunsaved()) << "erasing marks nothing";
            // An area whose cursor no click has placed takes no key.
            g.set_namtileselection(krl::Value::Array({2, 2, 4, 3}));
            krl::CallScript(GetAllSelectedNamTiles);
            g.set_namwritecursor(krl::Value::Array({-1, -1}));
            // Valid run coordinates leave the write cursor as the only unplaced position, so it
            // alone has to stop the key.
            g.set_autotileplacercoords(krl::Value::Array({0, 0}));
            // A known tile in the area's first cell makes an unwanted write of tile 7 visible.
            krl::CallScript(NamSetTile, 2, 2, 0x10, krl::Value());
            type("A", 'A');
        }),
        Wait(2),
        KeyUp('A'),
        Check([] {
            EXPECT_EQ(TileAt(2, 2), 0x10);
            EXPECT_FALSE(g.qorunsaved());
        }),
    }));
}

// As the real window system delivers typing: each key's press, then its characters, the typed
// text gathering in the runtime's keyboard input.
TEST_F(WriteToolWiring, CharactersTypedThroughTheWindowReachTheKeysTheyAssign)
{
    ExpectCleanRun(RunSteps({
        Do([] {
            g.set_activetool(WRITE);
            g.set_tblchrs(Map({}));
            g.set_tblmapmode(true);
            g.set_tbltile(7);
        }),
        KeyDown('Q'),
        Do([] { Type(U"q"); }),
        Wait(2),
        KeyUp('Q'),
        KeyDown('W'),
        Do([] { Type(U"W"); }),
        Wait(2),
        KeyUp('W'),
        Check([] {
            // The map keeps the typed character, not the key code: the Q key with the text q
            // stores a small q. The two keys fill tiles 7 and 8, which leaves 9 as the next.
            EXPECT_EQ(qor::ui::FromUtf8(g.tblchrs()).substr(7, 2), U"qW");
            EXPECT_EQ(g.tbltile(), 9);
        }),
    }));
}

}  // namespace
