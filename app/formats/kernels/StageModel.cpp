/*
 * Turns row-ordered tile and attribute bytes into column-ordered stage images. StageLayout comes
 * first: it works out dimensions, offsets and counts from the size and trailer alone, and either
 * fills a StageShape or marks it refused. StageImages and Stage4x4 then index the input purely by
 * that shape, so its checks are what keep their reads and writes in bounds. The shape must have
 * been made for the same input and the same form, because blocks4x4 changes the meaning of the
 * grid and attribute fields. A refused shape gives empty images, and StageWarning words the
 * refusal from the same fields.
 */
#include "formats/kernels/StageModel.h"

#include <algorithm>

#include "document/Nes.h"

namespace qor::formats {

namespace {

// The integer division comes first and drops the remainder: 30 / 4 * 4 = 28 rows.
constexpr int NAMETABLE_BLOCK_ROWS = nes::NAMETABLE_ROWS / STAGE_BLOCK_SIDE * STAGE_BLOCK_SIDE;
// 7 block rows of 8 columns: 56 attribute bytes.
constexpr int NAMETABLE_BLOCK_ATTRIBUTES
    = (nes::NAMETABLE_ROWS / STAGE_BLOCK_SIDE) * (nes::NAMETABLE_COLUMNS / STAGE_BLOCK_SIDE);

// Works on a copy that keeps the dimensions and size already set, since StageWarning names them.
StageShape Refused(StageShape shape, StageRefusal refusal, int64_t required = 0)
{
    shape.refusal = refusal;
    shape.required = required;
    return shape;
}

}  // namespace

bool IsStageMap(std::string_view extension) { return extension == ".map"; }

StageShape StageLayout(int64_t size, const StageTrailer& trailer, bool isMap, bool blocks4x4)
{
    StageShape shape;
    shape.size = size;
    if (isMap) {
        // Low byte first: 44, 1 means 44 + 256 = 300.
        shape.width = trailer[0] + 256 * trailer[1];
        shape.height = trailer[2] + 256 * trailer[3];
        shape.trailer = trailer;
    } else {
        shape.width = nes::NAMETABLE_COLUMNS;
        shape.height = blocks4x4 ? NAMETABLE_BLOCK_ROWS : nes::NAMETABLE_ROWS;
        // A nametable has no trailer of its own, so one is made from its dimensions for the images
        // to end in.
        shape.trailer = {static_cast<uint8_t>(shape.width), 0, static_cast<uint8_t>(shape.height), 0};
    }
    // Has to precede the casts to int below, which rely on the size being small.
    if (size > STAGE_INPUT_LIMIT)
        return Refused(shape, StageRefusal::TooLarge);
    if (isMap && size < STAGE_TRAILER_BYTES)
        return Refused(shape, StageRefusal::TooShort, STAGE_TRAILER_BYTES);
    // The 4x4 form needs the attribute byte of each whole block: 960 + 56 = 1016 bytes. The plain
    // form accepts a nametable with a short attribute table or none.
    const int64_t required = blocks4x4 ? nes::ATTRIBUTE_OFFSET + NAMETABLE_BLOCK_ATTRIBUTES : nes::ATTRIBUTE_OFFSET;
    if (!isMap && size < required)
        return Refused(shape, StageRefusal::TooShort, required);

    const int64_t data = isMap ? size - STAGE_TRAILER_BYTES : size;
    // Multiplied in 64 bits, because a trailer can claim 65535 x 65535 tiles, which overflows an
    // int.
    const int64_t tiles = int64_t{shape.width} * shape.height;
    // Refusing zero here also protects the image functions, which divide by the width.
    if (shape.width == 0 || shape.height == 0 || tiles > data)
        return Refused(shape, StageRefusal::Misfit);
    shape.data = static_cast<int>(data);
    shape.tiles = static_cast<int>(tiles);
    if (blocks4x4) {
        // Both divisions round down, so a 6 x 8 map has 1 block column, 2 block rows and 2
        // attributes.
        shape.columns = shape.width / STAGE_BLOCK_SIDE;
        shape.rows = shape.height / STAGE_BLOCK_SIDE;
        shape.attributes = shape.columns * shape.rows;
        // In a nametable the attributes stay at their fixed offset, after the two tile rows that
        // this form leaves out; in a map they follow the tiles directly.
        shape.attributeStart = isMap ? shape.tiles : nes::ATTRIBUTE_OFFSET;
        if (int64_t{shape.attributeStart} + shape.attributes > data)
            return Refused(shape, StageRefusal::Misfit);
        return shape;
    }
    shape.columns = shape.width / STAGE_BLOCK_SIDE;
    // Rounded up, so that a partial last row of tiles still has attributes: 30 rows give 8.
    shape.rows = (shape.height + STAGE_BLOCK_SIDE - 1) / STAGE_BLOCK_SIDE;
    // Everything after the tiles counts as attributes; there may be fewer than the grid holds, but
    // not more.
    shape.attributes = shape.data - shape.tiles;
    shape.attributeStart = shape.tiles;
    // A width that is no multiple of 4 has no whole attribute grid; attribute bytes past the grid would
    // land on other columns' places.
    if (shape.width % STAGE_BLOCK_SIDE != 0 || int64_t{shape.attributes} > int64_t{shape.columns} * shape.rows)
        return Refused(shape, StageRefusal::Misfit);
    return shape;
}

std::string StageWarning(const StageShape& shape)
{
    if (shape.refusal == StageRefusal::TooLarge)
        return "Error: File is " + std::to_string(shape.size) + " bytes long.\r\n\t\tIt must be at most "
            + std::to_string(STAGE_INPUT_LIMIT) + " bytes big.";
    return "Error: A stage of " + std::to_string(shape.width) + " x " + std::to_string(shape.height)
        + " tiles does not match a file of " + std::to_string(shape.size) + " bytes.";
}

StageImageSet StageImages(std::span<const uint8_t> input, const StageShape& shape)
{
    StageImageSet images;
    // The size test covers an input shorter than the one the shape was made for.
    if (shape.refusal != StageRefusal::None || input.size() < static_cast<size_t>(shape.data))
        return images;
    const int w = shape.width;
    const int h = shape.height;
    images.tiles.assign(static_cast<size_t>(shape.tiles) + STAGE_TRAILER_BYTES, 0);
    // Tile i is at column i % w and row i / w, and each column takes h places. At 32 x 30, tile 1
    // goes to 30 and tile 32 to 1.
    for (int i = 0; i < shape.tiles; ++i)
        images.tiles[static_cast<size_t>((i % w) * h + i / w)] = input[static_cast<size_t>(i)];
    std::copy(shape.trailer.begin(), shape.trailer.end(), images.tiles.begin() + shape.tiles);

    for (int i = 0; i < shape.attributes; ++i) {
        const size_t at = static_cast<size_t>((i % shape.columns) * shape.rows + i / shape.columns);
        // Grows on demand, so the length follows the highest place written and skipped places are
        // 0.
        if (at >= images.attributes.size())
            images.attributes.resize(at + 1, 0);
        images.attributes[at] = input[static_cast<size_t>(shape.attributeStart + i)];
    }

    // Exactly as long as the input without its trailer. With a partial attribute table, .atr can
    // be longer than the attribute count, and only that many of its first bytes are taken.
    images.stage.assign(static_cast<size_t>(shape.data), 0);
    std::copy_n(images.tiles.begin(), shape.tiles, images.stage.begin());
    std::copy_n(images.attributes.begin(), std::min<size_t>(images.attributes.size(), shape.attributes),
        images.stage.begin() + shape.tiles);
    return images;
}

std::vector<uint8_t> Stage4x4(std::span<const uint8_t> input, const StageShape& shape)
{
    if (shape.refusal != StageRefusal::None || input.size() < static_cast<size_t>(shape.data))
        return {};
    // Starts as zeros, which remain wherever the blocks end before the trailer.
    std::vector<uint8_t> image(static_cast<size_t>(shape.data) + STAGE_TRAILER_BYTES, 0);
    // Start of a block: with 7 block rows, block (1, 0) is at 7 x 17 = 119.
    const auto block
        = [&](int column, int row) { return static_cast<size_t>((column * shape.rows + row) * STAGE_BLOCK_BYTES); };
    for (int i = 0; i < shape.tiles; ++i) {
        const int x = i % shape.width;
        const int y = i / shape.width;
        const int column = x / STAGE_BLOCK_SIDE;
        const int row = y / STAGE_BLOCK_SIDE;
        // Without this a tile below the last whole block row would land in the next column's first
        // block, since block(column, rows) equals block(column + 1, 0).
        if (column >= shape.columns || row >= shape.rows)
            continue;
        image[block(column, row)
            + static_cast<size_t>((y % STAGE_BLOCK_SIDE) * STAGE_BLOCK_SIDE + x % STAGE_BLOCK_SIDE)]
            = input[static_cast<size_t>(i)];
    }
    // The attributes are read row by row, and each goes to byte 16 of its block, after the 16
    // tiles.
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column)
            image[block(column, row) + STAGE_BLOCK_BYTES - 1]
                = input[static_cast<size_t>(shape.attributeStart + row * shape.columns + column)];
    }
    // The trailer sits at a fixed place after the data size, not directly after the last block.
    std::copy(shape.trailer.begin(), shape.trailer.end(), image.begin() + shape.data);
    return image;
}

}  // namespace qor::formats
