// The preview's layer parts: the scroll is in zoomed pixels, so every layer starts at the scroll
// divided by the zoom, and the hidden left column moves the part and its place alike.

#include "palette/kernels/PreviewLayers.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace qor::palette;

TEST(PreviewLayerPart, StartsAtTheScrollInImagePixels)
{
    // viewx, viewy, zoom, left column shown → left, top, width, height, x.
    const std::tuple<PreviewView, bool, LayerPart> cases[] = {
        {{0, 0, 1, 256, 240}, true, {0, 0, 256, 240, 0}}, {{0, 0, 1, 256, 240}, false, {8, 0, 248, 240, 8}},
        {{64, 32, 2, 512, 480}, true, {32, 16, 256, 240, 0}}, {{65, 33, 2, 512, 480}, false, {40, 16, 248, 240, 8}},
        {{30, 0, 3, 768, 720}, true, {10, 0, 256, 240, 0}},
        {{10, 10, 0, 256, 240}, true, {10, 10, 256, 240, 0}},  // no zoom reads as zoom 1
    };
    for (const auto& [view, left, expected] : cases) {
        const LayerPart part = PreviewLayerPart(view, left);
        EXPECT_DOUBLE_EQ(part.left, expected.left) << view.viewx << " zoom " << view.viewz;
        EXPECT_DOUBLE_EQ(part.top, expected.top) << view.viewy << " zoom " << view.viewz;
        EXPECT_DOUBLE_EQ(part.width, expected.width);
        EXPECT_DOUBLE_EQ(part.height, expected.height);
        EXPECT_DOUBLE_EQ(part.x, expected.x);
    }
}

}  // namespace
