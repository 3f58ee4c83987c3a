#pragma once
// The tooltip's box and texts for the controller's `tooltiptext`, drawn whatever decides whether it
// shows (DrawTooltip decides).

#include "ui/kernels/Tooltip.h"

namespace qor::ui {

// What the tooltip's placement reads of the controller: the pointer, the views and the interface.
TooltipScene ControllerTooltipScene();

void DrawTooltipBox();

}  // namespace qor::ui
