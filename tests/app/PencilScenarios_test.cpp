// The pencil on the CHR page of the real program: a stroke dragged with the mouse, the project
// saved before and after it, and the saved page changed in exactly the stroke's pixel rows; and a
// stroke on each of the three canvases with the brush sized by Ctrl and the wheel between them,
// each its own undo level; a press on each canvas that comes with the pointer's jump from the
// palette panel, which paints only where it is pressed; and a stroke pressed on the strip below the
// nametable view and the sprite screen and moved up onto them, which paints only where it came in.

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MenuClickScenario.h"

namespace {

// The program started with blank CHR pages and a blank nametable among its dialogs' answers, both
// imported through the Chrs and Nams menus' first entries; the saves answer the dialogs after them.
class PencilScenarios : public MenuClickScenario {
protected:
    bool StartWithBlankImports(std::vector<std::filesystem::path> saves)
    {
        saves.insert(saves.begin(), {WriteZeros(Beside("blank.chr"), 8192), WriteZeros(Beside("blank.nam"), 1024)});
        if (!StartWith(saves))
            return false;
        Click(MenuEntry(CHRS_MENU, 1));
        if (!scenario.WaitForDialogs(1))
            return false;
        Click(MenuEntry(NAMS_MENU, 1));
        return scenario.WaitForDialogs(2);
    }

    static std::filesystem::path WriteZeros(const std::filesystem::path& path, size_t size)
    {
        std::ofstream(path, std::ios::binary).write(std::string(size, '\0').data(), static_cast<std::streamsize>(size));
        return path;
    }
};
const auto ClickAt = PlaybackScenario::ClickAt;

// The CHR tab's page view: page 0 from (middle_area_x 292, workspace_y 42) at zoom 2. Page pixel p
// spans room 292 + 2p to 293 + 2p.
constexpr int VIEW_X = 292, VIEW_Y = 42, VIEW_ZOOM = 2;
int RoomX(int pixel) { return VIEW_X + VIEW_ZOOM * pixel + 1; }
int RoomY(int pixel) { return VIEW_Y + VIEW_ZOOM * pixel + 1; }

// A press, a move and a release, some frames apart, in xdotool's words.
std::string Drag(int fromX, int fromY, int toX, int toY)
{
    return PlaybackScenario::MoveTo(fromX, fromY) + " sleep 0.4 mousedown 1 sleep 0.6 "
        + PlaybackScenario::MoveTo(toX, toY) + " sleep 0.6 mouseup 1 sleep 0.8";
}

// Page pixels (8, 8) to (23, 8) in colour 3: row 0 of tiles 17 and 18 (row 1 of the page's 16 x 16
// tiles, columns 1 and 2), both bit planes of that row set; nothing else of the PPU image changes.
TEST_F(PencilScenarios, AStrokeOnTheChrPageChangesExactlyItsPixelRowsInTheSavedProject)
{
    const std::filesystem::path before = Beside("before.qor"), after = Beside("after.qor");
    ASSERT_TRUE(StartWith({before, after})) << scenario.Output() << scenario.LastPlace();
    Click(ClickAt(CHR_TAB, TAB_Y) + " key b sleep 0.5 " + ClickAt(ENTRY_3_X, BG_ENTRIES_Y));
    const std::string unpainted = ProjectAsset(SaveAs(before), PPU_IMAGE);
    ASSERT_GE(unpainted.size(), 4096U) << scenario.Output();
    ASSERT_TRUE(scenario.WaitForDialogs(1));

    Click(Drag(RoomX(8), RoomY(8), RoomX(23), RoomY(8)));
    const std::string painted = ProjectAsset(SaveAs(after), PPU_IMAGE);
    ASSERT_EQ(painted.size(), unpainted.size()) << scenario.Output();
    std::string expected = unpainted;
    for (const size_t tile : {17, 18})
        for (const size_t plane : {0, 8})
            expected[16 * tile + plane] = '\xFF';
    for (size_t at = 0; at < expected.size(); ++at)
        EXPECT_EQ(painted[at], expected[at]) << "PPU byte " << at;
}

// The other places of this scenario, in room coordinates: the nametable view and, on the sprite
// tab, the sprite screen both from (35, 42) at zoom 1; the pencil's Free Draw switch at the option
// row's second column (x from 120, y from 286); a place with no wheel action (x 600). Palette panel
// entries are 15 wide from palette_x 1, column 3 p + v for value v of sub-palette p, a gap of 7 after
// every third (shell/kernels/Layout.h): sub-palette 2's value 1 at x 142-156 on the background row.
constexpr int SCREEN_X = 35, SCREEN_Y = 42, FREE_DRAW_X = 160, OPTIONS_Y = 292, AWAY_X = 600, AWAY_Y = 200;
constexpr int SUBPALETTE_2_VALUE_1_X = 149;
constexpr uint32_t OAM_TABLE = 3;  // the project file's OAM asset (document/kernels/ProjectLayout.h)

// The desktop pointer onto a room place, inside its pixel, and a rest there.
std::string Over(int roomX, int roomY) { return PlaybackScenario::MoveInside(roomX, roomY) + " sleep 0.4"; }

// Two notches of the wheel with Ctrl held, away from the views: button 4 up, 5 down.
std::string CtrlWheelTwice(int button)
{
    const std::string b = std::to_string(button);
    return Over(AWAY_X, AWAY_Y) + " keydown ctrl sleep 0.3 click " + b + " sleep 0.3 click " + b
        + " sleep 0.3 keyup ctrl sleep 0.3";
}

// A press and a release on one screen pixel, the pointer resting there first.
std::string PressOn(int x, int y)
{
    return Over(SCREEN_X + x, SCREEN_Y + y) + " mousedown 1 sleep 0.6 mouseup 1 sleep 0.8";
}

struct Saved {
    std::string page0, page1, nametable, oam;
};

Saved Parts(const std::string& file)
{
    const std::string image = MenuClickScenario::ProjectAsset(file, MenuClickScenario::PPU_IMAGE);
    if (image.size() < 0x2400)
        return {};
    return {image.substr(0, 4096), image.substr(4096, 4096), image.substr(0x2000, 1024),
        MenuClickScenario::ProjectAsset(file, OAM_TABLE)};
}

// "" when the bytes match, else the first few offsets that differ, with both bytes.
std::string Difference(const std::string& got, const std::string& expected)
{
    if (got.size() != expected.size())
        return "sizes " + std::to_string(got.size()) + " and " + std::to_string(expected.size());
    std::string differences;
    for (size_t at = 0, shown = 0; at < got.size() && shown < 8; ++at)
        if (got[at] != expected[at]) {
            differences += " " + std::to_string(at) + ": " + std::to_string(static_cast<uint8_t>(got[at])) + " for "
                + std::to_string(static_cast<uint8_t>(expected[at]));
            ++shown;
        }
    return differences;
}

// Each saved part against what it must hold, naming the first offsets that differ.
void ExpectParts(const Saved& got, const Saved& expected)
{
    EXPECT_EQ(Difference(got.page0, expected.page0), "") << "page 0";
    EXPECT_EQ(Difference(got.page1, expected.page1), "") << "page 1";
    EXPECT_EQ(Difference(got.nametable, expected.nametable), "") << "the nametable";
    EXPECT_EQ(Difference(got.oam, expected.oam), "") << "the OAM";
}

// The size-4 disc the Free Draw stroke leaves in tile 1: centred on tile pixel (3, 3), one pixel
// left of and above the pointer's (4, 4) of cell (2, 2), radius 2 as the GPU rasterises it, so
// holding every pixel within 1 of the centre and none beyond 3; value 1, plane 0 alone.
void ExpectTheDisc(const std::string& tile)
{
    ASSERT_EQ(tile.size(), 16U);
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(tile[static_cast<size_t>(8 + y)], '\0') << "plane 1, row " << y;
        for (int x = 0; x < 8; ++x) {
            const bool set = (static_cast<uint8_t>(tile[static_cast<size_t>(y)]) >> (7 - x) & 1) != 0;
            const int d2 = (x - 3) * (x - 3) + (y - 3) * (y - 3);
            if (d2 <= 1) {
                EXPECT_TRUE(set) << x << "," << y;
            }
            if (d2 > 9) {
                EXPECT_FALSE(set) << x << "," << y;
            }
        }
    }
}

// The saved parts after the two presses that the scenarios below end with: on the nametable module,
// cell (2, 2) takes tile 1, painted, in sub-palette 2 (0x80 in attribute byte 0); on the sprite
// module, sprite 0 becomes Y 16, tile 0 of page 1, attribute 2, X 8, with that tile's pixel (5, 3)
// of value 1 (plane 0 byte 3: 0x04). CHR page 0 is as given.
Saved AfterTheNametableAndSpritePresses(std::string page0)
{
    Saved saved{std::move(page0), std::string(4096, '\0'), std::string(1024, '\0'), std::string(256, '\xF0')};
    saved.page1[3] = '\x04';
    saved.nametable[2 + 32 * 2] = '\x01';
    saved.nametable[960] = '\x80';
    saved.oam.replace(0, 4, std::string{'\x10', '\0', '\x02', '\x08'});
    return saved;
}

// Blank pages and nametable imported. On the CHR tab B and the stroke of the test above in colour 3;
// Ctrl and the wheel up twice: size 4. Tab to the nametable module, sub-palette 2's value 1, Free
// Draw on, a press on nametable pixel (20, 20), whose cell (2, 2) shows tile 0 like every cell: the
// cell gets the lowest free tile, 1 (0 is shown, 17 and 18 are drawn), painted with the disc, and
// its attribute quadrant sub-palette 2 (0x80 in byte 0). Tab to the sprite module, where the colour
// becomes sprite sub-palette 2's value 1 (a click on the panel there would also recolour the
// selected sprites, an undo level of its own), the wheel down twice (size 1) and a press on screen
// pixel (13, 20) of the empty screen: sprite 0 becomes Y 16, tile 0 of the sprite page (page 1,
// blank), attribute 2, X 8, and that tile's pixel (5, 3) value 1 (plane 0 byte 3: 0x04). Saved;
// then each undo and a save takes one stroke off, the last first.
TEST_F(PencilScenarios, StrokesOnTheThreeCanvasesAreOneUndoLevelEach)
{
    const std::array<std::filesystem::path, 4> saves
        = {Beside("strokes.qor"), Beside("undo1.qor"), Beside("undo2.qor"), Beside("undo3.qor")};
    ASSERT_TRUE(StartWithBlankImports({saves.begin(), saves.end()})) << scenario.Output() << scenario.LastPlace();
    Click(ClickAt(CHR_TAB, TAB_Y) + " key b sleep 0.5 " + ClickAt(ENTRY_3_X, BG_ENTRIES_Y) + " "
        + Drag(RoomX(8), RoomY(8), RoomX(23), RoomY(8)) + " " + CtrlWheelTwice(4) + " key Tab sleep 0.5 "
        + ClickAt(SUBPALETTE_2_VALUE_1_X, BG_ENTRIES_Y) + " " + ClickAt(FREE_DRAW_X, OPTIONS_Y) + " " + PressOn(20, 20)
        + " key Tab sleep 0.5 " + CtrlWheelTwice(5) + " " + PressOn(13, 20));

    Saved stroked = AfterTheNametableAndSpritePresses(std::string(4096, '\0'));
    for (const size_t tile : {17, 18})
        for (const size_t plane : {0, 8})
            stroked.page0[16 * tile + plane] = '\xFF';
    Saved held[4] = {stroked, stroked, stroked, stroked};
    held[1].page1 = std::string(4096, '\0');
    held[1].oam = std::string(256, '\xF0');
    held[2] = held[1];
    held[2].nametable = std::string(1024, '\0');
    held[3] = held[2];
    held[3].page0 = std::string(4096, '\0');

    for (size_t n = 0; n < saves.size(); ++n) {
        SCOPED_TRACE(saves[n].filename().string());
        if (n > 0) {
            ASSERT_TRUE(scenario.WaitForDialogs(static_cast<int>(2 + n)));
            Click(MenuEntry(EDIT_MENU, UNDO));
        }
        Saved saved = Parts(SaveAs(saves[n]));
        ASSERT_EQ(saved.oam.size(), 256U) << scenario.Output();
        if (n < 2) {
            ExpectTheDisc(saved.page0.substr(16, 16));
            saved.page0.replace(16, 16, std::string(16, '\0'));
        }
        ExpectParts(saved, held[n]);
    }
}

// The pointer jumps from a click on the palette panel onto a canvas and presses there in one go, as a
// tablet pen or a touch comes down, with no motion the program sees between: one xdotool call moves
// and presses, so both reach the same frame. Each press paints its own pixel alone, where a first
// segment joined to the pointer's place a frame before would draw a line from the panel (the CHR
// page) or from where the pointer last was on the view (the nametable, the sprite screen).
std::string JumpAndPress(int roomX, int roomY)
{
    return PlaybackScenario::MoveInside(roomX, roomY) + " mousedown 1 sleep 0.6 mouseup 1 sleep 0.8";
}

// Blank pages and nametable imported. The CHR tab, B, colour 3 and a jump onto page pixel (20, 20):
// tile 34's row 4, bit 3, both planes. Tab to the nametable module, the pointer resting on its pixel
// (200, 100), Free Draw on, sub-palette 2's value 1 and a jump onto pixel (20, 20): cell (2, 2) gets
// the lowest free tile, 1, with its pixel (4, 4) of value 1 (plane 0 byte 4: 0x08), and its attribute
// quadrant sub-palette 2. Tab to the sprite module, the pointer resting on screen pixel (200, 100),
// the same panel entry (the sprites' sub-palette 2 value 1 there; no sprite is selected to follow it)
// and a jump onto screen pixel (13, 20): sprite 0 becomes Y 16, tile 0 of page 1, attribute 2, X 8,
// and that tile's pixel (5, 3) value 1.
TEST_F(PencilScenarios, APressRightAfterAClickOnThePalettePaintsOnlyAtThePress)
{
    const std::filesystem::path saved = Beside("pressed.qor");
    ASSERT_TRUE(StartWithBlankImports({saved})) << scenario.Output() << scenario.LastPlace();
    Click(ClickAt(CHR_TAB, TAB_Y) + " key b sleep 0.5 " + ClickAt(ENTRY_3_X, BG_ENTRIES_Y) + " "
        + JumpAndPress(RoomX(20), RoomY(20)) + " key Tab sleep 0.5 " + Over(SCREEN_X + 200, SCREEN_Y + 100) + " "
        + ClickAt(FREE_DRAW_X, OPTIONS_Y) + " " + ClickAt(SUBPALETTE_2_VALUE_1_X, BG_ENTRIES_Y) + " "
        + JumpAndPress(SCREEN_X + 20, SCREEN_Y + 20) + " key Tab sleep 0.5 " + Over(SCREEN_X + 200, SCREEN_Y + 100)
        + " " + ClickAt(SUBPALETTE_2_VALUE_1_X, BG_ENTRIES_Y) + " " + JumpAndPress(SCREEN_X + 13, SCREEN_Y + 20));

    Saved expected = AfterTheNametableAndSpritePresses(std::string(4096, '\0'));
    expected.page0[16 * 34 + 4] = '\x08';
    expected.page0[16 * 34 + 12] = '\x08';
    expected.page0[16 * 1 + 4] = '\x08';
    const Saved got = Parts(SaveAs(saved));
    ASSERT_EQ(got.oam.size(), 256U) << scenario.Output();
    ExpectParts(got, expected);
}

// A press on the blank strip just below the view (room row 284, the view's last row being 281), a
// rest there, and a move straight up onto screen pixel (x, 239), the view's bottom row.
std::string FromBelow(int x)
{
    return Over(SCREEN_X + x, SCREEN_Y + 242) + " mousedown 1 sleep 0.6 "
        + PlaybackScenario::MoveInside(SCREEN_X + x, SCREEN_Y + 239) + " sleep 0.6 mouseup 1 sleep 0.8";
}

// Blank pages and nametable imported. The CHR tab, B and Tab to the nametable module; Free Draw on,
// sub-palette 2's value 1, a press on pixel (200, 100): cell (25, 12) gets the lowest free tile, 1,
// with its pixel (0, 4) of value 1 (plane 0 byte 4: 0x80), and its attribute quadrant (the top-left
// of byte 990) sub-palette 2. The pointer rests there; then a stroke from the strip below the view
// up onto pixel (20, 239): cell (2, 29) alone gets the next free tile, 2, with its pixel (4, 7) of
// value 1 (plane 0 byte 7: 0x08), and its quadrant (the top-right of byte 1016) sub-palette 2. Tab
// to the sprite module, the same panel entry, the same press on screen pixel (200, 100): sprite 0
// becomes Y 96, tile 0 of page 1, attribute 2, X 200, with that tile's pixel (0, 3) of value 1; and
// the same stroke from below: sprite 1 becomes Y 232, tile 1, attribute 2, X 16, with its pixels
// (4, 6) and (4, 7) of value 1, the last one screen row 240, which the pointer crossed on the strip
// and the sprite's last row covers. A line from the resting place would have painted the cells and made the
// sprites along the way from (200, 100) to (20, 239).
TEST_F(PencilScenarios, AStrokeFromBelowTheViewPaintsOnlyWhereItCameIn)
{
    const std::filesystem::path saved = Beside("from_below.qor");
    ASSERT_TRUE(StartWithBlankImports({saved})) << scenario.Output() << scenario.LastPlace();
    Click(ClickAt(CHR_TAB, TAB_Y) + " key b sleep 0.5 key Tab sleep 0.5 " + ClickAt(FREE_DRAW_X, OPTIONS_Y) + " "
        + ClickAt(SUBPALETTE_2_VALUE_1_X, BG_ENTRIES_Y) + " " + PressOn(200, 100) + " " + FromBelow(20)
        + " key Tab sleep 0.5 " + ClickAt(SUBPALETTE_2_VALUE_1_X, BG_ENTRIES_Y) + " " + PressOn(200, 100) + " "
        + FromBelow(20));

    Saved expected{std::string(4096, '\0'), std::string(4096, '\0'), std::string(1024, '\0'), std::string(256, '\xF0')};
    expected.page0[16 * 1 + 4] = '\x80';
    expected.page0[16 * 2 + 7] = '\x08';
    expected.nametable[25 + 32 * 12] = '\x01';
    expected.nametable[2 + 32 * 29] = '\x02';
    expected.nametable[990] = '\x02';
    expected.nametable[1016] = '\x08';
    expected.page1[16 * 0 + 3] = '\x80';
    expected.page1[16 * 1 + 6] = '\x08';
    expected.page1[16 * 1 + 7] = '\x08';
    expected.oam.replace(0, 8, std::string{'\x60', '\0', '\x02', '\xC8', '\xE8', '\x01', '\x02', '\x10'});
    const Saved got = Parts(SaveAs(saved));
    ASSERT_EQ(got.oam.size(), 256U) << scenario.Output();
    ExpectParts(got, expected);
}

}  // namespace
