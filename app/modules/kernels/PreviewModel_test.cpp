// The preview's scroll limits, its switch column and the layers of its picture.

#include "modules/kernels/PreviewModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qor::modules;

TEST(PreviewLimits, OnlyTheZoomLevelsHaveLimits)
{
    const int levels[] = {1, 2, 4, 8, 16};
    const int xs[] = {256, 384, 448, 480, 900};
    const int ys[] = {240, 360, 420, 448, 900};
    for (size_t n = 0; n < 5; ++n) {
        EXPECT_EQ(PREVIEW_VIEW_X_MAX[static_cast<size_t>(levels[n])], xs[n]);
        EXPECT_EQ(PREVIEW_VIEW_Y_MAX[static_cast<size_t>(levels[n])], ys[n]);
    }
    // These levels hold 0, which pins the scroll to the top-left corner. The tables are indexed by
    // the zoom itself, so the gaps need entries too.
    for (const int other : {0, 3, 5, 6, 7, 9, 15}) {
        EXPECT_EQ(PREVIEW_VIEW_X_MAX[static_cast<size_t>(other)], 0) << other;
        EXPECT_EQ(PREVIEW_VIEW_Y_MAX[static_cast<size_t>(other)], 0) << other;
    }
}

TEST(PreviewColumn, TheSwitchesStepDownWithAHalfStepAtTheSeparator)
{
    // The step is 15 - 1 = 14 and its half 7. The fifth switch is at 56, so the separator lies at
    // 56 + 14 - 1 = 69, and the sixth switch at 70 + 7 - 1 = 76.
    const PreviewColumn column = LayOutPreviewColumn(15, 1);
    // The expected tops include a workspace top of 42, while the column counts from 0: the sixth
    // is 42 + 76 = 118.
    const int absolute[] = {42, 56, 70, 84, 98, 118, 132};
    for (size_t n = 0; n < column.y.size(); ++n)
        EXPECT_EQ(42 + column.y[n], absolute[n]) << n;
    EXPECT_EQ(column.separatorY, 69);
    EXPECT_EQ(column.separatorSpace, 7);
    EXPECT_EQ(column.step, 14);
}

TEST(PreviewColumn, TheTooltipsNameTheirSwitchesInOrder)
{
    const char* titles[] = {"Draw Sprites#", "Sprite Limit#", "Flicker Simulation#", "Safe Area preview\n",
        "Draw Background#", "Draw Background on the left column#", "Draw Sprites on the left column#"};
    for (size_t n = 0; n < PREVIEW_SWITCH_ROWS.size(); ++n) {
        // Each row's position must equal its enum value, because the two are matched by index.
        EXPECT_EQ(static_cast<size_t>(PREVIEW_SWITCH_ROWS[n].which), n);
        // A reverse search from position 0 can only match at the very start, so this tests for a
        // prefix.
        EXPECT_EQ(std::string(PREVIEW_SWITCH_ROWS[n].tooltip).rfind(titles[n], 0), 0u) << n;
    }
    const std::string overscan = PREVIEW_SWITCH_ROWS[3].tooltip;
    EXPECT_NE(overscan.find("folder.#\n\n\n\n\n\n\nToggles"), std::string::npos);
    // The expected ending is 26 characters long.
    EXPECT_EQ(overscan.substr(overscan.size() - 26), "merely as visual reminder.");
}

TEST(PreviewSwitchStates, TheStatesComeFromTheNumbers)
{
    struct Case {
        double value;
        int limit, flicker, overscan;
    };
    // The limit and the flicker are on for anything but 0, so -1 and 1.5 count as on. Overscan
    // needs exactly 1 or 2, and the same two values show none.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 1, 1, 2}, {8, 1, 1, 0}, {-1, 1, 1, 0}, {1.5, 1, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteLimitState(c.value), c.limit) << c.value;
        EXPECT_EQ(FlickerState(c.value), c.flicker) << c.value;
        EXPECT_EQ(OverscanState(c.value), c.overscan) << c.value;
    }
}

// An empty optional means that the layer must not be drawn at all, which differs from a part of
// zero size.
struct LayerCase {
    const char* name;
    NamView view;
    PreviewFlags flags;
    std::optional<SurfacePart> sprites;
    std::optional<SurfacePart> background;
};

TEST(PreviewLayers, TheLayersFollowTheMaskAndOnlyTheBackgroundScrolls)
{
    const PreviewFlags all;
    // Views list scroll x, scroll y, zoom, canvas width and canvas height; flags list sprites,
    // background, left sprites, left background. At zoom 4 a 256 x 240 canvas shows 64 x 60
    // pixels. Masking the left background cuts 8 of them, leaving 56, and moves the target by 8 *
    // 4, from 10 to 42.
    const LayerCase cases[] = {
        {"everything at zoom 1", {0, 0, 1, 256, 240}, all, SurfacePart{0, 0, 256, 240, 10, 20, 1},
            SurfacePart{0, 0, 256, 240, 10, 20, 1}},
        {"lower right nametable", {256, 240, 1, 256, 240}, all, SurfacePart{0, 0, 256, 240, 10, 20, 1},
            SurfacePart{256, 240, 256, 240, 10, 20, 1}},
        {"beyond the limits is clamped", {300, 999, 1, 256, 240}, all, SurfacePart{0, 0, 256, 240, 10, 20, 1},
            SurfacePart{256, 240, 256, 240, 10, 20, 1}},
        {"zoom 2 shows a 128 x 120 window", {100, 60, 2, 256, 240}, all, SurfacePart{0, 0, 128, 120, 10, 20, 2},
            SurfacePart{100, 60, 128, 120, 10, 20, 2}},
        {"a view from a zoomed module stays in range", {700, 600, 2, 256, 240}, all,
            SurfacePart{0, 0, 128, 120, 10, 20, 2}, SurfacePart{384, 360, 128, 120, 10, 20, 2}},
        {"no sprites", {0, 0, 1, 256, 240}, {false, true, true, true}, std::nullopt,
            SurfacePart{0, 0, 256, 240, 10, 20, 1}},
        {"no background", {0, 0, 1, 256, 240}, {true, false, true, true}, SurfacePart{0, 0, 256, 240, 10, 20, 1},
            std::nullopt},
        {"left columns masked at zoom 1", {16, 0, 1, 256, 240}, {true, true, false, false},
            SurfacePart{8, 0, 248, 240, 18, 20, 1}, SurfacePart{24, 0, 248, 240, 18, 20, 1}},
        // The cut layer lands 8 zoomed pixels in, where its pixels lie in the uncut layer.
        {"left columns masked at zoom 2", {16, 0, 2, 256, 240}, {true, true, false, true},
            SurfacePart{8, 0, 120, 120, 26, 20, 2}, SurfacePart{16, 0, 128, 120, 10, 20, 2}},
        {"left background masked at zoom 4", {0, 0, 4, 256, 240}, {true, true, true, false},
            SurfacePart{0, 0, 64, 60, 10, 20, 4}, SurfacePart{8, 0, 56, 60, 42, 20, 4}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture's corner is away from the origin and differs in x and y, so a lost or
        // swapped offset would show.
        const PreviewLayers layers = PlanPreview(c.view, c.flags, 10, 20);
        EXPECT_EQ(layers.sprites, c.sprites);
        EXPECT_EQ(layers.background, c.background);
        EXPECT_EQ(layers.backdropWidth, 256);
        EXPECT_EQ(layers.backdropHeight, 240);
    }
}

// Cutting the left column must shorten the layer by as much as it moves it. At zoom 8 the canvas
// shows 32 columns and 24 remain: they start at 10 + 64 = 74 and end at 74 + 24 * 8 = 266.
TEST(PreviewLayers, ACutLayerEndsAtTheCanvasRightEdge)
{
    for (const double zoom : {1.0, 2.0, 4.0, 8.0}) {
        const PreviewLayers layers = PlanPreview({0, 0, zoom, 256, 240}, {true, true, false, false}, 10, 20);
        // Both layers are switched on above, so both optionals hold a value. The zooms are powers
        // of two, which keeps these sums exact.
        for (const SurfacePart& part : {*layers.sprites, *layers.background})
            EXPECT_EQ(part.x + part.width * part.scale, 10 + 256) << zoom;
    }
}

}  // namespace
