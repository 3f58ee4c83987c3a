#pragma once
// Moving a surface's pixels between it and a buffer, in the texture's own byte layout: rows of
// width x bytes per pixel, top row first. The application moves CHR pages this way each frame.

class IBuffer;

// The buffer of a transfer between it and the surface, after raising the error for a missing buffer
// ("Illegal Buffer Index %d") or surface ("surface does not exist %d"); null then.
IBuffer* Buffer_OfTransfer(int buffer, int surface);
// Reads the whole surface back and writes its rows at the buffer's position (a grow buffer grows,
// other kinds skip rows that do not fit); the position ends after the last row written. Nothing for
// a surface that does not exist.
void Buffer_GetSurface(IBuffer* buffer, int surface);
// Uploads width x height x bytes per pixel bytes from the offset as the surface's whole image; nothing
// when the buffer holds fewer bytes from there or the surface does not exist. The position stays.
void Buffer_SetSurface(IBuffer* buffer, int surface, int offset);
// The same image, of which only the rectangle (x, y, width, height), clipped to the surface, is
// uploaded: the rest of the surface keeps its pixels. For a large image of which little changed.
void Buffer_SetSurfaceRect(IBuffer* buffer, int surface, int offset, int x, int y, int width, int height);
