// The map module's layers: the nametable layer moved to its nametable, the sprite layers not.

#include "modules/kernels/MapView.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::modules;

struct MapCase {
    const char* name;
    NamView view;
    double activeNam;
    SurfacePart nametable;
    SurfacePart sprites;
};

TEST(MapLayers, TheNametableLayerAddsItsCornerAndTheSpritesFollowTheViewAlone)
{
    // In the second case a scroll of 64, 32 at zoom 2 gives 32, 16, and only the nametable layer
    // adds 256 to the left. In the last a 512 x 480 canvas at zoom 4 shows 128 x 120 pixels, and
    // the scroll of 40 gives 10 before 240 is added.
    const MapCase cases[] = {
        {"lower right at zoom 2, no scroll", {0, 0, 2, 256, 240}, 3, {256, 240, 128, 120, 10, 20, 2},
            {0, 0, 128, 120, 10, 20, 2}},
        {"upper right scrolled at zoom 2", {64, 32, 2, 256, 240}, 1, {288, 16, 128, 120, 10, 20, 2},
            {32, 16, 128, 120, 10, 20, 2}},
        {"first at zoom 1", {8, 16, 1, 256, 240}, 0, {8, 16, 256, 240, 10, 20, 1}, {8, 16, 256, 240, 10, 20, 1}},
        {"lower left at zoom 4 on a wider canvas", {0, 40, 4, 512, 480}, 2, {0, 250, 128, 120, 10, 20, 4},
            {0, 10, 128, 120, 10, 20, 4}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MapNametableLayer(c.view, c.activeNam, 10, 20), c.nametable);
        EXPECT_EQ(MapSpriteLayer(c.view, 10, 20), c.sprites);
    }
}

TEST(MapLayers, ANumberThatNamesNoNametableDrawsNoNametable)
{
    // One number below the range, one just above it and one between two tables.
    for (const double activeNam : {-1.0, 4.0, 1.5}) {
        EXPECT_FALSE(MapNametableLayer({}, activeNam, 0, 0)) << activeNam;
        EXPECT_FALSE(NametableCorner(activeNam)) << activeNam;
    }
}

}  // namespace
