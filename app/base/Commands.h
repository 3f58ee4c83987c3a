#pragma once
// The editor's commands (base/kernels/CommandTable.h), their scripts declared.

#include "AppLayer/Krl.h"
#include "base/kernels/CommandTable.h"

#define QOR_DECLARE_COMMAND(Script, Hotkey, Menu, Tooltip) KRL_DECLARE_SCRIPT(Script);
QOR_COMMANDS(QOR_DECLARE_COMMAND)
#undef QOR_DECLARE_COMMAND
