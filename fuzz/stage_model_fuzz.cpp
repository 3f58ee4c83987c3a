// The stage conversions as kernels, without the editor: a nametable or map file of any bytes is
// either refused or converted into images of the lengths its layout gives, which hold its tiles and
// attributes and nothing read past its data.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "formats/kernels/StageModel.h"

namespace {

using namespace qor::formats;

void Columns(std::span<const uint8_t> file, const StageShape& shape)
{
    const StageImageSet images = StageImages(file, shape);
    const size_t tiles = static_cast<size_t>(shape.tiles);
    FuzzCheck(images.tiles.size() == tiles + STAGE_TRAILER_BYTES);
    FuzzCheck(images.stage.size() == static_cast<size_t>(shape.data));
    FuzzCheck(images.attributes.size() <= static_cast<size_t>(shape.columns) * static_cast<size_t>(shape.rows));
    // The tiles are the input's, rearranged.
    std::vector<uint8_t> in(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(tiles));
    std::vector<uint8_t> out(images.tiles.begin(), images.tiles.begin() + static_cast<std::ptrdiff_t>(tiles));
    std::sort(in.begin(), in.end());
    std::sort(out.begin(), out.end());
    FuzzCheck(in == out);
    FuzzCheck(std::equal(shape.trailer.begin(), shape.trailer.end(), images.tiles.end() - STAGE_TRAILER_BYTES));
}

void Blocks(std::span<const uint8_t> file, const StageShape& shape)
{
    const std::vector<uint8_t> image = Stage4x4(file, shape);
    FuzzCheck(image.size() == static_cast<size_t>(shape.data) + STAGE_TRAILER_BYTES);
    FuzzCheck(static_cast<int64_t>(shape.columns) * shape.rows * STAGE_BLOCK_BYTES <= shape.data);
    FuzzCheck(std::equal(shape.trailer.begin(), shape.trailer.end(), image.end() - STAGE_TRAILER_BYTES));
}

}  // namespace

// First byte: bit 0 a map, bit 1 4x4 blocks; then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool isMap = (data[0] & 1) != 0;
    const bool blocks = (data[0] & 2) != 0;
    const std::span<const uint8_t> file(data + 1, size - 1);
    StageTrailer trailer{};
    if (file.size() >= trailer.size())
        std::copy(file.end() - STAGE_TRAILER_BYTES, file.end(), trailer.begin());
    const StageShape shape = StageLayout(static_cast<int64_t>(file.size()), trailer, isMap, blocks);
    if (shape.refusal != StageRefusal::None) {
        FuzzCheck(StageImages(file, shape).tiles.empty() && Stage4x4(file, shape).empty());
        return 0;
    }
    FuzzCheck(shape.data <= static_cast<int64_t>(file.size()) && shape.attributeStart + shape.attributes <= shape.data);
    if (blocks)
        Blocks(file, shape);
    else
        Columns(file, shape);
    return 0;
}
