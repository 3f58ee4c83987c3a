#pragma once
// The debug module's layout: the four nametables as the nametable view shows them, then the CHR
// column, the sprite-layer column and the column of attribute images and the sprite picker, each
// image in a frame with its caption. Also which surface a thumbnail shows and which rebuilds it asks
// for when that surface is missing.

#include "modules/kernels/SurfacePart.h"

#include <array>
#include <string>
#include <vector>

namespace qor::modules {

struct DebugInputs {
    double x0 = 0;
    double y0 = 0;
    double margin = 1;
    double screenwid = 256;
    double screenhei = 240;
    NamView view;
    bool nametablesExist = true;  // the four-nametable image is there
    bool sprites8x16 = false;
};

struct DebugFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double captionX = 0;  // the caption is centred on this point
    double captionY = 0;
    std::string caption;
};

struct DebugNametable {
    DebugFrame frame;
    SurfacePart source;  // at the frame's corner, half size
};

// The thumbnails' size in units of 256 pixels.
inline constexpr double DEBUG_SCALE = 0.5;

struct DebugLayout {
    double xB = 0;  // CHR column
    double xC = 0;  // sprite-layer column
    double xD = 0;  // attribute column
    bool nametables = false;
    std::array<DebugNametable, 4> nam;
    DebugFrame chr0, chr1, front, back, namAttributes, oamAttributes, picker;
};

DebugLayout LayOutDebug(const DebugInputs& in);

// What a thumbnail of a surface-update index shows.
enum class ThumbnailSurface { None, Chr0, Chr0In8x16, Chr1, Chr1In8x16, Back, Front };

struct ThumbnailPlan {
    ThumbnailSurface surface = ThumbnailSurface::None;
    std::vector<int> rebuildWhenMissing;  // entries of the surfaces' rebuild flags
};

ThumbnailPlan PlanThumbnail(double which, bool arrangement8x16);

}  // namespace qor::modules
