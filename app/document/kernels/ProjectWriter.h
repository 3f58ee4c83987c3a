#pragma once
// The project writer's bytes: format 3 (ProjectLayout.h), the assets after the table, each at a
// multiple of 16 counted from the end of the table, the gaps zero.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qor::document {

struct ProjectAssetBytes {
    uint32_t type;  // a ProjectAsset
    std::span<const uint8_t> bytes;
};

// The asset table and the data area while the writer fills them.
struct ProjectSaveData {
    uint32_t zerotracksize = 0;  // entries so far
    std::vector<uint8_t> zerotrack;
    std::vector<uint8_t> data;
    size_t dataddr = 0;  // where the next asset starts in the data area
};

// One table entry: type, offset and size.
void ZerotrackAddPointer(ProjectSaveData& save, uint32_t type, size_t offset, size_t size);
// The asset's bytes at `dataddr` and its entry; the next asset starts at the next multiple of 16.
void SavedataBufferAddAsset(ProjectSaveData& save, const ProjectAssetBytes& asset);

// The whole file: the magic text, `versionDigit`, the count, an entry per asset in their order,
// then the assets, the last one unpadded.
std::vector<uint8_t> WriteProjectFile(char versionDigit, std::span<const ProjectAssetBytes> assets);

// A text as the file stores it: one byte per character, the low 8 bits of its code; no terminator.
std::vector<uint8_t> ProjectTextBytes(std::string_view text);

// The TBL map, one byte per CHR tile: the code of its character when it is 1-255, else 254 (the
// unmapped mark among them); 0 past the end of the characters.
std::vector<uint8_t> chrmap2buffer_qor(std::string_view characters);

// The PPU image's blocks over it: CHR pages 0-1 at 0, the nametables and the palette at their PPU
// addresses; the rest of the image keeps its bytes. Each block is taken as far as it and the image
// reach.
void ComposePpuImage(std::span<const uint8_t> chr, std::span<const uint8_t> nametables,
    std::span<const uint8_t> palette, std::span<uint8_t> image);

}  // namespace qor::document
