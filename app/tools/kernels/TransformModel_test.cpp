/*
 * Runs the selection commands end to end and compares the pictures they give with Transformed,
 * which works out the same results one pixel at a time without any pastes. Most cases start from a
 * Numbered view in which each pixel has its own colour, so one misplaced pixel shows up as a
 * difference. OnView chains CommandLayers and ApplyToImage for the CHR path, while the nametable
 * case goes through NametablePicture and ApplyToShownTiles. The remaining cases pin the selection
 * rectangle and the numbers in the paste parts.
 */
#include "tools/kernels/TransformModel.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tools/kernels/TransformReference_test.h"

namespace qor::tools {
namespace {

// The list is written by hand: a command added to the enum but not here would be left out of the
// sweep over rectangles.
constexpr std::array ALL_COMMANDS{Transform::ShiftLeft, Transform::ShiftRight, Transform::ShiftDown, Transform::ShiftUp,
    Transform::FlipH, Transform::FlipV, Transform::RotateR, Transform::RotateL};

// Every pixel its own colour, opaque.
Image Numbered(int width, int height)
{
    // Red takes the low byte of the pixel's index and green the high byte, so colours stay
    // distinct up to 65536 pixels; a 128 x 128 view has 16384. Pixel 300 gets red 44 and green 1.
    // Alpha must be 255, because a pixel with alpha 0 counts as not drawn.
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4))};
    for (int at = 0; at < width * height; ++at) {
        image.rgba[static_cast<size_t>(at * 4)] = static_cast<uint8_t>(at);
        image.rgba[static_cast<size_t>(at * 4 + 1)] = static_cast<uint8_t>(at >> 8);
        image.rgba[static_cast<size_t>(at * 4 + 3)] = 255;
    }
    return image;
}

// The layers are all cut from the untouched view before the first one is applied to the copy, so
// the second paste of a shift cannot pick up pixels the first one moved. Pixels no layer draws
// keep the view's colours.
Image OnView(const Image& view, const SelectionRectangle& rect, Transform command)
{
    Image out = view;
    for (const PasteLayer& layer : CommandLayers(command, view, rect))
        ApplyToImage(layer, out);
    return out;
}

// Rotations get the top-left square of the shorter side, as SelectionRect gives with its square
// flag: 3 x 5 at (13, 2) becomes 3 x 3 at (13, 2). The other commands keep the full rectangle.
SelectionRectangle Rect(int x, int y, int w, int h, Transform command)
{
    const int side = std::min(w, h);
    return IsRotation(command) ? SelectionRectangle{SelectionKind::Pixel, x, y, side, side}
                               : SelectionRectangle{SelectionKind::Pixel, x, y, w, h};
}

TEST(TransformModel, EveryCommandGivesItsResultColumnOnTheWholeView)
{
    const Image view = Numbered(128, 128);
    // The rectangles cover a single aligned tile, ones that start off the tile grid, ones a single
    // pixel wide or high, the whole view, and one that ends exactly in the view's bottom-right
    // corner.
    const std::array<std::array<int, 4>, 7> rects{
        {{0, 0, 8, 8}, {3, 5, 16, 8}, {13, 2, 3, 5}, {7, 7, 1, 9}, {9, 4, 10, 1}, {0, 0, 128, 128}, {120, 117, 8, 11}}};
    for (const Transform command : ALL_COMMANDS)
        for (const auto& r : rects) {
            const SelectionRectangle rect = Rect(r[0], r[1], r[2], r[3], command);
            // The whole view is compared, not just the rectangle, so a paste that spills over its
            // edge fails too.
            EXPECT_EQ(OnView(view, rect, command).rgba, Transformed(view, rect, command).rgba)
                << int(command) << " at " << r[0] << "," << r[1] << " " << r[2] << "x" << r[3];
        }
}

TEST(TransformModel, CommandsComposeBackToTheOriginal)
{
    const Image view = Numbered(128, 128);
    // Each command works on the result of the one before, so the stamp is cut anew at every step.
    auto repeat = [&](std::vector<Transform> commands, const SelectionRectangle& rect) {
        Image image = view;
        for (const Transform command : commands)
            image = OnView(image, rect, command);
        return image.rgba;
    };
    const SelectionRectangle wide{SelectionKind::Pixel, 5, 9, 11, 6};
    // A row of 11 pixels is back in place after 11 single shifts, and a column of 6 after 6. This
    // holds only if the wrapped row or column is never lost.
    EXPECT_EQ(repeat(std::vector(11, Transform::ShiftLeft), wide), view.rgba);
    EXPECT_EQ(repeat(std::vector(11, Transform::ShiftRight), wide), view.rgba);
    EXPECT_EQ(repeat(std::vector(6, Transform::ShiftUp), wide), view.rgba);
    EXPECT_EQ(repeat(std::vector(6, Transform::ShiftDown), wide), view.rgba);
    EXPECT_EQ(repeat({Transform::FlipH, Transform::FlipH}, wide), view.rgba);
    EXPECT_EQ(repeat({Transform::FlipV, Transform::FlipV}, wide), view.rgba);
    // Rotations need equal sides; four quarter turns in one direction, or one each way, restore
    // the square.
    const SelectionRectangle square{SelectionKind::Pixel, 5, 9, 6, 6};
    EXPECT_EQ(repeat(std::vector(4, Transform::RotateR), square), view.rgba);
    EXPECT_EQ(repeat(std::vector(4, Transform::RotateL), square), view.rgba);
    EXPECT_EQ(repeat({Transform::RotateR, Transform::RotateL}, square), view.rgba);
    // Guards the checks above, which would also pass if a rotation changed nothing.
    EXPECT_NE(repeat({Transform::RotateR}, square), view.rgba);
}

TEST(TransformModel, TileBlocksMoveAsTheirCommandSays)
{
    const Image view = Numbered(128, 128);
    auto tile = [](const Image& image, int column, int row) { return Crop(image, column * 8, row * 8, 8, 8).rgba; };
    // A 2 x 2 tile block turned right: each tile moves one place clockwise, turned itself.
    const SelectionRectangle block{SelectionKind::Tile, 16, 8, 16, 16};
    const Image turned = OnView(view, block, Transform::RotateR);
    // Turns one tile in place, giving the pixels that tile should show once the block's rotation
    // has moved it elsewhere.
    const auto turnedTile = [&](int column, int row) {
        return tile(OnView(view, {SelectionKind::Tile, column * 8, row * 8, 8, 8}, Transform::RotateR), column, row);
    };
    EXPECT_EQ(tile(turned, 3, 1), turnedTile(2, 1));  // top-left to top-right
    // The top-right tile at pixel (24, 8) ends at the bottom right, pixel (24, 16), with its own
    // pixels turned as well.
    EXPECT_EQ(Crop(turned, 24, 16, 8, 8).rgba,
        Crop(OnView(view, {SelectionKind::Tile, 24, 8, 8, 8}, Transform::RotateR), 24, 8, 8, 8).rgba);
    // A 2 x 1 tile block shifted left: the first tile's left column ends as the second's right one.
    const Image shifted = OnView(view, {SelectionKind::Tile, 0, 0, 16, 8}, Transform::ShiftLeft);
    EXPECT_EQ(Crop(shifted, 15, 0, 1, 8).rgba, Crop(view, 0, 0, 1, 8).rgba);
    // The other 15 columns move one pixel left, across the tile border at x 8, and the rows below
    // the block stay as they were.
    EXPECT_EQ(Crop(shifted, 0, 0, 15, 8).rgba, Crop(view, 1, 0, 15, 8).rgba);
    EXPECT_EQ(Crop(shifted, 0, 8, 128, 120).rgba, Crop(view, 0, 8, 128, 120).rgba);
}

TEST(TransformModel, RotationsTurnOnlyTheTopLeftSquare)
{
    const Image view = Numbered(128, 128);
    Selections selections;
    selections.chr.pixel = {18, 4, 3, 11};  // corners in either order: 16 x 8 from (3, 4)
    const auto rect = SelectionRect(TransformView::Chr, selections, true);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->x, 3);
    EXPECT_EQ(rect->w, 8);
    EXPECT_EQ(rect->h, 8);
    const Image turned = OnView(view, *rect, Transform::RotateR);
    // Columns 11 to 18 are the half of the 16 x 8 selection outside the square and must not
    // change.
    EXPECT_EQ(Crop(turned, 11, 4, 8, 8).rgba, Crop(view, 11, 4, 8, 8).rgba);
    EXPECT_EQ(turned.rgba, Transformed(view, *rect, Transform::RotateR).rgba);
    selections.chr.pixel = {0, 0, 2, 4};  // 3 x 5: the top 3 x 3 turns, two rows stay
    const auto tall = SelectionRect(TransformView::Chr, selections, true);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->h, 3);
    EXPECT_EQ(Crop(OnView(view, *tall, Transform::RotateL), 0, 3, 3, 2).rgba, Crop(view, 0, 3, 3, 2).rgba);
}

// The case's selection goes into the slot of its own view and the other view stays at its
// defaults. An empty expected value means no rectangle, and kind then plays no part.
struct RectCase {
    const char* name;
    TransformView view;
    ViewSelection own;
    std::optional<std::array<int, 4>> expected;  // x, y, w, h
    SelectionKind kind = SelectionKind::Pixel;
};

TEST(TransformModel, TheSelectionRectangleComesFromTheSelectionsOwnView)
{
    // Pixel corners are inclusive and may come in either order: (9, 9) and (4, 2) give 6 x 8 from
    // (4, 2). Tile selections take the derived fields times 8, so left 2, top 1, width 3 and
    // height 2 become 16, 8, 24, 16.
    const std::vector<RectCase> cases{
        {"pixel first", TransformView::Chr, {{9, 9, 4, 2}, {0, 0, 3, 3}, 0, 0, 4, 4}, {{4, 2, 6, 8}}},
        {"chr tile on its first two entries", TransformView::Chr, {{-1, -1, -1, -1}, {5, 7, -1, -1}, 2, 1, 3, 2},
            {{16, 8, 24, 16}}, SelectionKind::Tile},
        {"nametable tile needs all four", TransformView::Nametable, {{-1, -1, -1, -1}, {5, 7, -1, -1}, 2, 1, 3, 2},
            std::nullopt},
        {"nametable tile", TransformView::Nametable, {{-1, -1, -1, -1}, {2, 1, 4, 2}, 2, 1, 3, 2}, {{16, 8, 24, 16}},
            SelectionKind::Tile},
        {"one pixel entry missing", TransformView::Chr, {{3, -1, 4, 4}, {-1, -1, -1, -1}, 0, 0, 0, 0}, std::nullopt},
    };
    for (const RectCase& c : cases) {
        Selections selections;
        (c.view == TransformView::Chr ? selections.chr : selections.nametable) = c.own;
        const auto rect = SelectionRect(c.view, selections, false);
        ASSERT_EQ(rect.has_value(), c.expected.has_value()) << c.name;
        if (!rect)
            continue;
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ((std::array{rect->x, rect->y, rect->w, rect->h}), *c.expected) << c.name;
        EXPECT_EQ(rect->kind, c.kind) << c.name;
        // The other view's selection never counts.
        EXPECT_FALSE(SelectionRect(
            c.view == TransformView::Chr ? TransformView::Nametable : TransformView::Chr, selections, false))
            << c.name;
    }
    EXPECT_EQ(ViewOfSelection(2), TransformView::Chr);
    EXPECT_EQ(ViewOfSelection(0), TransformView::Nametable);
    EXPECT_EQ(ViewOfSelection(-1), TransformView::Nametable);
}

TEST(TransformModel, ShiftPartsFollowTheMemberTable)
{
    // For a width of 5 the bulk is the 4 columns from column 1, and the wrapped column lands at dx
    // 4.
    const auto left = ShiftParts(Transform::ShiftLeft, 5, 3);
    EXPECT_EQ((std::array{left[0].left, left[0].width, left[1].width, left[1].dx}), (std::array{1, 4, 1, 4}));
    const auto up = ShiftParts(Transform::ShiftUp, 5, 3);
    EXPECT_EQ((std::array{up[0].top, up[0].height, up[1].height, up[1].dy}), (std::array{1, 2, 1, 2}));
    // A counter-clockwise angle of 270 is a quarter turn clockwise. The stamp then extends left
    // and down from its corner, so the corner sits at the right edge, dx 4, to keep the result
    // inside the square.
    const PasteCall right = FlipRotatePart(Transform::RotateR, 4, 4);
    EXPECT_EQ((std::array{right.dx, right.dy, right.angle}), (std::array{4, 0, 270}));
}

// The stamp reaches nametable cells through the tiles they show, in row order.
TEST(TransformModel, NametablePastesWriteTheShownTilesLaterCellWinning)
{
    std::vector<uint8_t> page = Numbered(128, 128).rgba;
    // The nametable has 32 x 30 cells; those not set below show tile 0.
    std::vector<uint8_t> cells(960, 0);
    cells[0] = 1;
    cells[1] = 2;
    const Image before = NametablePicture(cells, page);
    const SelectionRectangle two{SelectionKind::Tile, 0, 0, 16, 8};
    for (const PasteLayer& layer : CommandLayers(Transform::FlipH, before, two))
        EXPECT_EQ(ApplyToShownTiles(layer, cells, page, true), (std::vector{0, 1}));
    const Image after = NametablePicture(cells, page);
    // Whole pictures can match here because tiles 1 and 2 are each shown by one cell only.
    EXPECT_EQ(after.rgba, Transformed(before, two, Transform::FlipH).rgba);  // tile 1 holds mirror(2)

    // Cells 0 and 1 both show tile 5, cell 2 tile 6: the second cell's write wins in tile 5.
    std::vector<uint8_t> shared(960, 0);
    shared[0] = shared[1] = 5;
    shared[2] = 6;
    std::vector<uint8_t> sharedPage = Numbered(128, 128).rgba;
    const Image picture = NametablePicture(shared, sharedPage);
    const SelectionRectangle three{SelectionKind::Tile, 0, 0, 24, 8};
    for (const PasteLayer& layer : CommandLayers(Transform::ShiftLeft, picture, three))
        ApplyToShownTiles(layer, shared, sharedPage, true);
    const Image expected = Transformed(picture, three, Transform::ShiftLeft);
    // Cell 0 shows tile 5, which now holds what was written for cell 1, so it is compared with the
    // expected pixels from x 8.
    EXPECT_EQ(Crop(NametablePicture(shared, sharedPage), 0, 0, 8, 8).rgba, Crop(expected, 8, 0, 8, 8).rgba);
    // If both cells expected the same pixels, the check above could not tell which write won.
    EXPECT_NE(Crop(expected, 0, 0, 8, 8).rgba, Crop(expected, 8, 0, 8, 8).rgba);
    // Draw Pixels off: cells are reported, no tile changes.
    std::vector<uint8_t> untouched = Numbered(128, 128).rgba;
    for (const PasteLayer& layer : CommandLayers(Transform::ShiftLeft, before, two))
        EXPECT_EQ(ApplyToShownTiles(layer, cells, untouched, false).size(), 2u);
    EXPECT_EQ(untouched, Numbered(128, 128).rgba);
}

}  // namespace
}  // namespace qor::tools
