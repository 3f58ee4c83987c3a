/*
 * Looks the buffer up together with its surface, then passes on the rectangle.
 */
#include "AppLayer/SurfaceUpload.h"

#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"

void krl::SetSurfaceRect(int buffer, int surface, int x, int y, int width, int height)
{
    Buffer_SetSurfaceRect(Buffer_OfTransfer(buffer, surface), surface, 0, x, y, width, height);
}
