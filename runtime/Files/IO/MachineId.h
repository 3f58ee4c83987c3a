#pragma once
// The machine's installation identifier (/etc/machine-id), or "NOT SUPPORTED" when it cannot be read.
// Machine-bound map files and os_get_info's "udid" use it.

#include <string>

std::string Platform_GetMachineId();
