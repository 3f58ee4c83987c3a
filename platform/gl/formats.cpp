/*
 * Translates the device's texture formats and its numbered blend, compare and stencil settings
 * into the GL enums that the rest of the device hands to the driver. The functions are pure
 * lookups with no shared state, and an input outside a table gives a fixed fallback rather than an
 * error.
 */
#include "platform/gl/gl_device.h"

namespace platform::gl {

PixelFormat PixelFormatOf(TextureFormat format)
{
    switch (format) {
    case TextureFormat::Rgba8:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::Bgra4:
        // Blue in the lowest four bits, alpha in the highest.
        return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
    case TextureFormat::R8:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::Rg8:
        return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE};
    case TextureFormat::R16Float:
        return {GL_R16F, GL_RED, GL_HALF_FLOAT};
    case TextureFormat::R32Float:
        return {GL_R32F, GL_RED, GL_FLOAT};
    case TextureFormat::Rgba16Float:
        return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case TextureFormat::Rgba32Float:
        return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
    case TextureFormat::Depth24Stencil8:
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    // Gives the all-zero triple, whose internal format is no valid GL format.
    case TextureFormat::Unknown:
        break;
    }
    return {};
}

GLenum BlendFactorOf(int factor)
{
    switch (factor) {
    case 2:
        return GL_ONE;
    case 3:
        return GL_SRC_COLOR;
    case 4:
        return GL_ONE_MINUS_SRC_COLOR;
    case 5:
        return GL_SRC_ALPHA;
    case 6:
        return GL_ONE_MINUS_SRC_ALPHA;
    case 7:
        return GL_DST_ALPHA;
    case 8:
        return GL_ONE_MINUS_DST_ALPHA;
    case 9:
        return GL_DST_COLOR;
    case 10:
        return GL_ONE_MINUS_DST_COLOR;
    case 11:
        return GL_SRC_ALPHA_SATURATE;
    case 14:
        return GL_CONSTANT_COLOR;
    case 15:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    // Takes 1 as well as the gaps at 12 and 13 and numbers out of range.
    default:
        return GL_ZERO;
    }
}

GLenum CompareFunctionOf(int function)
{
    constexpr GLenum FUNCTIONS[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL};
    // The table starts at 1, so 4 reads entry 3, GL_LEQUAL; 0, 8 and the rest mean GL_ALWAYS.
    return function >= 1 && function <= 7 ? FUNCTIONS[function - 1] : GL_ALWAYS;
}

GLenum StencilOperationOf(int operation)
{
    constexpr GLenum OPERATIONS[] = {GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    // The table starts at 2, so 6 reads entry 4, GL_INVERT; 1 and numbers outside the range keep
    // the stencil value.
    return operation >= 2 && operation <= 8 ? OPERATIONS[operation - 2] : GL_KEEP;
}

}  // namespace platform::gl
