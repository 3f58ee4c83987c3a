/*
 * Builds a project file in memory from assets that the caller has already encoded.
 * WriteProjectFile fills a ProjectSaveData one asset at a time, growing the table and the data
 * area side by side, and joins them behind the header only at the end, when the entry count is
 * known. The text, map and PPU image functions are separate steps that prepare asset bytes
 * beforehand; the writer itself checks neither types nor sizes.
 */
#include "document/kernels/ProjectWriter.h"

#include <algorithm>
#include <cstring>

#include "document/kernels/ProjectLayout.h"
#include "document/kernels/Text.h"

namespace qor::document {

namespace {

constexpr size_t ASSET_ALIGNMENT = 16;
constexpr uint8_t UNMAPPED = 254;

// Low byte first. Only the low 32 bits are stored, so offsets and sizes must stay below 4 GiB.
void PutU32(std::vector<uint8_t>& bytes, size_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void CopyInto(std::span<const uint8_t> block, std::span<uint8_t> image, size_t at)
{
    // Also keeps the subtraction below from wrapping when the image ends before `at`.
    if (at >= image.size())
        return;
    std::copy_n(
        block.begin(), std::min(block.size(), image.size() - at), image.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

void ZerotrackAddPointer(ProjectSaveData& save, uint32_t type, size_t offset, size_t size)
{
    PutU32(save.zerotrack, type);
    PutU32(save.zerotrack, offset);
    PutU32(save.zerotrack, size);
}

void SavedataBufferAddAsset(ProjectSaveData& save, const ProjectAssetBytes& asset)
{
    // The gap up to `dataddr` is zero; the data area ends with the last asset's bytes.
    save.data.resize(save.dataddr, 0);
    save.data.insert(save.data.end(), asset.bytes.begin(), asset.bytes.end());
    // Must come before `dataddr` moves on, since the entry records where this asset starts.
    ZerotrackAddPointer(save, asset.type, save.dataddr, asset.bytes.size());
    save.dataddr += asset.bytes.size();
    // A 17-byte asset at 0 moves `dataddr` to 17, then to 32. An empty asset leaves it in place,
    // so the next one gets the same offset.
    if (save.dataddr % ASSET_ALIGNMENT != 0)
        save.dataddr += ASSET_ALIGNMENT - save.dataddr % ASSET_ALIGNMENT;
    ++save.zerotracksize;
}

std::vector<uint8_t> WriteProjectFile(char versionDigit, std::span<const ProjectAssetBytes> assets)
{
    ProjectSaveData save;
    for (const ProjectAssetBytes& asset : assets)
        SavedataBufferAddAsset(save, asset);
    // `strlen` leaves out the terminator, so the digit follows the text directly.
    std::vector<uint8_t> file(PROJECT_MAGIC, PROJECT_MAGIC + std::strlen(PROJECT_MAGIC));
    file.push_back(static_cast<uint8_t>(versionDigit));
    PutU32(file, save.zerotracksize);
    file.insert(file.end(), save.zerotrack.begin(), save.zerotrack.end());
    file.insert(file.end(), save.data.begin(), save.data.end());
    return file;
}

std::vector<uint8_t> ProjectTextBytes(std::string_view text)
{
    std::vector<uint8_t> bytes;
    for (const uint32_t code : CodePoints(text))
        bytes.push_back(static_cast<uint8_t>(code & 0xFF));
    return bytes;
}

std::vector<uint8_t> chrmap2buffer_qor(std::string_view characters)
{
    const std::vector<uint32_t> codes = CodePoints(characters);
    std::vector<uint8_t> bytes(TBL_MAP_BYTES, 0);
    // Unlike ProjectTextBytes, a code above 255 is not cut to its low byte, which would name
    // another character.
    for (size_t tile = 0; tile < bytes.size() && tile < codes.size(); ++tile)
        bytes[tile] = codes[tile] >= 1 && codes[tile] <= 255 ? static_cast<uint8_t>(codes[tile]) : UNMAPPED;
    return bytes;
}

void ComposePpuImage(std::span<const uint8_t> chr, std::span<const uint8_t> nametables,
    std::span<const uint8_t> palette, std::span<uint8_t> image)
{
    // A block is bounded only by the image's end, so CHR longer than 8192 bytes would reach the
    // nametables; those are copied later and win there.
    CopyInto(chr, image, nes::PPU_PATTERN_TABLE_0);
    CopyInto(nametables, image, nes::PPU_NAMETABLE_0);
    CopyInto(palette, image, nes::PPU_PALETTE);
}

}  // namespace qor::document
