#include "modules/kernels/PreviewModel.h"

#include "base/kernels/CommandTable.h"
#include "document/Nes.h"

#include <algorithm>
#include <cmath>

namespace qor::modules {

const std::array<PreviewSwitchRow, PREVIEW_SWITCHES> PREVIEW_SWITCH_ROWS{{
    {PreviewSwitch::Sprites, qor::tooltip::BtDrawSprSwitch},
    {PreviewSwitch::SpriteLimit, qor::tooltip::BtScrSprLimitToggle},
    {PreviewSwitch::Flicker, qor::tooltip::BtScrSprFlickerMode},
    {PreviewSwitch::Overscan, qor::tooltip::BtScrOverscanToggle},
    {PreviewSwitch::Background, qor::tooltip::BtDrawBgSwitch},
    {PreviewSwitch::LeftBackground,
        "Draw Background on the left column#\nToggles the register for enabling the drawing of\nbackground tiles on "
        "the leftmost 8 pixels column of the screen."},
    {PreviewSwitch::LeftSprites,
        "Draw Sprites on the left column#\nToggles the register for enabling the drawing of\nsprites on the leftmost "
        "8 pixels column of the screen."},
}};

PreviewColumn LayOutPreviewColumn(int buttonSpace, int margin)
{
    PreviewColumn column;
    column.step = buttonSpace - margin;
    const int half = column.step / 2;
    int y = 0;
    for (int n = 0; n < PREVIEW_SWITCHES; ++n) {
        column.y[static_cast<size_t>(n)] = y;
        if (n == 4) {
            // The separator between the show switches and the left-column ones, half a step.
            y += column.step;
            column.separatorY = y - margin;
            column.separatorSpace = half;
            y += half - margin;
        } else {
            y += column.step;
        }
    }
    return column;
}

int SpriteLimitState(double spritelimit) { return spritelimit != 0 ? 1 : 0; }

int FlickerState(double flickermode) { return flickermode != 0 ? 1 : 0; }

int OverscanState(double overscan)
{
    for (int state = 1; state <= 2; ++state) {
        if (overscan == state)
            return state;
    }
    return 0;
}

namespace {

double Limit(const std::array<int, PREVIEW_ZOOM_LEVELS>& limits, double zoom)
{
    const double level = std::floor(zoom);
    if (!(level >= 0 && level < PREVIEW_ZOOM_LEVELS))
        return 0;
    return limits[static_cast<size_t>(level)];
}

// The first source column of a layer: the leftmost tile column is skipped when it is masked.
double MaskedColumns(bool shown) { return shown ? 0 : nes::TILE_SIZE; }

}  // namespace

PreviewLayers PlanPreview(const NamView& view, const PreviewFlags& flags, double x, double y)
{
    PreviewLayers layers;
    layers.backdropWidth = nes::SCREEN_WIDTH;
    layers.backdropHeight = nes::SCREEN_HEIGHT;
    const double z = view.viewz;
    const double shownWidth = view.canvaswid / z;
    const double shownHeight = view.canvashei / z;
    // A masked column is cut from the source and the rest of the layer keeps its place on the
    // canvas: the destination moves by the cut columns at the zoom, not unzoomed.
    if (flags.drawsprites) {
        const double cut = MaskedColumns(flags.leftcolspr);
        layers.sprites = SurfacePart{cut, 0, shownWidth - cut, shownHeight, x + cut * z, y, z};
    }
    if (flags.drawbg) {
        const double cut = MaskedColumns(flags.leftcolbg);
        const double left = std::clamp(view.viewx, 0.0, Limit(PREVIEW_VIEW_X_MAX, z));
        const double top = std::clamp(view.viewy, 0.0, Limit(PREVIEW_VIEW_Y_MAX, z));
        layers.background = SurfacePart{left + cut, top, shownWidth - cut, shownHeight, x + cut * z, y, z};
    }
    return layers;
}

}  // namespace qor::modules
