// The toolbar's and the hotkeys' project commands, Ctrl+N, Ctrl+O and Ctrl+S: the first three rows
// of the tool table, bound to the project commands the File menu runs.

#include "tools/ToolBinding.h"

QOR_BIND_TOOL(NEW, RunNew, -1, -1)
QOR_BIND_TOOL(OPEN, BtScrImportQor, -1, -1)
QOR_BIND_TOOL(SAVE, RunSave, -1, -1)
