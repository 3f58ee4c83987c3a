#pragma once
// The preview module: its scroll limits, its column of switches and the layers of the picture in
// the console's order. Here the view counts pixels of the four-nametable image, not zoomed pixels.

#include "modules/kernels/SurfacePart.h"

#include <array>
#include <optional>

namespace qor::modules {

// Scroll limits per zoom level (index = zoom; the levels not listed are 0).
inline constexpr int PREVIEW_ZOOM_LEVELS = 17;
inline constexpr std::array<int, PREVIEW_ZOOM_LEVELS> PREVIEW_VIEW_X_MAX{
    0, 256, 384, 0, 448, 0, 0, 0, 480, 0, 0, 0, 0, 0, 0, 0, 900};
inline constexpr std::array<int, PREVIEW_ZOOM_LEVELS> PREVIEW_VIEW_Y_MAX{
    0, 240, 360, 0, 420, 0, 0, 0, 448, 0, 0, 0, 0, 0, 0, 0, 900};

// The switches of the column, top to bottom.
enum class PreviewSwitch { Sprites, SpriteLimit, Flicker, Overscan, Background, LeftBackground, LeftSprites };
inline constexpr int PREVIEW_SWITCHES = 7;

struct PreviewSwitchRow {
    PreviewSwitch which;
    const char* tooltip;
};
extern const std::array<PreviewSwitchRow, PREVIEW_SWITCHES> PREVIEW_SWITCH_ROWS;

struct PreviewColumn {
    std::array<int, PREVIEW_SWITCHES> y{};  // each switch's top, from the workspace's top
    int separatorY = 0;                     // from the workspace's top
    int separatorSpace = 0;
    int step = 0;
};

// From the layout: the gap between the buttons' tops and the margin.
PreviewColumn LayOutPreviewColumn(int buttonSpace, int margin);

// Switch states from the numbers that hold them.
int SpriteLimitState(double spritelimit);
int FlickerState(double flickermode);
int OverscanState(double overscan);  // 0 none, 1 newer, 2 older; anything else shows none

struct PreviewFlags {
    bool drawsprites = true;
    bool drawbg = true;
    bool leftcolspr = true;
    bool leftcolbg = true;
};

struct PreviewLayers {
    double backdropWidth = 0;  // the backdrop is one screen, whatever the zoom
    double backdropHeight = 0;
    std::optional<SurfacePart> sprites;     // the same part of both sprite layers
    std::optional<SurfacePart> background;  // of the four-nametable image
};

// The picture at (x, y). The scroll is kept within the zoom's limits, so a view left over from a
// module that counts zoomed pixels stays inside the image.
PreviewLayers PlanPreview(const NamView& view, const PreviewFlags& flags, double x, double y);

}  // namespace qor::modules
