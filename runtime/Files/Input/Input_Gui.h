#pragma once
// Window positions in GUI coordinates, through the window-to-GUI matrix of the graphics layer:
// gui x = x*m00 + y*m10 + m30, gui y = x*m01 + y*m11 + m31, in single precision.

void IO_WindowToGui(float x, float y, float* gx, float* gy);
