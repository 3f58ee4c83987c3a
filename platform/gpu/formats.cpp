/*
 * Gives the byte sizes by which rows of pixels and vertex elements are laid out in memory.
 */
#include "platform/gpu/device.h"

namespace platform::gpu {

int BytesPerPixel(TextureFormat format)
{
    switch (format) {
    case TextureFormat::Rgba8:
    case TextureFormat::R32Float:
    case TextureFormat::Depth24Stencil8:
        return 4;
    case TextureFormat::Bgra4:
    case TextureFormat::Rg8:
    case TextureFormat::R16Float:
        return 2;
    case TextureFormat::Rgba16Float:
        return 8;
    case TextureFormat::Rgba32Float:
        return 16;
    case TextureFormat::R8:
    case TextureFormat::Unknown:
        return 1;
    }
    // The cases name all the formats, so this is reached by a value outside the enum; 1 keeps a
    // size worked out from it from being zero.
    return 1;
}

int ElementBytes(ElementFormat format)
{
    switch (format) {
    case ElementFormat::Float1:
    // Four packed bytes take as much room as one float.
    case ElementFormat::Unorm8x4:
    case ElementFormat::Uint8x4:
        return 4;
    case ElementFormat::Float2:
        return 8;
    case ElementFormat::Float3:
        return 12;
    case ElementFormat::Float4:
        return 16;
    }
    return 16;
}

}  // namespace platform::gpu
