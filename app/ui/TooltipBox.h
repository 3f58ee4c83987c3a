#pragma once
// The tooltip's box and texts for the controller's `tooltiptext`, drawn whatever decides whether it
// shows (DrawTooltip decides).

namespace qor::ui {

void DrawTooltipBox();

}  // namespace qor::ui
