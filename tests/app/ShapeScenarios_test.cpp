// The shape tools through the real program on an X server of its own, xdotool dragging where a user
// drags, the scenario ending in the project file the program wrote.
//
// Places are room coordinates of the 640 x 360 surface; the window starts at (160, 90) at zoom 2 on a
// 1600 x 900 screen. The menu titles' centres on the top bar (y 19): File 16, Chrs 170; a drop-down's
// entry n (from 1) from y 26 + 13 (n - 1) (ui/kernels/MenuTable.h). The CHR tab at (200, 34); the
// page view's area from (292, 42) (middle_area_x, workspace_y, shell/kernels/Layout.h) at zoom 2, so
// page pixel p is under room 292 + 2p + 1 across and 42 + 2p + 1 down. Background entry 3 of the
// palette panel at (74, 320), sub-palette 1's second entry at (111, 320). The nametable view from
// (35, 42) at zoom 1. The tool-options row from y 286: Draw Pixels from x 35, Outline from x 120
// (workspace_x, tooloptions_y, tooloptions_btn_w and margin of shell/kernels/Layout.h).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlaybackScenario.h"

namespace {

constexpr int MENU_Y = 19, FILE_MENU = 16, CHRS_MENU = 170;
constexpr int TAB_Y = 34, CHR_TAB = 200;
constexpr int ENTRY_3_X = 74, BG_ENTRIES_Y = 320;
constexpr int VIEW_X = 292, VIEW_Y = 42, VIEW_ZOOM = 2;
constexpr int NAM_X = 35, NAM_Y = 42;
constexpr int NAMS_MENU = 110, SUBPALETTE_1_ENTRY_1_X = 111;
constexpr int OPTIONS_Y = 292, DRAW_PIXELS_X = 75, OUTLINE_X = 160;
constexpr size_t PROJECT_BYTES = 21148;

const auto ClickAt = PlaybackScenario::ClickAt;

std::string MenuEntry(int title, int entry)
{
    return ClickAt(title, MENU_Y) + " " + ClickAt(title + 40, 32 + 13 * (entry - 1));
}

// The desktop pointer onto page pixel (x, y).
std::string OverPixel(int x, int y)
{
    const int roomX = VIEW_X + VIEW_ZOOM * x + 1, roomY = VIEW_Y + VIEW_ZOOM * y + 1;
    return "mousemove " + std::to_string(PlaybackScenario::START_X + PlaybackScenario::START_ZOOM * roomX) + " "
        + std::to_string(PlaybackScenario::START_Y + PlaybackScenario::START_ZOOM * roomY) + " sleep 0.4";
}

// The desktop pointer onto nametable pixel (x, y).
std::string OverNamPixel(int x, int y)
{
    return "mousemove " + std::to_string(PlaybackScenario::START_X + PlaybackScenario::START_ZOOM * (NAM_X + x) + 1)
        + " " + std::to_string(PlaybackScenario::START_Y + PlaybackScenario::START_ZOOM * (NAM_Y + y) + 1)
        + " sleep 0.4";
}

// A drag with the left button from one pointer place to another, each step some frames apart.
std::string DragBetween(const std::string& from, const std::string& to)
{
    return from + " mousedown 1 sleep 0.6 " + to + " sleep 0.6 mouseup 1 sleep 0.8";
}

std::string Drag(int x0, int y0, int x1, int y1) { return DragBetween(OverPixel(x0, y0), OverPixel(x1, y1)); }

std::string WriteZeros(const std::filesystem::path& path, size_t size)
{
    std::ofstream(path, std::ios::binary).write(std::string(size, '\0').data(), static_cast<std::streamsize>(size));
    return path.string();
}

class ShapeScenarios : public ::testing::Test {
protected:
    bool StartWith(const std::vector<std::filesystem::path>& answers)
    {
        if (!scenario.StartXServer(1600, 900))
            return false;
        scenario.AnswerFileDialogsInTurn(answers);
        scenario.StartLive();
        if (scenario.WaitForFile("preferences.dat", [](const std::string& bytes) { return !bytes.empty(); }).empty())
            return false;
        return scenario.WaitForWindowAtItsStart();
    }
    std::filesystem::path Beside(const std::string& name) const { return scenario.SaveArea().parent_path() / name; }
    void Act(const std::string& words) { scenario.OnDisplay("xdotool " + words); }

    PlaybackScenario scenario{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// A blank page imported, colour 3 picked and the line tool chosen by L; a drag from page pixel
// (8, 8) to (15, 9) with Shift held snaps onto row 8 (the slope is under 11.25 degrees), so tile 17's
// first row alone is colour 3 in the saved project: both planes' first bytes set.
TEST_F(ShapeScenarios, AShiftDragWithTheLineToolLandsOnTheSnappedRow)
{
    const std::filesystem::path chr = Beside("blank.chr"), project = Beside("line.qor");
    WriteZeros(chr, 4096);
    ASSERT_TRUE(StartWith({chr, project})) << scenario.Output() << scenario.LastPlace();
    Act(MenuEntry(CHRS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Act(ClickAt(CHR_TAB, TAB_Y) + " " + ClickAt(ENTRY_3_X, BG_ENTRIES_Y) + " " + OverPixel(40, 40)
        + " key l sleep 0.5 keydown shift sleep 0.4 " + Drag(8, 8, 15, 9) + " keyup shift sleep 0.4 "
        + MenuEntry(FILE_MENU, 4));
    std::string page(4096, '\0');
    page[17 * 16] = '\xFF';
    page[17 * 16 + 8] = '\xFF';
    const std::string saved = scenario.WaitForFile(
        project,
        [&](const std::string& bytes) {
            return bytes.size() == PROJECT_BYTES && bytes.find(page) != std::string::npos;
        },
        std::chrono::seconds(30));
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_NE(saved.find(page), std::string::npos);
}

// Three shapes, each its own undo level, then the save. Colour 1 of sub-palette 1 picked. On the
// nametable view R with Draw Pixels switched off: a rectangle over cells 0 to 2 of row 0 sets their
// attribute quadrants to sub-palette 1 (attribute byte 0 = 0x05) and no pixel. On the CHR view L
// with Shift: tile 17's first row in colour 1 (plane 0 only). E with Outline switched on: the 3 x 3
// outline from page pixel (0, 0) to (2, 2) in tile 0: rows 0x40, 0xA0, 0x40.
TEST_F(ShapeScenarios, ARectangleSetsAttributesAndALineAndAnOutlinedEllipseLandOnThePage)
{
    const std::filesystem::path chr = Beside("blank.chr"), nam = Beside("blank.nam"), project = Beside("shapes.qor");
    WriteZeros(chr, 4096);
    WriteZeros(nam, 1024);
    ASSERT_TRUE(StartWith({chr, nam, project})) << scenario.Output() << scenario.LastPlace();
    Act(MenuEntry(CHRS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Act(MenuEntry(NAMS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(2));
    Act(ClickAt(SUBPALETTE_1_ENTRY_1_X, BG_ENTRIES_Y) + " " + OverNamPixel(100, 100) + " key r sleep 0.5 "
        + ClickAt(DRAW_PIXELS_X, OPTIONS_Y) + " " + DragBetween(OverNamPixel(2, 2), OverNamPixel(20, 5)) + " "
        + ClickAt(CHR_TAB, TAB_Y) + " " + OverPixel(40, 40) + " key l sleep 0.5 keydown shift sleep 0.4 "
        + Drag(8, 8, 15, 9) + " keyup shift sleep 0.4 key e sleep 0.5 " + ClickAt(OUTLINE_X, OPTIONS_Y) + " "
        + Drag(0, 0, 2, 2) + " " + MenuEntry(FILE_MENU, 4));
    std::string page(4096, '\0');
    page[0] = '\x40';
    page[1] = '\xA0';
    page[2] = '\x40';
    page[17 * 16] = '\xFF';
    std::string nametable(1024, '\0');
    nametable[960] = '\x05';
    const std::string saved = scenario.WaitForFile(
        project,
        [&](const std::string& bytes) {
            return bytes.size() == PROJECT_BYTES && bytes.find(page) != std::string::npos
                && bytes.find(nametable) != std::string::npos;
        },
        std::chrono::seconds(30));
    EXPECT_EQ(saved.size(), PROJECT_BYTES) << scenario.Output();
    EXPECT_NE(saved.find(page), std::string::npos);
    EXPECT_NE(saved.find(nametable), std::string::npos);
}

}  // namespace
