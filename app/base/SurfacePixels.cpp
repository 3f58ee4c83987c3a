/*
 * Moves pixels between a drawing surface and plain bytes. Both directions go through a temporary
 * buffer from BufferCreate, which BufferDelete releases before the function returns.
 */
#include "base/SurfacePixels.h"

#include <algorithm>

#include "AppLayer/BufferView.h"
#include "GameNames.h"
#include "base/Shell.h"

namespace qor {

std::vector<uint8_t> ReadSurface(const krl::Value& surface, int width, int height)
{
    // Four bytes a pixel: a 16 by 8 surface takes 512.
    const int size = width * height * 4;
    const krl::Value buffer = krl::CallScript(BufferCreate, size, buffer_fixed, 1);
    krl::buffer_get_surface(buffer, surface, 0);
    const auto bytes = krl::BufferBytes(buffer.Int()).Span(0, size);
    // The bytes are copied out here because the span only views the buffer, which is deleted next.
    std::vector<uint8_t> pixels(bytes.begin(), bytes.end());
    krl::CallScript(BufferDelete, buffer);
    return pixels;
}

// The buffer is sized from the length of pixels alone, so the caller must pass width * height * 4
// bytes for the surface.
void WriteSurface(const krl::Value& surface, std::span<const uint8_t> pixels)
{
    const int size = static_cast<int>(pixels.size());
    const krl::Value buffer = krl::CallScript(BufferCreate, size, buffer_fixed, 1);
    const auto bytes = krl::BufferBytes(buffer.Int()).Span(0, size);
    // The buffer must be filled before buffer_set_surface uploads it.
    std::copy(pixels.begin(), pixels.end(), bytes.begin());
    krl::buffer_set_surface(buffer, surface, 0);
    krl::CallScript(BufferDelete, buffer);
}

}  // namespace qor
