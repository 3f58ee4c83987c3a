#pragma once
// The CPU reference of the picture an NROM cartridge with vertical mirroring shows: colour indices
// from the PPU's registers, scroll, palette memory, nametables 0 and 1, both CHR pages and the OAM,
// written from the NES's rules alone: the first eight sprites a line, and where sprites overlap the
// first opaque one in OAM order decides, even when it stands behind an opaque background.

#include <cstdint>
#include <span>
#include <vector>

namespace emulator {

struct PpuState {
    int ctrl = 0;
    int mask = 0;
    int scrollx = 0;
    int scrolly = 0;
    std::span<const uint8_t> palette;     // 32 entries, as palette memory holds them
    std::span<const uint8_t> nametables;  // nametables 0 and 1
    std::span<const uint8_t> chr;         // 8192 bytes
    std::span<const uint8_t> oam;         // 256 bytes
};

inline int PatternValue(std::span<const uint8_t> chr, int table, int tile, int x, int y)
{
    const size_t row = static_cast<size_t>(table * 4096 + tile * 16 + y);
    return ((chr[row + 8] >> (7 - x)) & 1) * 2 + ((chr[row] >> (7 - x)) & 1);
}

// Palette memory entry `entry`: the sprites' entries 0 read the background's.
inline int PaletteColour(std::span<const uint8_t> palette, int entry)
{
    if (entry % 4 == 0)
        entry = entry >= 16 ? entry - 16 : entry;
    return palette[static_cast<size_t>(entry)] & 0x3F;
}

inline std::vector<int> ScreenIndices(const PpuState& ppu)
{
    std::vector<int> picture(256 * 240);
    const bool showBackground = (ppu.mask & 0x08) != 0;
    const bool showSprites = (ppu.mask & 0x10) != 0;
    const bool tall = (ppu.ctrl & 0x20) != 0;
    const int height = tall ? 16 : 8;
    const int backgroundTable = (ppu.ctrl >> 4) & 1;
    const int spriteTable = (ppu.ctrl >> 3) & 1;
    const int originX = (ppu.ctrl & 1) * 256 + ppu.scrollx;
    const int originY = ((ppu.ctrl >> 1) & 1) * 240 + ppu.scrolly;
    for (int y = 0; y < 240; ++y) {
        // The first eight sprites on the line, in OAM order.
        std::vector<int> onLine;
        for (int s = 0; s < 64 && onLine.size() < 8; ++s) {
            const int top = ppu.oam[static_cast<size_t>(s * 4)] + 1;
            if (y >= top && y < top + height)
                onLine.push_back(s);
        }
        for (int x = 0; x < 256; ++x) {
            int value = 0;
            int colour = PaletteColour(ppu.palette, 0);
            if (showBackground && (x >= 8 || (ppu.mask & 0x02) != 0)) {
                const int px = (originX + x) % 512;
                const int py = (originY + y) % 480;
                const auto nametable = ppu.nametables.subspan(static_cast<size_t>((px / 256) * 1024), 1024);
                const int column = (px % 256) / 8;
                const int row = (py % 240) / 8;
                const int tile = nametable[static_cast<size_t>(row * 32 + column)];
                value = PatternValue(ppu.chr, backgroundTable, tile, px % 8, py % 8);
                const uint8_t attribute = nametable[static_cast<size_t>(960 + (row / 4) * 8 + column / 4)];
                const int subpalette = (attribute >> (((row % 4) / 2) * 4 + ((column % 4) / 2) * 2)) & 3;
                if (value != 0)
                    colour = PaletteColour(ppu.palette, subpalette * 4 + value);
            }
            if (showSprites && (x >= 8 || (ppu.mask & 0x04) != 0)) {
                for (const int s : onLine) {
                    const auto entry = ppu.oam.subspan(static_cast<size_t>(s * 4), 4);
                    const int left = entry[3];
                    if (x < left || x >= left + 8)
                        continue;
                    const int attributes = entry[2];
                    const int sx = (attributes & 0x40) != 0 ? 7 - (x - left) : x - left;
                    const int line = y - (entry[0] + 1);
                    const int sy = (attributes & 0x80) != 0 ? height - 1 - line : line;
                    const int tile = tall ? (entry[1] & ~1) + sy / 8 : entry[1];
                    const int table = tall ? entry[1] & 1 : spriteTable;
                    const int spriteValue = PatternValue(ppu.chr, table, tile, sx, sy % 8);
                    if (spriteValue == 0)
                        continue;
                    if ((attributes & 0x20) == 0 || value == 0)
                        colour = PaletteColour(ppu.palette, 16 + (attributes & 3) * 4 + spriteValue);
                    break;
                }
            }
            picture[static_cast<size_t>(y * 256 + x)] = colour;
        }
    }
    return picture;
}

}  // namespace emulator
