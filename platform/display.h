#pragma once

#include "platform/geometry.h"

namespace platform {

// One monitor of the desktop, in desktop coordinates; the work area leaves out panels and docks.
struct Monitor {
    Rectangle bounds;
    Rectangle workArea;
    bool primary = false;
    // Pixels per inch across and down; 96 where the system does not say.
    float dpiX = 96.0f;
    float dpiY = 96.0f;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

}  // namespace platform
