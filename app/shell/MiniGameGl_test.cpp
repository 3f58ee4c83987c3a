// The hidden game's two layers read back from the drawn room: the ground along the bottom and the
// stars high up show while the game is open and are gone once it closes.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "harness/AppHarness.h"
#include "shell/kernels/KeyCodes.h"

namespace {

class MiniGameGl : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

constexpr int ROOM_WIDTH = 640;
using namespace harness;

std::array<uint8_t, 3> Rgb(const std::vector<uint8_t>& screen, int x, int y)
{
    const size_t at = 4 * (size_t(y) * ROOM_WIDTH + size_t(x));
    return {screen[at], screen[at + 1], screen[at + 2]};
}

// The ground tile's body colour (assets/ts_easter.txt) in the bottom row of cells from y 344, and the
// middle of the star in the farther layer's first row, from y 48, at cell column 9.
constexpr std::array<uint8_t, 3> GROUND{0x8A, 0x5A, 0x2E}, STAR{0xFF, 0xFF, 0xFF};
constexpr int GROUND_X = 5, GROUND_Y = 344, STAR_X = 9 * 16 + 7, STAR_Y = 48 + 7;

TEST_F(MiniGameGl, ItsLayersShowWhileItIsOpen)
{
    ExpectCleanRun(RunSteps({
        Do([] {
            const std::vector<uint8_t> editor = ScreenBytes();
            EXPECT_NE(Rgb(editor, GROUND_X, GROUND_Y), GROUND);
            EXPECT_NE(Rgb(editor, STAR_X, STAR_Y), STAR);
            krl::CallScript(CreatePopup, qor::object::obj_easteregg);
            krl::instance_destroy(qor::object::obj_enemy);
        }),
        Wait(2),
        Do([] {
            const std::vector<uint8_t> open = ScreenBytes();
            EXPECT_EQ(Rgb(open, GROUND_X, GROUND_Y), GROUND);
            EXPECT_EQ(Rgb(open, STAR_X, STAR_Y), STAR);
        }),
        KeyDown(qor::key::ESCAPE),
        Wait(1),
        KeyUp(qor::key::ESCAPE),
        Wait(2),
        Do([] {
            const std::vector<uint8_t> closed = ScreenBytes();
            EXPECT_NE(Rgb(closed, GROUND_X, GROUND_Y), GROUND);
            EXPECT_NE(Rgb(closed, STAR_X, STAR_Y), STAR);
        }),
    }));
}

}  // namespace
