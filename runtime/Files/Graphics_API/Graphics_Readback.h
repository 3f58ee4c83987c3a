#pragma once
// Reading a rectangle of a texture back into CPU memory, reading one pixel of the screen as a script
// value, writing CPU pixels into a texture, copying part of one texture onto the current target, the
// viewport with its scissor rectangle, and which surface formats can be used.
//
// Rectangles come from scripts: they are clipped to the texture (x0 = max(x, 0); the clipped width is
// texture width - x0 when x + width passes the edge, else width + min(x, 0); height alike), a fully
// clipped one reads as null and writes nothing, and sizes are checked before anything is allocated.

#include <cstdint>

struct RValue;
struct TextureObject;

namespace Graphics {

// A new block of width x height pixels (the texture's bytes per pixel, rows top first) holding the
// clipped rectangle at its place, zero elsewhere; null when nothing is left after clipping or the size
// cannot be had. The caller frees it with MemoryManager_Free.
uint8_t* ReadPixels(TextureObject* texture, int x, int y, int width, int height);
// The same of the current render target (the back-buffer texture between targets); its surface format
// goes to format when given.
uint8_t* ReadTargetPixels(int x, int y, int width, int height, int* format);
// Writes width x height pixels (bytes of them given) into the clipped rectangle of the texture. Their
// rows start rowPitch bytes apart (0: packed, width x bytes per pixel), so a rectangle can be taken
// out of a larger image.
void WritePixels(
    const void* pixels, int bytes, TextureObject* texture, int x, int y, int width, int height, int rowPitch = 0);
// Draws a part of the source onto the current target (which the caller has made the destination).
void CopyTexturePart(
    TextureObject* destination, int x, int y, TextureObject* source, int sourceX, int sourceY, int width, int height);
// Stores the viewport and sets it, and the same rectangle as scissor rectangle, on the device; the
// viewport the device already holds is not sent again.
void SetViewport(int x, int y, int width, int height);
bool DeviceHasViewport(int x, int y, int width, int height);
bool IsSurfaceFormatSupported(int format);

}  // namespace Graphics

// The pixel at (x, y) of the back-buffer texture, whatever the target, decoded as the surface pixel
// built-ins decode theirs (an 8-bit colour format gives the real 0xAABBGGRR). False, with out real 0,
// outside the texture, without a device or for a format that has no decoding.
bool GR_D3D_ReadScreenPixel(int x, int y, RValue* out);
