/*
 * Maps a window position to GUI coordinates with a matrix fetched afresh each call.
 */
#include "Files/Input/Input_Gui.h"

#include "Files/Services/GraphicsServices.h"

void IO_WindowToGui(float x, float y, float* gx, float* gy)
{
    float m[16];
    g_GraphicsServices.windowToGuiMatrix(m);
    *gx = x * m[0] + y * m[4] + m[12];
    *gy = x * m[1] + y * m[5] + m[13];
}
