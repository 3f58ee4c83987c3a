#include "base/SurfacePixels.h"

#include "AppLayer/BufferView.h"
#include "GameNames.h"
#include "base/Shell.h"

namespace qor {

std::vector<uint8_t> ReadSurface(const krl::Value& surface, int width, int height)
{
    const int size = width * height * 4;
    const krl::Value buffer = krl::CallScript(BufferCreate, size, buffer_fixed, 1);
    krl::buffer_get_surface(buffer, surface, 0);
    const auto bytes = krl::BufferBytes(buffer.Int()).Span(0, size);
    std::vector<uint8_t> pixels(bytes.begin(), bytes.end());
    krl::CallScript(BufferDelete, buffer);
    return pixels;
}

}  // namespace qor
