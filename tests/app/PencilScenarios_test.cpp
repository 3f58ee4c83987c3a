// The pencil on the CHR page of the real program: a stroke dragged with the mouse, the project
// saved before and after it, and the saved page changed in exactly the stroke's pixel rows.

#include <string>

#include "MenuClickScenario.h"

namespace {

using PencilScenarios = MenuClickScenario;
const auto ClickAt = PlaybackScenario::ClickAt;

// The CHR tab's page view: page 0 from (middle_area_x 292, workspace_y 42) at zoom 2. Page pixel p
// spans room 292 + 2p to 293 + 2p.
constexpr int VIEW_X = 292, VIEW_Y = 42, VIEW_ZOOM = 2;
int RoomX(int pixel) { return VIEW_X + VIEW_ZOOM * pixel + 1; }
int RoomY(int pixel) { return VIEW_Y + VIEW_ZOOM * pixel + 1; }

// A press, a move and a release, some frames apart, in xdotool's words.
std::string Drag(int fromX, int fromY, int toX, int toY)
{
    const auto screen = [](int room, int start) { return std::to_string(start + PlaybackScenario::START_ZOOM * room); };
    const std::string from = screen(fromX, PlaybackScenario::START_X) + " " + screen(fromY, PlaybackScenario::START_Y);
    const std::string to = screen(toX, PlaybackScenario::START_X) + " " + screen(toY, PlaybackScenario::START_Y);
    return "mousemove " + from + " sleep 0.4 mousedown 1 sleep 0.6 mousemove " + to + " sleep 0.6 mouseup 1 sleep 0.8";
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

}  // namespace
