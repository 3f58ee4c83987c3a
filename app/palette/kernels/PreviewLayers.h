#pragma once
// The part of a layer image that the palette module's screen preview shows: the view's scroll turned
// into image pixels for all three layers alike, with the leftmost eight columns left out when the
// mask hides them.

namespace qor::palette {

struct LayerPart {
    double left, top, width, height;
    double x;  // the part's screen offset from the preview's left edge
};

struct PreviewView {
    double viewx, viewy;  // the nametable view's scroll, in zoomed pixels
    double viewz;
    double canvasWidth, canvasHeight;
};

// `leftColumn` shows the leftmost eight pixels.
LayerPart PreviewLayerPart(const PreviewView& view, bool leftColumn);

}  // namespace qor::palette
