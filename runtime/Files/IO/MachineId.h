#pragma once
// The machine's installation identifier (/etc/machine-id), or "NOT SUPPORTED" when it cannot be read.
// Machine-bound map files and os_get_info's "udid" use it.

#include <cstdio>
#include <string>

std::string Platform_GetMachineId();
// The identifier as read from an open machine-id file: its first line without the line end, at most
// 127 bytes and cut at a NUL; "NOT SUPPORTED" when that is empty.
std::string Platform_ReadMachineId(FILE* file);
