// The label sheet's layout and the copy of its boxes into a panel image: every label's box inside the
// cell of its own entry (so a copied box holds nothing of a neighbour), each box from its colour's
// place, clipped at the image's edges.

#include "palette/kernels/PanelLabels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace qor::palette;

TEST(PanelLabels, EveryLabelBoxLiesInsideTheFillOfItsEntry)
{
    for (int type : {0, 1, 2}) {
        const PanelImage image = PanelImageCells(type);
        for (const CellLabel& label : image.labels) {
            // Counting the fills that contain the box, instead of stopping at the first, fails
            // both a box that sticks out of its cell (0) and one lying in overlapping fills (2).
            int covering = 0;
            for (const CellFill& fill : image.fills) {
                // Right and bottom are exclusive on both sides of the comparison, so a box ending
                // exactly at its cell's edge still counts as inside.
                const bool inside = label.x >= fill.left && label.y >= fill.top
                    && label.x + LABEL_BOX_WIDTH <= fill.right && label.y + LABEL_BOX_HEIGHT <= fill.bottom;
                if (inside) {
                    EXPECT_EQ(fill.entry, label.entry) << type << ": " << label.x << "," << label.y;
                }
                covering += inside ? 1 : 0;
            }
            EXPECT_EQ(covering, 1) << type << ": " << label.x << "," << label.y;
        }
    }
}

TEST(PanelLabels, TheSheetHoldsOneBoxPerColourWithItsLabelAtTheCorner)
{
    const PanelImage sheet = LabelSheetCells();
    ASSERT_EQ(sheet.fills.size(), 64u);
    ASSERT_EQ(sheet.labels.size(), 64u);
    // Colour 9 is column 1, row 1 (9 % 8 and 9 / 8), the first diagonal step; colour 63 then has
    // to end at the sheet's far corner, which ties the layout to the declared sheet size.
    EXPECT_EQ(sheet.fills[9].left, LABEL_BOX_WIDTH);
    EXPECT_EQ(sheet.fills[9].top, LABEL_BOX_HEIGHT);
    EXPECT_EQ(sheet.fills[63].right, LABEL_SHEET_WIDTH);
    EXPECT_EQ(sheet.fills[63].bottom, LABEL_SHEET_HEIGHT);
    for (int colour = 0; colour < 64; ++colour) {
        const CellFill& fill = sheet.fills[static_cast<size_t>(colour)];
        const CellLabel& label = sheet.labels[static_cast<size_t>(colour)];
        EXPECT_EQ(fill.entry, colour);
        EXPECT_EQ(label.entry, colour);
        EXPECT_EQ(label.x, fill.left);
        EXPECT_EQ(label.y, fill.top);
    }
}

// A sheet whose every pixel names its colour and its place in the box: red the colour, green x, blue y.
std::vector<uint8_t> MarkedSheet()
{
    std::vector<uint8_t> sheet(static_cast<size_t>(LABEL_SHEET_WIDTH * LABEL_SHEET_HEIGHT * 4));
    for (int y = 0; y < LABEL_SHEET_HEIGHT; ++y) {
        for (int x = 0; x < LABEL_SHEET_WIDTH; ++x) {
            uint8_t* pixel = &sheet[static_cast<size_t>((y * LABEL_SHEET_WIDTH + x) * 4)];
            // Recovers the colour from the position: x = 60, y = 70 is column 5, row 5, so 5 * 8 +
            // 5 = 45, or $2D.
            pixel[0] = static_cast<uint8_t>(y / LABEL_BOX_HEIGHT * LABEL_SHEET_COLUMNS + x / LABEL_BOX_WIDTH);
            pixel[1] = static_cast<uint8_t>(x % LABEL_BOX_WIDTH);
            pixel[2] = static_cast<uint8_t>(y % LABEL_BOX_HEIGHT);
            pixel[3] = 255;
        }
    }
    return sheet;
}

TEST(PanelLabels, EachLabelTakesItsColoursBoxClippedAtTheImage)
{
    const std::vector<uint8_t> sheet = MarkedSheet();
    // The background value 7 also fills alpha, while sheet pixels have alpha 255, so a pixel that
    // was not stamped cannot be mistaken for a copied one.
    std::vector<uint8_t> image(static_cast<size_t>(PANEL_IMAGE_WIDTH * PANEL_IMAGE_HEIGHT * 4), 7);
    // The first box lies wholly inside the image, the second runs past the right and bottom edges,
    // and the third starts three pixels left of the image.
    const std::vector<CellLabel> labels{{0, 12, 12}, {5, 234, 25}, {6, -3, 0}};
    StampLabels(image, labels, {0x2D, 0x3F, 0x01}, sheet);
    const auto at = [&](int x, int y) {
        const auto start = image.begin() + 4 * (y * PANEL_IMAGE_WIDTH + x);
        return std::vector<int>(start, start + 4);
    };
    struct Case {
        int x, y;
        std::vector<int> rgba;
    };
    // Each expected green and blue is the image position less the label's corner: (239, 31) under
    // the label at (234, 25) gives 5 and 6, and (0, 0) under the label at (-3, 0) gives 3 and 0.
    const Case cases[] = {
        {12, 12, {0x2D, 0, 0, 255}},
        {22, 23, {0x2D, 10, 11, 255}},
        {23, 12, {7, 7, 7, 7}},  // right of the box
        {12, 24, {7, 7, 7, 7}},  // below it
        {239, 31, {0x3F, 5, 6, 255}},
        {0, 0, {0x01, 3, 0, 255}},
        {7, 11, {0x01, 10, 11, 255}},
        {8, 0, {7, 7, 7, 7}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(at(each.x, each.y), each.rgba) << each.x << "," << each.y;
}

TEST(PanelLabels, ColoursOutsideTheSystemPaletteAndShortImagesAreLeftAlone)
{
    const std::vector<uint8_t> sheet = MarkedSheet();
    std::vector<uint8_t> image(static_cast<size_t>(PANEL_IMAGE_WIDTH * PANEL_IMAGE_HEIGHT * 4), 7);
    const std::vector<uint8_t> untouched = image;
    // -1 and 64 sit just outside the two ends of the colour range; the label positions themselves
    // are valid, so only the colour check can keep the image unchanged.
    StampLabels(image, {{0, 12, 12}, {1, 40, 4}}, {-1, 64}, sheet);
    EXPECT_EQ(image, untouched);
    // Sixteen bytes are four pixels, so the label at the origin would run past the buffer if the
    // size were not checked first.
    std::vector<uint8_t> shortImage(16, 7);
    StampLabels(shortImage, {{0, 0, 0}}, {1}, sheet);
    EXPECT_EQ(shortImage, std::vector<uint8_t>(16, 7));
}

}  // namespace
