// Which overlay files are exported, copied or loaded, and the image kept when a load fails.

#include "modules/kernels/OverscanPlan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qor::modules;

TEST(OverlayPlan, TheCustomFileWinsADefaultAloneIsCopiedNeitherIsExported)
{
    struct Case {
        bool defaultExists, customExists;
        OverlayStep step;
    };
    // All four combinations of the two files. With a custom file present the default makes no
    // difference.
    const Case cases[] = {
        {false, false, OverlayStep::Export},
        {true, false, OverlayStep::CopyThenLoad},
        {true, true, OverlayStep::LoadCustom},
        {false, true, OverlayStep::LoadCustom},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanOverlay(c.defaultExists, c.customExists), c.step) << c.defaultExists << c.customExists;
}

TEST(OverlayPlan, AFailedLoadKeepsTheBuiltInImage)
{
    EXPECT_EQ(KeptOverlay(12, 3), 12);
    // Image 0 is a valid result of a load. Only a negative number stands for failure.
    EXPECT_EQ(KeptOverlay(0, 3), 0);
    EXPECT_EQ(KeptOverlay(-1, 3), 3);
}

TEST(OverlayPlan, ABuiltInImageIsEnlargedByTheWholeFactorThatFits)
{
    struct Case {
        double width, height;
        int scale;
    };
    // The tighter side decides and the factor is rounded down: 100 x 1000 fits 15.36 times across
    // but 1.44 times down, so 1. At 2000 x 2000 the fit is 0.768, raised to 1. Sizes of zero or
    // less give 1 without a division.
    const Case cases[]
        = {{768, 720, 2}, {1536, 1440, 1}, {256, 240, 6}, {100, 1000, 1}, {2000, 2000, 1}, {0, 720, 1}, {-5, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(OverlayExportScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

TEST(OverlayPlan, EachCustomNameIsItsDefaultNameWithASuffix)
{
    for (size_t n = 0; n < OVERLAY_FILES.size(); ++n) {
        const std::string name = OVERLAY_FILES[n].defaultName;
        // The enum value doubles as the index into the table, so both must keep the same order.
        EXPECT_EQ(static_cast<size_t>(OVERLAY_FILES[n].image), n);
        // Dropping four characters removes ".png" before the suffix is added.
        EXPECT_EQ(OVERLAY_FILES[n].customName, name.substr(0, name.size() - 4) + "_custom.png");
    }
}

}  // namespace
