// The NESmaker sheet reader as a kernel, without the editor: a file of any bytes is refused or gives
// whole bands that lie inside it, writes only opaque grey levels of the four over the rows it holds, and the page
// written back as a sheet (whole or a band that the first bytes choose) reads back the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "formats/kernels/NesmakerSheet.h"

namespace {

using namespace qor::formats;

constexpr SheetGreys GREYS{0, 50, 100, 180};
constexpr uint8_t FILL = 0xA5;
constexpr size_t PAGE_BYTES = 128 * 512;

bool IsGrey(uint8_t level) { return level == 0 || level == 50 || level == 100 || level == 180; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> file(data, size);
    const std::optional<std::vector<uint8_t>> pixels = SheetPixelRows(file);
    const size_t pixelBytes = pixels ? pixels->size() : 0;
    const int rows = static_cast<int>(pixelBytes / SHEET_ROW_BYTES);
    FuzzCheck(pixelBytes % SHEET_ROW_BYTES == 0 && rows % SHEET_BAND_ROWS == 0);
    std::vector<uint8_t> page(PAGE_BYTES, FILL);
    // No more pixels are counted as of none of the four colours than reach the page.
    const int foreign = pixels ? ReadSheet(*pixels, GREYS, page) : 0;
    FuzzCheck(foreign >= 0 && foreign <= std::min(rows, 128) * 128);
    for (size_t row = 0; row < 128; ++row) {
        for (size_t pixel = row * 512; pixel < row * 512 + 512; pixel += 4) {
            if (row >= static_cast<size_t>(rows)) {
                FuzzCheck(page[pixel] == FILL && page[pixel + 3] == FILL);
                continue;
            }
            FuzzCheck(IsGrey(page[pixel]) && page[pixel + 3] == 255);
        }
    }
    // The selections from the first bytes, small signed numbers.
    const auto entry = [&](size_t at) { return at < size ? static_cast<double>(static_cast<int8_t>(data[at])) : -1.0; };
    const SheetBandRows band = SheetBand({entry(0), entry(1)}, {entry(2), entry(3), entry(4), entry(5)});
    FuzzCheck(
        band.first >= 0 && band.height > 0 && band.height % SHEET_BAND_ROWS == 0 && band.first + band.height <= 128);
    if (rows < 128)
        return 0;
    const std::vector<uint8_t> sheet = WriteSheet(page, GREYS, band);
    FuzzCheck(
        sheet.size() == static_cast<size_t>(SHEET_HEADER_BYTES + SHEET_ROW_BYTES * band.height + SHEET_TRAILER_BYTES));
    std::vector<uint8_t> back(PAGE_BYTES, FILL);
    // The sheet the editor writes is in the four colours alone.
    FuzzCheck(ReadSheet(std::span<const uint8_t>(sheet).subspan(
                            SHEET_HEADER_BYTES, static_cast<size_t>(band.height) * SHEET_ROW_BYTES),
                  GREYS, back)
        == 0);
    const size_t from = static_cast<size_t>(band.first) * 512;
    FuzzCheck(std::equal(back.begin(), back.begin() + static_cast<std::ptrdiff_t>(band.height) * 512,
        page.begin() + static_cast<std::ptrdiff_t>(from)));
    return 0;
}
