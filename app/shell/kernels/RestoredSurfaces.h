#pragma once
// Which view surfaces a restored document needs drawn again (flags of `surfneedsupdate`,
// shell/kernels/SurfaceNumbers.h). The pages are drawn from their own bytes; the
// nametables from theirs and the background's page; the sprite picker from OAM's tiles on the
// sprites' pages, coloured by the sprites' colours; the sprites from OAM and the picker; the palette images
// from the palettes. The registers (banks, sprite height, emphasis) colour and place every surface.

#include <array>
#include <cstdint>
#include <span>

#include "shell/kernels/SurfaceNumbers.h"

namespace qor::shell {

// The parts of the document a restore found different from what the surfaces show.
struct DocumentChanges {
    std::array<bool, 3> pages{};
    bool nametables = false;
    bool sprites = false;  // OAM
    bool palettes = false;  // the palette memory or the system palette
    bool spriteColours = false;  // the colours the sprites are drawn in, of those
    bool registers = false;
    // The pages the nametables' picture and the sprites are drawn from: every page unless told.
    std::array<bool, 3> backgroundPages{true, true, true};
    std::array<bool, 3> spritePages{true, true, true};
};

std::array<bool, surface::COUNT> SurfacesToRebuild(const DocumentChanges& changes);

// Rows [first, end) of an image, `rowBytes` a row: the rows from the first that differs between
// `before` and `after` to the last, empty (first == end) when they are the same. Images of unequal
// sizes differ in every row of the shorter.
struct RowRange {
    int first = 0, end = 0;
    bool operator==(const RowRange&) const = default;
};
RowRange DifferingRows(std::span<const uint8_t> before, std::span<const uint8_t> after, int rowBytes);

// The smallest rectangle of an image `width` pixels wide that holds every pixel differing between
// `before` and `after`, right and bottom exclusive; empty (left == right) when they are the same.
// Images of unequal sizes differ in the whole of the shorter.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PixelBox&) const = default;
};
PixelBox DifferingBox(std::span<const uint8_t> before, std::span<const uint8_t> after, int width, int pixelBytes);

}  // namespace qor::shell
