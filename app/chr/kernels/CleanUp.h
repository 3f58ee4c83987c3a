#pragma once
// The CHR clean-up over the pages' RGBA working copies: blanking unused tiles, packing used tiles to
// the front, merging duplicates and giving the background and the sprites copies of their own. The
// tile bytes of the nametables and of the OAM are rewritten so that the picture stays the same;
// attribute bytes and the OAM's Y, attribute and X bytes are never touched.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qor::chr {

struct CleanDocument {
    std::span<uint8_t> page0;       // working copy of page 0, 128 x 128 RGBA
    std::span<uint8_t> page1;       // working copy of page 1
    std::span<uint8_t> nametables;  // the four nametables' 4096 bytes
    std::span<uint8_t> oam;         // 64 sprites of 4 bytes
};

struct CleanSettings {
    int pages = 0;  // 0 page 0, 1 page 1, 2 both
    bool background = false;
    bool sprites = false;
    bool allNametables = true;
    bool pairs = false;      // tiles 2k and 2k + 1 handled as one 8x16 pair
    bool dropUnused = true;  // the sorts leave the slots after the copies blank
    bool selectedOnly = false;
    int activeNametable = 0;
    int backgroundPage = 0;
    int spritePage = 0;
    // The CHR tile selection, in cells of the order the view shows (right and bottom exclusive), and
    // the page it lies on; `selection` is false when there is none or it is a single tile.
    bool selection = false;
    int selLeft = 0, selUp = 0, selRight = 0, selDown = 0;
    int selectionPage = 0;
    bool selectionIn8x16 = false;
    int blankColour = 0;  // 0xBBGGRR of pixel value 0
};

// Blanks the tiles of the chosen pages that nothing counted uses (inside the selection only when
// asked).
void ClearUnusedTiles(const CleanDocument& doc, const CleanSettings& settings);

// Packs the used tiles of the chosen pages to the front in ascending order, rewriting the references
// of the ticked kinds (visible sprites only); the unused tiles fill the end or are dropped.
void SortUsedTiles(const CleanDocument& doc, const CleanSettings& settings);

// Blanks every tile (pair) identical to a lower one and moves its references to that first copy.
void ClearDupliTiles(const CleanDocument& doc, const CleanSettings& settings);

// Gives the background and the sprites separate packed copies of their tiles. Returns a line for
// every page it leaves unchanged, and why.
std::vector<std::string> SortDupliTiles(const CleanDocument& doc, const CleanSettings& settings);

}  // namespace qor::chr
