#pragma once
// The NROM cartridge export: checking the template cartridge, patching the project into a copy of it,
// and the scroll the cartridge starts at.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qor::formats {

// The template is an iNES image of a 16-byte header, 16 KB of PRG-ROM and 8 KB of CHR-ROM.
inline constexpr int NROM_IMAGE_BYTES = 24592;

// Where the template's program reads what it shows: byte offsets in the image.
inline constexpr int NROM_PPUCTRL = 463;
inline constexpr int NROM_SCROLLX = 491;
inline constexpr int NROM_SCROLLY = 495;
inline constexpr int NROM_PPUMASK = 587;
inline constexpr int NROM_PALETTE = 688;
inline constexpr int NROM_NAMETABLES = 736;
inline constexpr int NROM_NAMETABLES_BYTES = 2048;  // nametables 0 and 1
inline constexpr int NROM_LABEL = 4768;
inline constexpr int NROM_OAM = 4832;
inline constexpr int NROM_VECTORS = 16394;
inline constexpr int NROM_CHR0 = 16400;
inline constexpr int NROM_CHR1 = 20496;

// The label before the sprites: the first 64 characters, so it ends just before NROM_OAM.
inline constexpr std::string_view NROM_LABEL_TEXT = "Sprites area.   Each sprite is 4 bytes: Y, ID, At, X. 64 sprites.";
inline constexpr int NROM_LABEL_BYTES = NROM_OAM - NROM_LABEL;

// What is wrong with a template for the export, empty when it is fit: too short, not iNES, or
// another mapper than 0.
std::string_view TemplateProblem(std::span<const uint8_t> bytes);

// The project's data the image takes. Every register and scroll value is written as its low 8 bits.
struct NromParts {
    int ppuctrl = 0;
    int ppumask = 0;
    int scrollx = 0;
    int scrolly = 0;
    int bgcolor = 0;                      // the universal background colour, in every fourth entry
    std::span<const uint8_t> palette;     // palette memory, 32 entries
    std::span<const uint8_t> nametables;  // nametables 0 and 1 at least
    std::span<const uint8_t> chr0;        // CHR page 0 as 2-bitplane data
    std::span<const uint8_t> chr1;        // CHR page 1
    std::span<const uint8_t> oam;         // 64 sprites
};

// A copy of the template (of its full length) with the parts patched in, the CPU vectors set to the
// template's entry points and the label written. Parts shorter than their place patch what they hold.
// The template must pass TemplateProblem.
std::vector<uint8_t> BuildNrom(std::span<const uint8_t> templateImage, const NromParts& parts);

struct NromScrollValues {
    int scrollx;
    int scrolly;
    int ppuctrl;
};

// The scroll that shows the NES pixel at the canvas's top-left corner. With `planeUnits` the view
// position counts pixels of the nametable plane; else zoomed pixels, so it is divided by the zoom.
// A position past one nametable (256 across, 240 down), added to the base nametable bits of `ctrl`
// as the PPU adds them, moves into those bits; the scroll bytes keep the rest.
NromScrollValues NromScroll(double viewx, double viewy, double viewz, bool planeUnits, int ctrl);

}  // namespace qor::formats
