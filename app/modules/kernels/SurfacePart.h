#pragma once
// One drawing of part of a surface: the source rectangle in surface pixels, the top-left corner it
// lands on and the factor it is scaled by in both directions.

namespace qor::modules {

struct SurfacePart {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double x = 0;
    double y = 0;
    double scale = 1;

    friend bool operator==(const SurfacePart&, const SurfacePart&) = default;
};

// The nametable view's scroll, zoom and canvas, as the modules that show it read them.
struct NamView {
    double viewx = 0;
    double viewy = 0;
    double viewz = 1;
    double canvaswid = 256;
    double canvashei = 240;
};

}  // namespace qor::modules
