#pragma once
// Where a file's CHR data start when it goes into the CHR library, and how many 1 KB units they fill:
// a .chr file from its first byte, a .nes image after its 16-byte header and, when it has CHR-ROM,
// after its PRG-ROM too.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace qor::formats {

inline constexpr size_t INES_HEADER_BYTES = 16;
inline constexpr size_t INES_PRG_UNIT_BYTES = 16384;
inline constexpr size_t CHR_LIBRARY_UNIT_BYTES = 1024;

struct ChrLibraryData {
    size_t start;
    int units;  // the data rounded up to whole units
};

// None when a .nes image is shorter than its header or than the CHR start it names.
std::optional<ChrLibraryData> ChrLibraryPart(std::span<const uint8_t> file, bool isNes);

}  // namespace qor::formats
