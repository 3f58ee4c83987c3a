#pragma once
// The nametable option switches' rules: the two edit switches never both off, and the tile
// placer's direction cycling off, right, down, left, up.

namespace qor::commands {

struct DrawSwitches {
    bool attrs = true;
    bool pixels = true;
};

enum class DrawSwitch { Attrs, Pixels };

// Flips `flipped`; when both are then off, the other comes back on. True when the other moved.
bool ToggleDrawSwitch(DrawSwitches& switches, DrawSwitch flipped);

// The placer's next direction: 0 off, 1 right, 2 down, 3 left, 4 up, then off again.
int NextPlacerDirection(double direction);

}  // namespace qor::commands
