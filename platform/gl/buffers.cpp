/*
 * Creates, fills, maps and destroys OpenGL buffers behind the device's own handles; m_buffers ties
 * each handle to a GL name, target and description. A call binds the buffer just for its own work
 * and then leaves that target unbound. An unknown handle makes updates, unmaps and destruction do
 * nothing and makes mapping return null.
 */
#include "platform/gl/gl_device.h"

namespace platform::gl {

Result GlDevice::CreateBuffer(const BufferDescription& description, BufferId* out)
{
    *out = {};
    if (Failed(Status()))
        return m_lost;
    if (description.bytes <= 0)
        return Result::InvalidArgument;
    // Errors left by earlier calls are drained, so the check after the allocation sees those of
    // this buffer alone.
    while (glGetError() != GL_NO_ERROR) { }
    BufferRecord record{0,
        description.binding == BufferBinding::Vertex ? GLenum(GL_ARRAY_BUFFER) : GLenum(GL_UNIFORM_BUFFER),
        description};
    glGenBuffers(1, &record.name);
    glBindBuffer(record.target, record.name);
    glBufferData(record.target, description.bytes, nullptr,
        description.usage == BufferUsage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(record.target, 0);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        glDeleteBuffers(1, &record.name);
        return error == GL_OUT_OF_MEMORY ? Result::OutOfMemory : Result::Failed;
    }
    // The handle is made once the storage exists; on a failure *out stays empty.
    out->value = NewHandle();
    m_buffers.emplace(out->value, record);
    return Result::Ok;
}

void GlDevice::UpdateBuffer(BufferId buffer, int offset, int bytes, const void* data)
{
    const auto found = m_buffers.find(buffer.value);
    if (found == m_buffers.end() || offset < 0 || bytes <= 0 || offset + bytes > found->second.description.bytes)
        return;
    glBindBuffer(found->second.target, found->second.name);
    glBufferSubData(found->second.target, offset, bytes, data);
    glBindBuffer(found->second.target, 0);
}

void* GlDevice::MapBuffer(BufferId buffer, MapMode mode, int offset, int bytes)
{
    const auto found = m_buffers.find(buffer.value);
    if (found == m_buffers.end() || found->second.description.usage != BufferUsage::Dynamic || offset < 0 || bytes <= 0
        || offset + bytes > found->second.description.bytes || Failed(Status()))
        return nullptr;
    // Discard lets the driver drop the whole old content, even outside the mapped range. The other
    // mode does not wait for the GPU, so the caller must not overwrite bytes that a pending draw
    // still reads.
    const GLbitfield access
        = GL_MAP_WRITE_BIT | (mode == MapMode::Discard ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_UNSYNCHRONIZED_BIT);
    glBindBuffer(found->second.target, found->second.name);
    void* memory = glMapBufferRange(found->second.target, offset, bytes, access);
    glBindBuffer(found->second.target, 0);
    return memory;
}

void GlDevice::UnmapBuffer(BufferId buffer)
{
    const auto found = m_buffers.find(buffer.value);
    if (found == m_buffers.end())
        return;
    glBindBuffer(found->second.target, found->second.name);
    glUnmapBuffer(found->second.target);
    glBindBuffer(found->second.target, 0);
}

void GlDevice::DestroyBuffer(BufferId buffer)
{
    const auto found = m_buffers.find(buffer.value);
    if (found == m_buffers.end())
        return;
    // Otherwise the pipeline would keep the handle of a deleted buffer.
    if (m_pipeline.vertexBuffer == buffer) {
        m_pipeline.vertexBuffer = {};
        m_pipeline.inputChanged = true;
    }
    glDeleteBuffers(1, &found->second.name);
    m_buffers.erase(found);
}

}  // namespace platform::gl
