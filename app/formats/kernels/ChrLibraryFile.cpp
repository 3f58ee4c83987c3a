/*
 * Finds the first CHR byte by arithmetic on the file size and two header counts, without copying
 * data.
 */
#include "formats/kernels/ChrLibraryFile.h"

namespace qor::formats {

namespace {

constexpr size_t PRG_UNITS_BYTE = 4;
constexpr size_t CHR_UNITS_BYTE = 5;

}  // namespace

std::optional<ChrLibraryData> ChrLibraryPart(std::span<const uint8_t> file, bool isNes)
{
    size_t start = 0;
    if (isNes) {
        if (file.size() < INES_HEADER_BYTES)
            return std::nullopt;
        start = INES_HEADER_BYTES;
        // With no CHR-ROM the data start right after the header, so the PRG-ROM counts as the
        // data.
        if (file[CHR_UNITS_BYTE] != 0)
            start += INES_PRG_UNIT_BYTES * file[PRG_UNITS_BYTE];
        // Must come before the subtraction below, which is unsigned and would wrap.
        if (file.size() < start)
            return std::nullopt;
    }
    const size_t bytes = file.size() - start;
    // 1025 bytes give 2048 / 1024 = 2 units, and no bytes give 0.
    return ChrLibraryData{start, static_cast<int>((bytes + CHR_LIBRARY_UNIT_BYTES - 1) / CHR_LIBRARY_UNIT_BYTES)};
}

}  // namespace qor::formats
