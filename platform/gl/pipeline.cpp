/*
 * Records the pipeline the caller asks for and brings GL up to date with it only when a draw needs
 * it. Most setters store a value and raise a changed flag; Draw then applies targets, rectangles,
 * states and input in that order, because applying targets raises the flags of the two steps after
 * it. Clears go straight to GL, and afterwards mark what they disturbed so that the next draw sets
 * it again. Row direction depends on the current target, so rectangles and the clip transform are
 * worked out from it at draw time.
 */
#include "platform/gl/gl_device.h"

#include <algorithm>

namespace platform::gl {

namespace {

// How one vertex element is described to GL; normalised has no effect when integer is set, since
// the integer pointer call takes no such argument.
struct AttributeFormat {
    GLint components;
    GLenum type;
    bool normalised;
    bool integer;
};

AttributeFormat AttributeFormatOf(ElementFormat format)
{
    switch (format) {
    case ElementFormat::Float1:
        return {1, GL_FLOAT, false, false};
    case ElementFormat::Float2:
        return {2, GL_FLOAT, false, false};
    case ElementFormat::Float3:
        return {3, GL_FLOAT, false, false};
    case ElementFormat::Float4:
        return {4, GL_FLOAT, false, false};
    // Normalised bytes reach the shader as floats, 255 as 1.0, while Uint8x4 below keeps 255 as
    // the integer 255.
    case ElementFormat::Unorm8x4:
        return {4, GL_UNSIGNED_BYTE, true, false};
    case ElementFormat::Uint8x4:
        return {4, GL_UNSIGNED_BYTE, false, true};
    }
    return {4, GL_FLOAT, false, false};
}

GLenum ModeOf(Topology topology)
{
    switch (topology) {
    case Topology::LineList:
        return GL_LINES;
    case Topology::LineStrip:
        return GL_LINE_STRIP;
    case Topology::TriangleList:
        return GL_TRIANGLES;
    case Topology::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case Topology::PointList:
        break;
    }
    return GL_POINTS;
}

}  // namespace

// ---- Targets ----

bool GlDevice::DrawingToBackBuffer() const
{
    // No colour and no depth target means the back buffer; a depth target alone already counts as
    // drawing off screen.
    return !m_pipeline.depth
        && std::none_of(m_pipeline.colour.begin(), m_pipeline.colour.end(), [](TextureId id) { return bool(id); });
}

// With a back buffer 720 rows high, a box at top 10 and 100 high starts at 720 - 10 - 100 = 610
// from the bottom; for top-first targets the top is used as it is.
int GlDevice::GlY(int top, int height) const { return DrawingBottomUp() ? m_backBufferHeight - top - height : top; }

void GlDevice::Attach(GLuint framebuffer, std::span<const TextureId> colour, TextureId depth)
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    GLenum drawBuffers[COLOUR_TARGET_SLOTS] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    // Goes through all slots, not just those given, because the framebuffer is reused and would
    // otherwise keep attachments from the previous set. An id without a record attaches name 0,
    // which detaches.
    for (int slot = 0; slot < COLOUR_TARGET_SLOTS; ++slot) {
        const TextureRecord* record = slot < static_cast<int>(colour.size()) ? FindTexture(colour[slot]) : nullptr;
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + slot,
            record != nullptr ? record->target : GL_TEXTURE_2D, record != nullptr ? record->name : 0, 0);
        if (record != nullptr)
            drawBuffers[slot] = GL_COLOR_ATTACHMENT0 + slot;
    }
    const TextureRecord* depthRecord = FindTexture(depth);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT,
        depthRecord != nullptr ? depthRecord->target : GL_TEXTURE_2D, depthRecord != nullptr ? depthRecord->name : 0,
        0);
    // Empty slots stay GL_NONE in their place, so shader output n still goes to attachment n when
    // a lower slot is empty.
    glDrawBuffers(COLOUR_TARGET_SLOTS, drawBuffers);
}

void GlDevice::SetRenderTargets(std::span<const TextureId> colour, TextureId depth)
{
    // Slots beyond the span are emptied, so an empty span with an empty depth id selects the back
    // buffer.
    for (int slot = 0; slot < COLOUR_TARGET_SLOTS; ++slot)
        m_pipeline.colour[slot] = slot < static_cast<int>(colour.size()) ? colour[slot] : TextureId{};
    m_pipeline.depth = depth;
    m_pipeline.targetsChanged = true;
}

void GlDevice::ApplyTargets()
{
    // The size is settled before anything is attached, since the rectangles applied next are
    // measured from the back buffer's height.
    if (DrawingToBackBuffer())
        FollowWindowSize();
    // The kept texture takes the place of the window's surface, but the pipeline's own slots stay
    // empty, so DrawingToBackBuffer still holds while DrawingBottomUp does not.
    if (DrawingToBackBuffer() && m_keptBackBuffer) {
        Attach(m_drawFramebuffer, std::span(&m_keptBackBuffer, 1), {});
    } else if (DrawingToBackBuffer()) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
    } else {
        Attach(m_drawFramebuffer, m_pipeline.colour, m_pipeline.depth);
    }
    // Which way rows run decides the rectangles and the front winding.
    m_pipeline.rectanglesChanged = true;
    m_pipeline.statesChanged = true;
    m_pipeline.targetsChanged = false;
}

// ---- Rectangles ----

void GlDevice::SetViewport(const Viewport& viewport)
{
    m_pipeline.viewport = viewport;
    m_pipeline.rectanglesChanged = true;
}

void GlDevice::SetScissor(const Box& box)
{
    m_pipeline.scissor = box;
    m_pipeline.rectanglesChanged = true;
}

void GlDevice::SetClip(const Box* box)
{
    m_pipeline.clipped = box != nullptr;
    m_pipeline.clip = box != nullptr ? *box : Box{};
    m_pipeline.rectanglesChanged = true;
    // ApplyRectangles sets only the scissor box and never switches the test on or off, so the
    // states are marked as well.
    m_pipeline.statesChanged = true;
}

void GlDevice::ApplyRectangles()
{
    const Viewport& viewport = m_pipeline.viewport;
    glViewport(viewport.x, GlY(viewport.y, viewport.height), viewport.width, viewport.height);
    glDepthRange(viewport.minDepth, viewport.maxDepth);
    // The rasterizer's scissor applies when it is enabled, otherwise the clip if there is one;
    // when both apply, the block below intersects them. A scissor from 0 to 100 and a clip from 60
    // to 200 leave 60 to 100.
    Box scissor = m_pipeline.rasterizer.scissor || !m_pipeline.clipped ? m_pipeline.scissor : m_pipeline.clip;
    if (m_pipeline.clipped && m_pipeline.rasterizer.scissor) {
        const Box& clip = m_pipeline.clip;
        scissor = {std::max(scissor.left, clip.left), std::max(scissor.top, clip.top),
            std::min(scissor.right, clip.right), std::min(scissor.bottom, clip.bottom)};
    }
    // Boxes that do not meet give a negative size, such as right 50 less left 80. GL rejects that
    // and would keep the old scissor, so it becomes 0 and nothing is drawn.
    glScissor(
        scissor.left, GlY(scissor.top, scissor.Height()), std::max(scissor.Width(), 0), std::max(scissor.Height(), 0));
    m_pipeline.rectanglesChanged = false;
}

// Sets the scissor because glClear obeys it but ignores the viewport. backBuffer means the
// window's own bottom-up surface, not the kept texture. The caller passes it in, as GlY answers
// for the draws' target, which may not be the one being cleared.
void GlDevice::ApplyClearClip(bool backBuffer)
{
    if (!m_pipeline.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Box& clip = m_pipeline.clip;
    const int y = backBuffer ? m_backBufferHeight - clip.bottom : clip.top;
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.left, y, std::max(clip.Width(), 0), std::max(clip.Height(), 0));
}

// ---- Program and vertex input ----

void GlDevice::SetProgram(ProgramId program) { m_pipeline.program = program; }

void GlDevice::SetInputLayout(InputLayoutId layout)
{
    // Handles come from a rising counter, so an equal id means the same layout and the attribute
    // pointers can stay.
    if (layout == m_pipeline.layout)
        return;
    m_pipeline.layout = layout;
    m_pipeline.inputChanged = true;
}

void GlDevice::SetVertexBuffer(BufferId buffer, int stride, int offset)
{
    if (buffer == m_pipeline.vertexBuffer && stride == m_pipeline.stride && offset == m_pipeline.offset)
        return;
    m_pipeline.vertexBuffer = buffer;
    m_pipeline.stride = stride;
    m_pipeline.offset = offset;
    m_pipeline.inputChanged = true;
}

// Points the vertex attributes at the current buffer in the current layout. If either id has no
// record, no attribute is enabled.
void GlDevice::ApplyInput()
{
    const auto buffer = m_buffers.find(m_pipeline.vertexBuffer.value);
    const auto layout = m_layouts.find(m_pipeline.layout.value);
    uint32_t enabled = 0;
    if (buffer != m_buffers.end() && layout != m_layouts.end()) {
        // Each pointer call below captures the buffer bound here, which is why the binding can be
        // dropped after the loop.
        glBindBuffer(GL_ARRAY_BUFFER, buffer->second.name);
        for (const InputElement& element : layout->second) {
            const AttributeFormat format = AttributeFormatOf(element.format);
            // GL takes the byte offset into the bound buffer in the form of a pointer: a buffer
            // offset of 64 and an element offset of 12 give 76.
            const auto* pointer
                = reinterpret_cast<const void*>(static_cast<intptr_t>(m_pipeline.offset + element.offset));
            if (format.integer)
                glVertexAttribIPointer(element.location, format.components, format.type, m_pipeline.stride, pointer);
            else
                glVertexAttribPointer(element.location, format.components, format.type,
                    format.normalised ? GL_TRUE : GL_FALSE, m_pipeline.stride, pointer);
            enabled |= 1u << element.location;
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    // Only differences from the last applied mask reach GL: going from 0b0111 to 0b0011 disables
    // location 2 alone. Locations must stay below 16 to be covered here.
    for (int location = 0; location < 16; ++location) {
        const uint32_t bit = 1u << location;
        if ((enabled & bit) != 0 && (m_enabledAttributes & bit) == 0)
            glEnableVertexAttribArray(location);
        else if ((enabled & bit) == 0 && (m_enabledAttributes & bit) != 0)
            glDisableVertexAttribArray(location);
    }
    m_enabledAttributes = enabled;
    m_pipeline.inputChanged = false;
}

// Uploads the y sign, z scale and z offset that fit the current target. Without clip control, z
// becomes 2z - 1, so 0.25 turns into -0.5. The program must already be in use, since glUniform4fv
// writes to the current one.
void GlDevice::ApplyClipTransform()
{
    ProgramRecord& program = m_programs.at(m_pipeline.program.value);
    const std::array<float, 4> value{
        DrawingBottomUp() ? 1.0f : -1.0f, m_clipControl ? 1.0f : 2.0f, m_clipControl ? 0.0f : -1.0f, 0.0f};
    // Uniforms belong to a program, so the last value is cached in each record. The cache starts
    // as zeros, which never equal a real value, so the first draw uploads.
    if (program.clipTransform >= 0 && value != program.clipValue) {
        glUniform4fv(program.clipTransform, 1, value.data());
        program.clipValue = value;
    }
}

// ---- Draws and clears ----

void GlDevice::Draw(Topology topology, int vertexCount, int firstVertex)
{
    // The check for a known program also covers the at() calls here and in ApplyClipTransform,
    // which throw on a missing id.
    if (vertexCount <= 0 || !m_programs.contains(m_pipeline.program.value) || m_lost != Result::Ok)
        return;
    // Has to come first: it raises the rectangle and state flags that are tested next.
    if (m_pipeline.targetsChanged)
        ApplyTargets();
    if (m_pipeline.rectanglesChanged)
        ApplyRectangles();
    if (m_pipeline.statesChanged)
        ApplyStates();
    if (m_pipeline.inputChanged)
        ApplyInput();
    glUseProgram(m_programs.at(m_pipeline.program.value).name);
    ApplyClipTransform();
    glDrawArrays(ModeOf(topology), firstVertex, vertexCount);
}

bool GlDevice::BoundAlone(TextureId target, const TextureRecord& record) const
{
    // A depth target of another size would limit a clear to the part the two share.
    const TextureRecord* depth = FindTexture(m_pipeline.depth);
    // glClear fills every enabled draw buffer, so a second bound colour target would be cleared
    // along with this one.
    return m_pipeline.colour[0] == target
        && std::none_of(m_pipeline.colour.begin() + 1, m_pipeline.colour.end(), [](TextureId id) { return bool(id); })
        && (depth == nullptr
            || (depth->description.width == record.description.width
                && depth->description.height == record.description.height));
}

void GlDevice::ClearColour(TextureId target, const float rgba[4])
{
    // An empty target means the back buffer. Its size is followed before the lookup, so that the
    // record found is the one for the current size.
    if (!target)
        FollowWindowSize();
    const TextureRecord* record = FindTexture(target ? target : m_keptBackBuffer);
    if (target && record == nullptr)
        return;
    if (record != nullptr && ClearClippedTexture(*record, rgba))
        return;
    // The target that draws go to, alone, is cleared where they go: changing a framebuffer's attachments
    // makes the driver check it again and draw what it queued for the old ones, twice a clear.
    const bool boundAlone = target ? BoundAlone(target, *record) : DrawingToBackBuffer();
    // Targets that are set but not yet applied are applied now, as GL may still have another
    // framebuffer bound.
    if (boundAlone) {
        if (m_pipeline.targetsChanged)
            ApplyTargets();
    } else if (record != nullptr) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_scratchFramebuffers[1]);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, record->target, record->name, 0);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
    }
    // At this point a null record can only mean the window's own surface; the kept back buffer has
    // a record and runs top first.
    ApplyClearClip(record == nullptr);
    // glClear obeys the colour mask, so a mask left by a blend state would keep some channels from
    // being cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear rather than glClearBufferfv: Mesa's llvmpipe leaves a stray pixel of the window's surface
    // uncleared with the latter.
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    if (boundAlone) {
        // The targets stay as they are; the scissor and the colour mask are the draws' again.
        m_pipeline.rectanglesChanged = true;
        m_pipeline.statesChanged = true;
        return;
    }
    // GL detaches a deleted texture only from bound framebuffers; left attached here, its storage
    // could outlive its deletion.
    if (record != nullptr)
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, record->target, 0, 0);
    ForgetAppliedState();
}

bool GlDevice::ClearClippedTexture(const TextureRecord& record, const float rgba[4])
{
    // A software renderer clears a scissored part of a target by drawing a quad over it, with all the
    // state a draw sets up; filling the texture's part costs it a fraction of that, and binds nothing.
    const TextureDescription& description = record.description;
    // The fill value is passed as RGBA floats, which a depth-stencil texture does not accept.
    if (!m_pipeline.clipped || !m_clearTexture || record.target != GL_TEXTURE_2D
        || description.format == TextureFormat::Depth24Stencil8)
        return false;
    const Box& clip = m_pipeline.clip;
    // The call does not clamp and raises an error for a region outside the texture, so the clip is
    // cut first: 200 to 300 on a texture 256 wide becomes 200 to 256.
    const Box part{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, description.width),
        std::min(clip.bottom, description.height)};
    if (part.Width() > 0 && part.Height() > 0)
        glClearTexSubImage(
            record.name, 0, part.left, part.top, 0, part.Width(), part.Height(), 1, GL_RGBA, GL_FLOAT, rgba);
    // True even when the clip misses the texture: there is nothing to fill, and the caller must
    // not go on to an ordinary clear.
    return true;
}

// Clears both depth and stencil of a texture, within the clip if one is set. An empty or unknown
// id does nothing, so the back buffer cannot be cleared this way.
void GlDevice::ClearDepthStencil(TextureId target, float depth, int stencil)
{
    const TextureRecord* record = FindTexture(target);
    if (record == nullptr)
        return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_scratchFramebuffers[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, record->target, record->name, 0);
    // The scratch framebuffer has no colour attachment here, so no colour buffer may be selected
    // for drawing.
    glDrawBuffer(GL_NONE);
    ApplyClearClip(false);
    // Both write masks limit glClear, so they are opened fully whatever the last depth-stencil
    // state left.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearDepth(depth);
    glClearStencil(stencil);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, record->target, 0, 0);
    // The framebuffer binding, scissor and masks are no longer those of the pipeline, so the next
    // draw has to set them again.
    ForgetAppliedState();
}

}  // namespace platform::gl
