#pragma once
// The row of the four tint switches (greyscale, red, green and blue emphasis) that most modules
// place under their canvas: one fixed place whatever the module.

#include <array>

namespace qor::palette {

// Switches: greyscale, red, green, blue.
inline constexpr int EMPHASIS_SWITCHES = 4;

struct SwitchPlace {
    int x;
    int width;  // as passed to the switch; the switch widens an odd width by one
};

inline constexpr int EMPHASIS_ROW_LEFT = 335;
inline constexpr int EMPHASIS_ROW_BELOW_WORKSPACE = 257;
inline constexpr std::array<SwitchPlace, EMPHASIS_SWITCHES> EMPHASIS_ROW{{
    {EMPHASIS_ROW_LEFT, 73},
    {EMPHASIS_ROW_LEFT + 75, 41},
    {EMPHASIS_ROW_LEFT + 118, 51},
    {EMPHASIS_ROW_LEFT + 171, 42},
}};

constexpr int EmphasisRowTop(int workspaceTop) { return workspaceTop + EMPHASIS_ROW_BELOW_WORKSPACE; }

}  // namespace qor::palette
