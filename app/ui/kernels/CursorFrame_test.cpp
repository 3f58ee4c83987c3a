// The software cursor's frame by the area under the pointer.

#include <gtest/gtest.h>

#include "ui/kernels/CursorFrame.h"

namespace {

// The tool passed is 9 in every case, so a 9 means the tool's frame came through and a 0 the
// arrow; contexts -1 and 3 lie just outside the accepted range.
TEST(CursorFrame, TheToolsFrameOnlyOverTheDrawingAreas)
{
    const struct {
        int context;
        bool popup;
        int frame;
    } cases[] = {
        {0, false, 9},
        {1, false, 9},
        {2, false, 9},
        {0, true, 0},
        {2, true, 0},
        {3, false, 0},
        {-1, false, 0},
        {8, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qor::ui::CursorFrame(c.context, c.popup, 9), c.frame) << c.context << " " << c.popup;
}

}  // namespace
