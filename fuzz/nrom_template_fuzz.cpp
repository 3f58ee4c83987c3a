// The NROM export's template check over any bytes, and the image built from what passes: it keeps
// the template's length and header, and every byte outside the patched places.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "formats/kernels/NromModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qor::formats;
    const std::span<const uint8_t> bytes(data, size);
    if (!TemplateProblem(bytes).empty())
        return 0;
    const std::vector<uint8_t> parts(8192, 0x5A);
    const NromParts project{0x90, 0x1E, 1000, -3, 0x30, parts, parts, parts, parts, parts};
    const std::vector<uint8_t> image = BuildNrom(bytes, project);
    FuzzCheck(image.size() == size);
    FuzzCheck(std::equal(bytes.begin(), bytes.begin() + 16, image.begin()));
    FuzzCheck(std::equal(bytes.begin() + NROM_IMAGE_BYTES, bytes.end(), image.begin() + NROM_IMAGE_BYTES));
    return 0;
}
