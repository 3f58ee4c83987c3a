#pragma once
// The nametable view's status line and the Tile tool's corner marks around the tile under the pointer.

#include <array>
#include <string>
#include <vector>

namespace qor::nametable {

// One field of the status line: its text and its entry of the status colours (0 label, 1 value).
struct NamStatusField {
    std::string text;
    int colour = 0;
};
inline constexpr int STATUS_FIELDS = 13;
// The fields for pixel (x, y) of `nametable` over `tile` in sub-palette `attribute`; the pixel lies
// on one nametable (0-255, 0-239).
std::array<NamStatusField, STATUS_FIELDS> NamStatusFields(int nametable, int tile, int x, int y, int attribute);

// The view rectangle and its scroll and zoom.
struct NamView {
    double x = 0, y = 0, w = 0, h = 0;
    double scrollX = 0, scrollY = 0, zoom = 1;
};
// A corner mark: frame 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, at its 8 x 8 frame's corner.
struct NamCornerMark {
    int frame = 0;
    double x = 0, y = 0;
};
// The marks 2 pixels outside the tile that holds pixel (x, y), those whose corner lies inside the view.
std::vector<NamCornerMark> NamTileCornerMarks(const NamView& view, int x, int y);

}  // namespace qor::nametable
