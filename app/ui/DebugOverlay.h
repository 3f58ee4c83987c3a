#pragma once
// The debug overlay's column: each row's colour and text, read from the controller now.

#include <string>
#include <vector>

namespace qor::ui {

struct DebugRow {
    double colour = 0;
    std::string text;
};

std::vector<DebugRow> DebugOverlayRows();

}  // namespace qor::ui
