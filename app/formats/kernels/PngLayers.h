#pragma once
// What the canvas and CHR page PNG exports draw: their layers and, for each image drawn, the source
// rectangle and where and how large it lands, from the view state. The drawing itself is the shell's.

#include <array>
#include <optional>

namespace qor::formats {

// A part of a source image drawn at (x, y) scaled by `scale` in both directions, in the single
// precision the drawing call takes.
struct ImagePart {
    float left, top, width, height;
    float x, y, scale;
};

// The canvas as it is shown: PPU mask settings, the nametable being edited, scroll, zoom and size.
struct CanvasView {
    bool drawbg = true;
    bool drawsprites = true;
    double activeNam = 0;
    double viewx = 0, viewy = 0, viewz = 1;
    double canvaswid = 256, canvashei = 240;
};

// The layers, back to front: the background colour, the sprites behind, the nametable, the sprites
// in front. `sprites` is the window of both sprite images; `nametable` that of the four-nametable
// image, none when the background is hidden or the nametable is not one of 0-3.
struct CanvasLayers {
    bool backgroundColour;
    std::optional<ImagePart> sprites;
    std::optional<ImagePart> nametable;
};
CanvasLayers CanvasExportLayers(const CanvasView& view);

// The CHR view as it is shown and the image's rectangle (X, Y, W, H).
struct ChrView {
    double activeChr = 0;
    bool tall = false;  // 8x16 mode in a module that shows sprite pages
    double activecolindex = 0;
    double subpal = 0;
    double viewchrx = 0, viewchry = 0, viewchrz = 1;
    double x = 0, y = 0, width = 128, height = 128;
};

// Which page image, coloured with which of the eight sub-palettes, and its part on the page. The
// part stops at the page's edge: past it the background colour shows. None when nothing of the
// page is in the rectangle. `flags` are the rebuild flags of the page image, -1 where there is none.
struct ChrLayers {
    int page;
    bool tall;
    int subpalette;
    std::optional<ImagePart> part;
    std::array<int, 2> flags;
};
ChrLayers ChrExportLayers(const ChrView& view);

}  // namespace qor::formats
