#pragma once

#include "platform/geometry.h"

namespace platform {

// One monitor of the desktop, in desktop coordinates; the work area leaves out panels and docks.
struct Monitor {
    Rectangle bounds;
    Rectangle workArea;
    bool primary = false;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

}  // namespace platform
