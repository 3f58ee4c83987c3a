/*
 * Computes where the nametable and CHR areas lie and where each widget of the button column goes.
 * ColumnEntries holds the column's fixed order, and PlaceColumn walks it from the top down, giving
 * each shown entry a y position. The placed widgets point into that one list instead of copying
 * it.
 */
#include "nametable/kernels/NamLayout.h"
#include "base/kernels/CommandTable.h"

#include <cmath>

namespace qor::nametable {

ModuleAreas AreasOf(double workspaceX, double workspaceY, double canvasWidth, double canvasHeight, double margin)
{
    ModuleAreas a;
    a.namX = workspaceX;
    a.namY = workspaceY;
    a.namW = canvasWidth;
    a.namH = canvasHeight;
    a.namR = a.namX + a.namW;
    a.namD = a.namY + a.namH;
    a.chrX = workspaceX + canvasWidth + margin;
    a.chrY = workspaceY;
    a.chrW = canvasWidth;
    // The height is the canvas width on purpose of shape: the CHR area is square, whatever the
    // canvas height.
    a.chrH = canvasWidth;
    return a;
}

const std::vector<ColumnEntry>& ColumnEntries()
{
    using W = ColumnWidget;
    using K = WidgetKind;
    // Built on the first call and kept for the whole run, so the entry pointers that PlaceColumn
    // hands out stay valid. The order here is the order on screen.
    static const std::vector<ColumnEntry> entries{
        {W::DrawSprites, K::Switch, false, qor::tooltip::BtDrawSprSwitch},
        {W::SpriteLimit, K::Switch, false, qor::tooltip::BtScrSprLimitToggle},
        {W::Flicker, K::Switch, false, qor::tooltip::BtScrSprFlickerMode},
        {W::Overscan, K::Switch, false, qor::tooltip::BtScrOverscanToggle},
        {W::Separator, K::Separator, false, ""},
        {W::NametableSwitch, K::Switch, false,
            "Select Nametable 0-3#\nSelects which of the four hardware nametables to edit.\nWarning: this ignores "
            "hardware mirroring, so it should\nbe used more as workplace for tiles."},
        {W::Animation, K::Switch, true,
            "Animates the Nametables#\nSwaps nametables to simulate an animation.\nConfigure delays under File -> "
            "Preferences.\n\nReminder: the NES can only update a fraction\nof the nametables per frame."},
        {W::BackgroundBank, K::Switch, false, qor::tooltip::BtScrBgbankSwitch},
        {W::Separator, K::Separator, false, ""},
        {W::RandomNametable, K::Button, false,
            "Randomize Nametable#\nFills the nametable with random data.\nTiles will be chosen at random\nfrom 0 to "
            "the last unique tile,\nand attributes from 0-3."},
        {W::FillNametable, K::Button, false,
            "Fill with tile#\nFills the entire nametable\nor an area selected with the Tile tool.\n\nIf Draw Pixel is "
            "on, fills with\nthe currently selected CHR tile.\nIf no tile is selected, the nametable\nis filled the "
            "the empty tile (default $FF).\n\nDraw Attribute may be turned\noff to keep the attributes unchanged."},
        {W::EmptyTile, K::Button, false, ""},
    };
    return entries;
}

std::vector<PlacedWidget> PlaceColumn(double top, double buttonSpace, double margin, bool isPublic)
{
    const double step = buttonSpace - margin;
    // With a button space of 40 and a margin of 4, a button takes 36 and half a step is 18.
    const double half = std::floor(step / 2);
    std::vector<PlacedWidget> placed;
    double y = top;
    for (const ColumnEntry& entry : ColumnEntries()) {
        // Skipped before y moves, so a hidden entry leaves no gap.
        if (entry.developmentOnly && isPublic)
            continue;
        if (entry.kind == WidgetKind::Separator) {
            // A separator is drawn one margin higher and takes less room: with the same numbers y
            // moves on by 18 - 4 = 14.
            placed.push_back({&entry, y - margin});
            y += half - margin;
        } else {
            placed.push_back({&entry, y});
            y += step;
        }
    }
    return placed;
}

// Any value other than 0, negative ones too, counts as on.
int SpriteLimitState(double spriteLimit) { return spriteLimit != 0 ? 1 : 0; }
int FlickerState(double flickerMode) { return flickerMode != 0 ? 1 : 0; }

}  // namespace qor::nametable
