// The toolbar's and the hotkeys' project commands, Ctrl+N, Ctrl+O and Ctrl+S: the first three rows
// of the tool table, bound to the project commands the File menu runs.

#include "tools/ToolBinding.h"

QOR_BIND_TOOL(0, RunNew, -1, -1)
QOR_BIND_TOOL(1, BtScrImportQor, -1, -1)
QOR_BIND_TOOL(2, RunSave, -1, -1)
