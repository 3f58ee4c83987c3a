#pragma once
// The running program's own file, as the system reports it.

#include <string>

// The full path of the running program's file; empty when the system does not tell it.
std::string Process_ExecutablePath();
