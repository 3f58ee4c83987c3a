// The shape tools through the real program: shapes dragged with the mouse on the nametable and CHR
// views, the project saved, and the saved page and attributes as the drags make them.
//
// The CHR tab's page view: page 0 from (middle_area_x 292, workspace_y 42) at zoom 2, so page pixel p
// spans room 292 + 2p to 293 + 2p across (42 + 2p down). The nametable view from (workspace_x 35, 42)
// at zoom 1. The tool-options row from y 286 (tooloptions_y): Draw Pixels from x 35, Outline from x
// 120 (workspace_x + tooloptions_btn_w + margin); all of shell/kernels/Layout.h. Sub-palette 1's second
// entry of the palette panel at x 111 (palsL 104).

#include <filesystem>
#include <fstream>
#include <string>

#include "MenuClickScenario.h"

namespace {

using ShapeScenarios = MenuClickScenario;
const auto ClickAt = PlaybackScenario::ClickAt;

constexpr int VIEW_X = 292, VIEW_Y = 42, VIEW_ZOOM = 2, NAM_X = 35, NAM_Y = 42;
constexpr int OPTIONS_Y = 292, DRAW_PIXELS_X = 75, OUTLINE_X = 160, SUBPALETTE_1_ENTRY_1_X = 111;

// The desktop pointer onto a room place, given as half-room steps so that it lands inside a pixel.
std::string Over(int roomX, int roomY) { return PlaybackScenario::MoveInside(roomX, roomY) + " sleep 0.4"; }
std::string OverPixel(int x, int y) { return Over(VIEW_X + VIEW_ZOOM * x, VIEW_Y + VIEW_ZOOM * y); }
std::string OverNamPixel(int x, int y) { return Over(NAM_X + x, NAM_Y + y); }

// A drag with the left button from one pointer place to another, each step some frames apart.
std::string DragBetween(const std::string& from, const std::string& to)
{
    return from + " mousedown 1 sleep 0.6 " + to + " sleep 0.6 mouseup 1 sleep 0.8";
}
std::string Drag(int x0, int y0, int x1, int y1) { return DragBetween(OverPixel(x0, y0), OverPixel(x1, y1)); }

std::filesystem::path WriteZeros(const std::filesystem::path& path, size_t size)
{
    std::ofstream(path, std::ios::binary).write(std::string(size, '\0').data(), static_cast<std::streamsize>(size));
    return path;
}

// A blank page imported, colour 3 picked and the line tool chosen by L; a drag from page pixel
// (8, 8) to (15, 9) with Shift held snaps onto row 8 (the slope is under 11.25 degrees), so tile 17's
// first row alone is colour 3 in the saved project: both planes' first bytes set.
TEST_F(ShapeScenarios, AShiftDragWithTheLineToolLandsOnTheSnappedRow)
{
    const std::filesystem::path chr = WriteZeros(Beside("blank.chr"), 4096), project = Beside("line.qor");
    ASSERT_TRUE(StartWith({chr, project})) << scenario.Output() << scenario.LastPlace();
    Click(MenuEntry(CHRS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Click(ClickAt(CHR_TAB, TAB_Y) + " " + ClickAt(ENTRY_3_X, BG_ENTRIES_Y) + " " + OverPixel(40, 40)
        + " key l sleep 0.5 keydown shift sleep 0.4 " + Drag(8, 8, 15, 9) + " keyup shift sleep 0.4");
    std::string page(4096, '\0');
    page[17 * 16] = '\xFF';
    page[17 * 16 + 8] = '\xFF';
    EXPECT_EQ(ProjectAsset(SaveAs(project), PPU_IMAGE).substr(0, 4096), page) << scenario.Output();
}

// A line drawn, then another dragged and Ctrl+Z pressed while its button is held: the undo takes the
// first line off and ends the drag as Escape does, so the release commits nothing and the saved page is
// blank.
TEST_F(ShapeScenarios, AnUndoWhileALineIsHeldEndsTheDragAndTheReleaseCommitsNothing)
{
    const std::filesystem::path chr = WriteZeros(Beside("blank.chr"), 4096), project = Beside("undone.qor");
    ASSERT_TRUE(StartWith({chr, project})) << scenario.Output() << scenario.LastPlace();
    Click(MenuEntry(CHRS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Click(ClickAt(CHR_TAB, TAB_Y) + " " + ClickAt(ENTRY_3_X, BG_ENTRIES_Y) + " " + OverPixel(40, 40)
        + " key l sleep 0.5 " + Drag(8, 8, 15, 8) + " " + OverPixel(0, 0) + " mousedown 1 sleep 0.6 "
        + OverPixel(5, 5) + " sleep 0.4 key ctrl+z sleep 0.6 mouseup 1 sleep 0.8");
    EXPECT_EQ(ProjectAsset(SaveAs(project), PPU_IMAGE).substr(0, 4096), std::string(4096, '\0')) << scenario.Output();
}

// Three shapes, each its own undo level, then the save; then Edit's Undo and a save, three times:
// the shapes come off the saved project one at a time, the last drawn first. Colour 2 of sub-palette 1 picked (the entry
// after the shared background's). On the
// nametable view R with Draw Pixels switched off: a rectangle over cells 0 to 2 of row 0 sets their
// attribute quadrants to sub-palette 1 (attribute byte 0 = 0x05) and no pixel. On the CHR view L
// with Shift: tile 17's first row in colour 2 (plane 1 only). E with Outline switched on: the 3 x 3
// outline from page pixel (0, 0) to (2, 2) in tile 0: plane 1's rows 0x40, 0xA0, 0x40. Nametable 0
// is at 0x2000 of the PPU image.
TEST_F(ShapeScenarios, ARectangleSetsAttributesAndALineAndAnOutlinedEllipseLandOnThePage)
{
    const std::filesystem::path chr = WriteZeros(Beside("blank.chr"), 4096);
    const std::filesystem::path nam = WriteZeros(Beside("blank.nam"), 1024), project = Beside("shapes.qor");
    const std::filesystem::path undone[] = {Beside("undo1.qor"), Beside("undo2.qor"), Beside("undo3.qor")};
    ASSERT_TRUE(StartWith({chr, nam, project, undone[0], undone[1], undone[2]}))
        << scenario.Output() << scenario.LastPlace();
    Click(MenuEntry(CHRS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Click(MenuEntry(NAMS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(2));
    Click(ClickAt(SUBPALETTE_1_ENTRY_1_X, BG_ENTRIES_Y) + " " + OverNamPixel(100, 100) + " key r sleep 0.5 "
        + ClickAt(DRAW_PIXELS_X, OPTIONS_Y) + " " + DragBetween(OverNamPixel(2, 2), OverNamPixel(20, 5)) + " "
        + ClickAt(CHR_TAB, TAB_Y) + " " + OverPixel(40, 40) + " key l sleep 0.5 keydown shift sleep 0.4 "
        + Drag(8, 8, 15, 9) + " keyup shift sleep 0.4 key e sleep 0.5 " + ClickAt(OUTLINE_X, OPTIONS_Y) + " "
        + Drag(0, 0, 2, 2));
    std::string page(4096, '\0');
    page[8] = '\x40';
    page[9] = '\xA0';
    page[10] = '\x40';
    page[17 * 16 + 8] = '\xFF';
    std::string nametable(1024, '\0');
    nametable[960] = '\x05';
    const std::string image = ProjectAsset(SaveAs(project), PPU_IMAGE);
    ASSERT_GE(image.size(), 0x2400U) << scenario.Output();
    EXPECT_EQ(image.substr(0, 4096), page);
    EXPECT_EQ(image.substr(0x2000, 1024), nametable);

    std::string lineOnly(4096, '\0');
    lineOnly[17 * 16 + 8] = '\xFF';
    const std::string blankPage(4096, '\0'), blankNametable(1024, '\0');
    const struct {
        std::string page, nametable;
    } held[] = {{lineOnly, nametable}, {blankPage, nametable}, {blankPage, blankNametable}};
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(undone[n].filename().string());
        ASSERT_TRUE(scenario.WaitForDialogs(static_cast<int>(3 + n)));
        Click(MenuEntry(EDIT_MENU, UNDO));
        const std::string undoneImage = ProjectAsset(SaveAs(undone[n]), PPU_IMAGE);
        ASSERT_GE(undoneImage.size(), 0x2400U) << scenario.Output();
        EXPECT_EQ(undoneImage.substr(0, 4096), held[n].page);
        EXPECT_EQ(undoneImage.substr(0x2000, 1024), held[n].nametable);
    }
}

}  // namespace
