// The sample option list in the running editor: its set-up, a press on its header opening it and the
// next closing it, and its drop arrow as GL draws it, closed and open, right-aligned to the box.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

class DropDownBox : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

constexpr int WIDTH = 160, HEIGHT = 120;

// The black pixels of the box drawn on a clear surface, as (x, y) pairs.
std::vector<std::array<int, 2>> ArrowPixels(const krl::Value& box)
{
    const std::vector<uint8_t> bytes
        = AppHarness::DrawnBytes(WIDTH, HEIGHT, [&box] { krl::With(box, [] { krl::event_perform(8, 0); }); });
    std::vector<std::array<int, 2>> found;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const size_t at = (size_t(y) * WIDTH + size_t(x)) * 4;
            if (bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 0 && bytes[at + 3] == 255)
                found.push_back({x, y});
        }
    return found;
}

TEST_F(DropDownBox, TheSampleOpensFromItsHeaderAndDrawsItsArrowInBothStates)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value box = krl::instance_create_depth(0, 0, 0, qor::object::obj_dropdown_box);
        EXPECT_EQ(box.Member("selection"), krl::Value(0));
        EXPECT_EQ(box.Member("dd"), krl::Value(true));
        EXPECT_EQ(box.Member("dropdownOptions")[2], krl::Value("option 3"));
        // The 7 x 4 arrow stands at the header's right end, its top at half the row.
        const std::vector<std::array<int, 2>> closed = ArrowPixels(box);
        ASSERT_EQ(closed.size(), 16u);
        EXPECT_EQ(closed.front(), (std::array<int, 2>{113, 30}));
        EXPECT_EQ(closed.back(), (std::array<int, 2>{116, 33}));
        box.SetMember("selected", true);
        EXPECT_EQ(ArrowPixels(box), closed);
        box.SetMember("selected", false);
        // A press with the mouse on the header's bottom edge opens the list; the next press closes it
        // and keeps the option.
        const double mx = krl::device_mouse_x(0).Real(), my = krl::device_mouse_y(0).Real();
        box.SetMember("left", mx - 50);
        box.SetMember("right", mx + 50);
        box.SetMember("top", my - 20);
        box.SetMember("selection", 2);
        krl::With(box, [] { krl::event_perform(6, 53); });
        EXPECT_EQ(box.Member("selected"), krl::Value(true));
        krl::With(box, [] { krl::event_perform(6, 53); });
        EXPECT_EQ(box.Member("selected"), krl::Value(false));
        EXPECT_EQ(box.Member("selection"), krl::Value(2));
    }));
}

}  // namespace
