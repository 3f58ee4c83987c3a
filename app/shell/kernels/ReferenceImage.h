#pragma once
// Where the reference picture is drawn: the part of the picture that covers the canvas (or the
// square over the CHR view), at the view's scroll and zoom, shrunk evenly when it is larger than
// that region. All window coordinates; no rounding.

#include <optional>

namespace qor::shell {

struct ReferenceView {
    bool overscan;     // the overscan overlay is on
    int module;        // the active module
    int contextLayer;  // 0: no popup open
    double show;       // the overlay's opacity; 0 or less hides it
    bool hasPicture;
    double pictureWidth, pictureHeight;
    bool overChr;  // over the CHR view, else over the nametable canvas
    double canvasWidth, canvasHeight;
    double scrollX, scrollY, viewZoom;       // the nametable view's
    double chrScrollX, chrScrollY, chrZoom;  // the CHR view's
    double workspaceX, workspaceY, middleAreaX;
    double windowZoom;
};

// The arguments of one sprite-part draw.
struct ReferenceDraw {
    double left, top, width, height;  // picture pixels
    double x, y;                      // window pixels
    double scale;
    double alpha;
};

// Nothing to draw: hidden by a popup, the overscan overlay, another module, no opacity or no picture.
std::optional<ReferenceDraw> PlaceReference(const ReferenceView& view);

}  // namespace qor::shell
