#pragma once

namespace platform {

// The standard pointer shapes the runtime offers; None hides the pointer over the window.
enum class SystemCursor {
    None,
    Arrow,
    Cross,
    IBeam,
    SizeNeSw,
    SizeNs,
    SizeNwSe,
    SizeWe,
    UpArrow,
    Wait,
    Hand,
    No,
    AppStarting,
    Help,
    SizeAll,
};

}  // namespace platform
