// The arrow keys' commands: the selected pixels moved one pixel, what leaves one edge coming back at
// the other.

#include "base/Commands.h"
#include "tools/SelectionCommand.h"
#include "tools/ToolBinding.h"

QOR_BIND_TOOL(SHIFT_LEFT, RunShiftLeft, -1, -1)
QOR_BIND_TOOL(SHIFT_RIGHT, RunShiftRight, -1, -1)
QOR_BIND_TOOL(SHIFT_DOWN, RunShiftDown, -1, -1)
QOR_BIND_TOOL(SHIFT_UP, RunShiftUp, -1, -1)

KRL_SCRIPT(RunShiftLeft) { qor::tools::RunSelectionCommand(qor::tools::Transform::ShiftLeft); }
KRL_SCRIPT(RunShiftRight) { qor::tools::RunSelectionCommand(qor::tools::Transform::ShiftRight); }
KRL_SCRIPT(RunShiftDown) { qor::tools::RunSelectionCommand(qor::tools::Transform::ShiftDown); }
KRL_SCRIPT(RunShiftUp) { qor::tools::RunSelectionCommand(qor::tools::Transform::ShiftUp); }
