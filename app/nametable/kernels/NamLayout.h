#pragma once
// Where the nametable module puts its views and its column of widgets.

#include <string_view>
#include <vector>

namespace qor::nametable {

// The nametable view and the CHR view right of it, one margin apart; the CHR view is square.
struct ModuleAreas {
    double namX = 0, namY = 0, namW = 0, namH = 0, namR = 0, namD = 0;
    double chrX = 0, chrY = 0, chrW = 0, chrH = 0;
};
ModuleAreas AreasOf(double workspaceX, double workspaceY, double canvasWidth, double canvasHeight, double margin);

// The widgets of the column, in their order; the shell pairs each with its caption array and state.
enum class ColumnWidget {
    DrawSprites,
    SpriteLimit,
    Flicker,
    Overscan,
    NametableSwitch,
    Animation,
    BackgroundBank,
    RandomNametable,
    FillNametable,
    EmptyTile,
    Separator
};
enum class WidgetKind { Switch, Button, Separator };

struct ColumnEntry {
    ColumnWidget widget;
    WidgetKind kind;
    bool developmentOnly;      // left out of the released program
    std::string_view tooltip;  // empty for the separators and the empty-tile button, whose text is live
};
const std::vector<ColumnEntry>& ColumnEntries();

// An entry of the column at its top edge; a separator's y is where it is drawn.
struct PlacedWidget {
    const ColumnEntry* entry = nullptr;
    double y = 0;
};
std::vector<PlacedWidget> PlaceColumn(double top, double buttonSpace, double margin, bool isPublic);

// The switch states the column shows for the sprite limit (on at any non-0 limit) and the flicker mode.
int SpriteLimitState(double spriteLimit);
int FlickerState(double flickerMode);

}  // namespace qor::nametable
