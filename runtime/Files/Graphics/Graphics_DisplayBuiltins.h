#pragma once
// The display_ built-ins: the monitor's size and refresh rate, the frame loop's sleep margin and
// timing method, a display reset with new antialiasing and vertical-sync settings (taken at the start
// of the next frame), and the system cursor in desktop coordinates. Wezo_GetCPUDetails answers 0.

// Registers them with the window built-ins.
void Display_InitFunctions();
