// Shift+Right and Shift+Up mirror the selected pixels; Ctrl+Right and Ctrl+Left turn the selection's
// top-left square a quarter.

#include "base/Commands.h"
#include "tools/SelectionCommand.h"
#include "tools/ToolBinding.h"

QOR_BIND_TOOL(FLIP_H, RunFlipH, -1, -1)
QOR_BIND_TOOL(FLIP_V, RunFlipV, -1, -1)
QOR_BIND_TOOL(ROTATE_RIGHT, RunRotateR, -1, -1)
QOR_BIND_TOOL(ROTATE_LEFT, RunRotateL, -1, -1)

KRL_SCRIPT(RunFlipH) { qor::tools::RunSelectionCommand(qor::tools::Transform::FlipH); }
KRL_SCRIPT(RunFlipV) { qor::tools::RunSelectionCommand(qor::tools::Transform::FlipV); }
KRL_SCRIPT(RunRotateR) { qor::tools::RunSelectionCommand(qor::tools::Transform::RotateR); }
KRL_SCRIPT(RunRotateL) { qor::tools::RunSelectionCommand(qor::tools::Transform::RotateL); }
