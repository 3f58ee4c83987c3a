#pragma once
// The interface-overview picture's plan: the window's areas as the layout metrics place them, each
// a filled box with a one-pixel outline and its name written in its middle, on a dark ground that
// covers the whole surface. The picture is drawn from this plan at build time, and the tests read
// the drawn page back against it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/kernels/Layout.h"

namespace qor::ui {

// Colours as 0xRRGGBB.
inline constexpr uint32_t OVERVIEW_GROUND = 0x14141c;
inline constexpr uint32_t OVERVIEW_OUTLINE = 0xe8e8e8;

// Edges inclusive, in pixels of the surface.
struct OverviewArea {
    std::string_view label;
    int left, top, right, bottom;
    uint32_t fill;
};

// The nametable module's window, the one the editor opens with.
std::vector<OverviewArea> OverviewAreas(const shell::LayoutInputs& in);

}  // namespace qor::ui
