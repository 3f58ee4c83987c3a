/*
 * Creates, fills, reads back, resolves and destroys textures, each held as a TextureRecord of GL
 * name, target and description. The record's description is what later calls check boxes, levels
 * and pitches against, so it must match the storage that was allocated. Reading and resolving
 * attach textures to scratch framebuffers, detach them afterwards and then call
 * ForgetAppliedState, since they disturb bindings the pipeline relies on. Updates and resolves
 * that fail their checks are dropped silently, while creation and reading return a Result.
 */
#include "platform/gl/gl_device.h"

#include <algorithm>
#include <vector>

namespace platform::gl {

namespace {

// GL can hold several error flags at once. The first one fetched decides the result, and the rest
// are drained so that they are not charged to a later call.
Result ResultOfGlError()
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return Result::Ok;
    while (glGetError() != GL_NO_ERROR) { }
    return error == GL_OUT_OF_MEMORY ? Result::OutOfMemory : Result::Failed;
}

// Right and bottom are exclusive: 0 to 4 fits a width of 4, while an empty box such as 2 to 2 is
// refused.
bool BoxInside(const Box& box, int width, int height)
{
    return box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height && box.left < box.right
        && box.top < box.bottom;
}

}  // namespace

// The pointer leads into m_textures and is valid only until that texture is erased.
const GlDevice::TextureRecord* GlDevice::FindTexture(TextureId texture) const
{
    const auto found = m_textures.find(texture.value);
    return found == m_textures.end() ? nullptr : &found->second;
}

Result GlDevice::CreateTexture(const TextureDescription& description, TextureId* out)
{
    *out = {};
    if (Failed(Status()))
        return m_lost;
    const PixelFormat pixel = PixelFormatOf(description.format);
    // An internal format of 0 marks a format that has no GL counterpart here. The sample limit is
    // taken as at least 1, so single-sampled textures pass even if m_maxSamples is 0.
    if (pixel.internal == 0 || description.width <= 0 || description.height <= 0 || description.width > m_maxTextureSize
        || description.height > m_maxTextureSize || description.mipLevels < 1 || description.samples < 1
        || description.samples > std::max(m_maxSamples, 1))
        return Result::InvalidArgument;
    // Errors left by earlier calls are discarded, or the check after allocation would blame this
    // texture for them.
    while (glGetError() != GL_NO_ERROR) { }
    TextureRecord record{
        0, description.samples > 1 ? GLenum(GL_TEXTURE_2D_MULTISAMPLE) : GLenum(GL_TEXTURE_2D), description};
    glGenTextures(1, &record.name);
    glBindTexture(record.target, record.name);
    if (description.samples > 1) {
        glTexImage2DMultisample(
            record.target, description.samples, pixel.internal, description.width, description.height, GL_TRUE);
    } else {
        // Each level halves the size but never drops below 1: a 256 by 4 texture has a level 3 of
        // 32 by 1. Passing no data allocates the storage with undefined contents.
        for (int level = 0; level < description.mipLevels; ++level)
            glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(pixel.internal),
                std::max(description.width >> level, 1), std::max(description.height >> level, 1), 0, pixel.format,
                pixel.type, nullptr);
        // GL's default maximum level is far above a normal chain. Without this limit a texture
        // with fewer levels would be incomplete under the mipmapped filters that CreateSampler
        // sets.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, description.mipLevels - 1);
    }
    glBindTexture(record.target, 0);
    if (const Result result = ResultOfGlError(); Failed(result)) {
        glDeleteTextures(1, &record.name);
        return result;
    }
    out->value = NewHandle();
    m_textures.emplace(out->value, record);
    return Result::Ok;
}

void GlDevice::UpdateTexture(TextureId texture, int level, const Box& box, const void* data, int rowPitch)
{
    const TextureRecord* record = FindTexture(texture);
    if (record == nullptr || record->target != GL_TEXTURE_2D || level < 0 || level >= record->description.mipLevels)
        return;
    const int width = std::max(record->description.width >> level, 1);
    const int height = std::max(record->description.height >> level, 1);
    const int pixelBytes = BytesPerPixel(record->description.format);
    // GL takes the row length in whole pixels, so the pitch must divide evenly: 1024 bytes at 4
    // bytes per pixel gives 256. A pitch shorter than the box's row would make rows overlap.
    if (!BoxInside(box, width, height) || rowPitch % pixelBytes != 0 || rowPitch < box.Width() * pixelBytes)
        return;
    const PixelFormat pixel = PixelFormatOf(record->description.format);
    glBindTexture(GL_TEXTURE_2D, record->name);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch / pixelBytes);
    glTexSubImage2D(GL_TEXTURE_2D, level, box.left, box.top, box.Width(), box.Height(), pixel.format, pixel.type, data);
    // The unpack row length is global to the context; left set, it would skew the next upload that
    // expects tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Result GlDevice::ReadTexture(TextureId texture, const Box& box, void* out, int rowPitch)
{
    if (Failed(Status()))
        return m_lost;
    // An empty id means the back buffer: the kept texture if there is one, otherwise the window's
    // own surface, which is read as Rgba8. A non-empty id that is unknown or multisampled is
    // refused.
    const TextureRecord* record = texture ? FindTexture(texture) : FindTexture(m_keptBackBuffer);
    if (texture && (record == nullptr || record->target != GL_TEXTURE_2D))
        return Result::InvalidArgument;
    const int width = record != nullptr ? record->description.width : m_backBufferWidth;
    const int height = record != nullptr ? record->description.height : m_backBufferHeight;
    const TextureFormat format = record != nullptr ? record->description.format : TextureFormat::Rgba8;
    const int pixelBytes = BytesPerPixel(format);
    if (!BoxInside(box, width, height) || rowPitch % pixelBytes != 0 || rowPitch < box.Width() * pixelBytes)
        return Result::InvalidArgument;
    const PixelFormat pixel = PixelFormatOf(format);
    auto* bytes = static_cast<uint8_t*>(out);
    // A texture's rows are copied out in the order they are stored, with no turning over, unlike
    // the window's below.
    if (record != nullptr) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scratchFramebuffers[0]);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, record->name, 0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glPixelStorei(GL_PACK_ROW_LENGTH, rowPitch / pixelBytes);
        glReadPixels(box.left, box.top, box.Width(), box.Height(), pixel.format, pixel.type, bytes);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    } else {
        // The window's rows run bottom-up: read them in GL's order and turn them over. Everything drawn
        // is finished first: the window's surface is not a texture the driver tracks reads of.
        glFinish();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ROW_LENGTH, rowPitch / pixelBytes);
        // The box counts from the top and GL from the bottom. In a window 600 high, a box from 10
        // to 30 starts at GL row 570.
        glReadPixels(box.left, height - box.bottom, box.Width(), box.Height(), pixel.format, pixel.type, bytes);
        std::vector<uint8_t> row(static_cast<size_t>(box.Width()) * pixelBytes);
        // Swaps rows from both ends towards the middle through one spare row; an odd middle row
        // stays put. Only the box's own bytes move, so padding between rows in the caller's buffer
        // is left as it was.
        for (int top = 0, bottom = box.Height() - 1; top < bottom; ++top, --bottom) {
            uint8_t* upper = bytes + static_cast<size_t>(top) * rowPitch;
            uint8_t* lower = bytes + static_cast<size_t>(bottom) * rowPitch;
            std::copy_n(upper, row.size(), row.data());
            std::copy_n(lower, row.size(), upper);
            std::copy_n(row.data(), row.size(), lower);
        }
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    ForgetAppliedState();
    return ResultOfGlError();
}

// Copies the whole top level of the source, averaging samples where it is multisampled. The sizes
// must be equal, and the destination must be single-sampled.
void GlDevice::ResolveTexture(TextureId destination, TextureId source)
{
    const TextureRecord* to = FindTexture(destination);
    const TextureRecord* from = FindTexture(source);
    if (to == nullptr || from == nullptr || to->target != GL_TEXTURE_2D
        || to->description.width != from->description.width || to->description.height != from->description.height)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scratchFramebuffers[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, from->target, from->name, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_scratchFramebuffers[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, to->name, 0);
    // The scratch framebuffer keeps the draw buffer its last user chose: a depth clear leaves none.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    // A blit is clipped by the scissor rectangle, so a leftover one would cut off part of the
    // copy.
    glDisable(GL_SCISSOR_TEST);
    const int width = to->description.width;
    const int height = to->description.height;
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, from->target, 0, 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The draw framebuffer is still the scratch one and the scissor test is off, so targets and
    // states must be applied again before the next draw.
    ForgetAppliedState();
}

void GlDevice::DestroyTexture(TextureId texture)
{
    const auto found = m_textures.find(texture.value);
    if (found == m_textures.end())
        return;
    // One texture may sit in several colour slots, so the loop goes on after a match. Clearing the
    // slots keeps the pipeline from holding an id whose record is gone.
    for (TextureId& slot : m_pipeline.colour)
        if (slot == texture) {
            slot = {};
            m_pipeline.targetsChanged = true;
        }
    if (m_pipeline.depth == texture) {
        m_pipeline.depth = {};
        m_pipeline.targetsChanged = true;
    }
    glDeleteTextures(1, &found->second.name);
    m_textures.erase(found);
}

}  // namespace platform::gl
