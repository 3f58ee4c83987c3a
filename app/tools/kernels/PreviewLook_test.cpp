// When the brush preview is drawn into the stamp surface again.

#include "tools/kernels/PreviewLook.h"

#include <gtest/gtest.h>

namespace {

using qor::tools::DrawnPreview;
using qor::tools::PreviewLook;

const PreviewLook RESTING{7, 17, 17, 3, 0xFF00FF, 8, 8, 1, 64};

TEST(DrawnPreview, TheFirstLookIsDrawn)
{
    EXPECT_TRUE(DrawnPreview().Stale(RESTING, true));
}

TEST(DrawnPreview, TheSameLookOverTheSameSurfaceIsNotDrawnAgain)
{
    DrawnPreview drawn;
    drawn.Drawn(RESTING);
    EXPECT_FALSE(drawn.Stale(RESTING, true));
    EXPECT_TRUE(drawn.Stale(RESTING, false)) << "another writer drew into the surface";
}

TEST(DrawnPreview, AnyChangeOfWhatTheDrawingReadsDrawsAgain)
{
    const struct {
        const char* change;
        void (*apply)(PreviewLook&);
    } changes[] = {
        {"the surface lost", [](PreviewLook& l) { l.surface = -1; }},
        {"the surface made again", [](PreviewLook& l) { l.surface = 8; }},
        {"wider", [](PreviewLook& l) { l.width = 25; }},
        {"taller", [](PreviewLook& l) { l.height = 9; }},
        {"pen size", [](PreviewLook& l) { l.size = 4; }},
        {"colour", [](PreviewLook& l) { l.colour = 0x00FF00; }},
        {"moved right", [](PreviewLook& l) { l.x = 9; }},
        {"moved down", [](PreviewLook& l) { l.y = 1; }},
        {"alpha", [](PreviewLook& l) { l.alpha = 0.5; }},
        {"circle precision", [](PreviewLook& l) { l.circlePrecision = 60; }},
    };
    for (const auto& change : changes) {
        DrawnPreview drawn;
        drawn.Drawn(RESTING);
        PreviewLook changed = RESTING;
        change.apply(changed);
        EXPECT_TRUE(drawn.Stale(changed, true)) << change.change;
        drawn.Drawn(changed);
        EXPECT_TRUE(drawn.Stale(RESTING, true)) << change.change << ", and back";
    }
}

}  // namespace
