/*
 * Builds GL programs and keeps them, along with input layouts, in maps keyed by handles.
 * CreateProgram compiles both stages behind fixed preludes, links them, checks the result against
 * the caller's block layouts, and then fixes block bindings and sampler units once, so later calls
 * deal in slots alone. Vertex and pixel constant buffers share GL's single range of uniform
 * binding points, split at PIXEL_BINDING_BASE; CreateProgram and SetConstantBuffer must apply the
 * same split. Destroying an object also clears it from m_pipeline if it is the current one.
 */
#include "platform/gl/gl_device.h"

namespace platform::gl {

namespace {

// Every vertex stage writes gl_Position through krl_ToClip: it turns rows over for targets other than
// the window and remaps depth where the driver cannot clip at 0..1 itself.
constexpr const char* VERTEX_PRELUDE = R"(#version 330 core
uniform vec4 krl_ClipTransform;
vec4 krl_ToClip(vec4 p) { return vec4(p.x, p.y * krl_ClipTransform.x, p.z * krl_ClipTransform.y + p.w * krl_ClipTransform.z, p.w); }
)";
constexpr const char* PIXEL_PRELUDE = "#version 330 core\n";

constexpr int PIXEL_BINDING_BASE = 8;

// GL counts the terminating zero in the log's length and may report 0 for no log, so at least one
// byte is allocated and the text is then cut at its first zero.
std::string InfoLog(GLuint object, bool program)
{
    GLint length = 0;
    (program ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    (program ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, nullptr, text.data());
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

// Returns 0 on failure, with the driver's log in error and the shader object already deleted. The
// prelude and source are joined as one text, so the source must not carry a #version line of its
// own.
GLuint Compile(GLenum stage, const char* prelude, const std::string& source, std::string* error)
{
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {prelude, source.c_str()};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    *error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

// The program's index of a block member: members of a named block carry the block's name, arrays
// their first element's.
GLuint MemberIndex(GLuint program, const BlockMemberPlacement& placement)
{
    // For block "Frame" and member "lights" this tries "lights", "lights[0]", "Frame.lights" and
    // "Frame.lights[0]", in that order.
    const std::string names[] = {placement.member, placement.member + "[0]", placement.block + "." + placement.member,
        placement.block + "." + placement.member + "[0]"};
    for (const std::string& name : names) {
        const char* text = name.c_str();
        GLuint index = GL_INVALID_INDEX;
        glGetUniformIndices(program, 1, &text, &index);
        if (index != GL_INVALID_INDEX)
            return index;
    }
    return GL_INVALID_INDEX;
}

// The first difference between the caller's block layouts and the program's; empty when none.
std::string LayoutDifference(GLuint program, const ProgramDescription& description)
{
    for (const ConstantBlockBinding& block : description.constantBlocks) {
        const GLuint index = glGetUniformBlockIndex(program, block.name.c_str());
        GLint bytes = 0;
        // A size of 0 from the caller turns the check off, and a block the program lacks leaves
        // bytes at 0 and passes. A larger buffer is fine: a block needing 64 bytes accepts 80,
        // while one needing 96 is reported.
        if (block.bytes > 0 && index != GL_INVALID_INDEX)
            glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_DATA_SIZE, &bytes);
        if (bytes > block.bytes && block.bytes > 0)
            return "block " + block.name + " needs " + std::to_string(bytes) + " bytes, not "
                + std::to_string(block.bytes);
    }
    for (const BlockMemberPlacement& placement : description.placements) {
        const GLuint index = MemberIndex(program, placement);
        if (index == GL_INVALID_INDEX)
            continue;
        GLint blockIndex = -1;
        GLint offset = -1;
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
        // The block index is -1 for a uniform outside any block. It is tested before the cast,
        // which would otherwise turn it into GL_INVALID_INDEX, the same value an unknown block
        // name gives.
        if (blockIndex < 0
            || static_cast<GLuint>(blockIndex) != glGetUniformBlockIndex(program, placement.block.c_str())
            || offset != placement.offset)
            return "uniform " + placement.member + " lies at " + std::to_string(offset) + ", not at "
                + std::to_string(placement.offset) + " of block " + placement.block;
    }
    return {};
}

// Called before each compile, so the stage is already recorded when Compile fails. It stays at
// Pixel after a link or layout error and after success too, so it means something only with a
// compile failure.
void Blame(const ProgramDescription& description, ShaderStage stage)
{
    if (description.failedStage != nullptr)
        *description.failedStage = stage;
}

}  // namespace

Result GlDevice::CreateProgram(const ProgramDescription& description, ProgramId* out, std::string* error)
{
    *out = {};
    if (Failed(Status()))
        return m_lost;
    Blame(description, ShaderStage::Vertex);
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_PRELUDE, description.vertexSource, error);
    if (vertex == 0)
        return Result::InvalidArgument;
    Blame(description, ShaderStage::Pixel);
    const GLuint pixel = Compile(GL_FRAGMENT_SHADER, PIXEL_PRELUDE, description.pixelSource, error);
    if (pixel == 0) {
        glDeleteShader(vertex);
        return Result::InvalidArgument;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, pixel);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    for (const AttributeBinding& attribute : description.attributes)
        glBindAttribLocation(program, attribute.location, attribute.name.c_str());
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(pixel);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        *error = InfoLog(program, true);
        glDeleteProgram(program);
        return Result::InvalidArgument;
    }
    *error = LayoutDifference(program, description);
    if (!error->empty()) {
        glDeleteProgram(program);
        return Result::InvalidArgument;
    }
    // A block in slot 2 gets binding 2 for the vertex stage and 10 for the pixel stage.
    for (const ConstantBlockBinding& block : description.constantBlocks) {
        const GLuint index = glGetUniformBlockIndex(program, block.name.c_str());
        if (index != GL_INVALID_INDEX)
            glUniformBlockBinding(
                program, index, block.slot + (block.stage == ShaderStage::Pixel ? PIXEL_BINDING_BASE : 0));
    }
    // glUniform1i writes to the program in use, hence the switch around the loop. A sampler name
    // the program lacks gives location -1, which GL ignores.
    glUseProgram(program);
    for (const SamplerBinding& sampler : description.samplers)
        glUniform1i(glGetUniformLocation(program, sampler.name.c_str()), sampler.slot);
    glUseProgram(0);
    m_pipeline.statesChanged = true;
    out->value = NewHandle();
    m_programs.emplace(out->value, ProgramRecord{program, glGetUniformLocation(program, "krl_ClipTransform"), {}});
    return Result::Ok;
}

void GlDevice::DestroyProgram(ProgramId program)
{
    const auto found = m_programs.find(program.value);
    if (found == m_programs.end())
        return;
    if (m_pipeline.program == program)
        m_pipeline.program = {};
    glDeleteProgram(found->second.name);
    m_programs.erase(found);
}

Result GlDevice::CreateInputLayout(std::span<const InputElement> elements, InputLayoutId* out)
{
    *out = {};
    if (Failed(Status()))
        return m_lost;
    // All elements are checked before a handle is made, so a refused layout leaves nothing behind.
    // Locations run from 0 to 15.
    for (const InputElement& element : elements)
        if (element.location < 0 || element.location >= 16 || element.offset < 0)
            return Result::InvalidArgument;
    out->value = NewHandle();
    m_layouts.emplace(out->value, std::vector<InputElement>(elements.begin(), elements.end()));
    return Result::Ok;
}

void GlDevice::DestroyInputLayout(InputLayoutId layout)
{
    if (m_pipeline.layout == layout) {
        m_pipeline.layout = {};
        m_pipeline.inputChanged = true;
    }
    m_layouts.erase(layout.value);
}

// Binds at once rather than at the next draw. Slots 0 to 7 are valid for each stage, and an
// unknown buffer id unbinds the slot.
void GlDevice::SetConstantBuffer(ShaderStage stage, int slot, BufferId buffer)
{
    if (slot < 0 || slot >= PIXEL_BINDING_BASE)
        return;
    const auto found = m_buffers.find(buffer.value);
    glBindBufferBase(GL_UNIFORM_BUFFER, slot + (stage == ShaderStage::Pixel ? PIXEL_BINDING_BASE : 0),
        found == m_buffers.end() ? 0 : found->second.name);
}

}  // namespace platform::gl
