#include "Files/Graphics_API/Graphics_Shader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <strings.h>

#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_ShaderInputs.h"
#include "Files/Graphics_API/Graphics_ShaderPlacing.h"
#include "Files/Graphics_API/StateManager.h"

using namespace platform::gpu;

ShaderSelection g_ShaderSelection;

namespace {

std::vector<std::unique_ptr<DeviceShader>> s_shaders;

// ---- Reading stage records ----

class StageReader {
public:
    explicit StageReader(std::span<const uint8_t> data) : m_data(data) { }

    bool Word(uint64_t offset, uint32_t* out) const
    {
        if (offset + 4 > m_data.size())
            return false;
        std::memcpy(out, m_data.data() + offset, 4);
        return true;
    }
    bool Int(uint64_t offset, int* out) const
    {
        uint32_t word = 0;
        if (!Word(offset, &word) || word > 0x7FFFFFFFu)
            return false;
        *out = static_cast<int>(word);
        return true;
    }
    // A zero-terminated text at the offset stored in the word at `at`; an offset of 0 is the empty text.
    bool Text(uint64_t at, std::string* out) const
    {
        uint32_t offset = 0;
        if (!Word(at, &offset))
            return false;
        out->clear();
        if (offset == 0)
            return true;
        if (offset >= m_data.size())
            return false;
        const auto* begin = reinterpret_cast<const char*>(m_data.data() + offset);
        const size_t length = strnlen(begin, m_data.size() - offset);
        if (offset + length >= m_data.size())
            return false;
        out->assign(begin, length);
        return true;
    }
    // A table of count entries of `bytes` each: its start, checked to lie inside the data.
    bool Table(uint64_t at, int count, int bytes, uint64_t* start) const
    {
        uint32_t offset = 0;
        if (!Word(at, &offset))
            return false;
        *start = offset;
        return count == 0 || (offset != 0 && offset + uint64_t(count) * bytes <= m_data.size());
    }
    std::span<const uint8_t> Bytes(uint64_t offset, uint64_t size) const
    {
        return offset + size <= m_data.size() ? m_data.subspan(offset, size) : std::span<const uint8_t>();
    }

private:
    std::span<const uint8_t> m_data;
};

// ---- Device objects ----

ShaderStage StageOf(int stage) { return stage == 1 ? ShaderStage::Pixel : ShaderStage::Vertex; }

bool IsSampler(const std::string& name, const char* wanted)
{
    return name == wanted || name == std::string("sampler__") + wanted;
}

DeviceShader* ActiveShader()
{
    return DeviceShader_Get(g_ShaderSelection.active);
}

void Transpose(const uint8_t* source, uint8_t* target)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            std::memcpy(target + (column * 4 + row) * 4, source + (row * 4 + column) * 4, 4);
}

}  // namespace

// ---- Stage records ----

bool Shader_ParseStage(std::span<const uint8_t> data, ShaderStageInfo* out)
{
    const StageReader reader(data);
    ShaderStageInfo info;
    int counts[6] = {};
    if (!reader.Word(0, &info.value))
        return false;
    for (int i = 0; i < 6; ++i)
        if (!reader.Int(4 + 4 * i, &counts[i]))
            return false;
    const int bufferCount = counts[0], uniformCount = counts[1], samplerCount = counts[2], inputCount = counts[4];
    const int sourceSize = counts[5];
    uint64_t buffers = 0, uniforms = 0, samplers = 0, inputs = 0, source = 0;
    if (!reader.Table(28, bufferCount, 20, &buffers) || !reader.Table(32, uniformCount, 32, &uniforms)
        || !reader.Table(36, samplerCount, 12, &samplers) || !reader.Table(44, inputCount, 20, &inputs)
        || !reader.Table(48, sourceSize, 1, &source))
        return false;
    info.buffers.resize(bufferCount);
    for (int i = 0; i < bufferCount; ++i) {
        const uint64_t entry = buffers + 20 * uint64_t(i);
        ShaderStageInfo::ConstantBuffer& buffer = info.buffers[i];
        if (!reader.Text(entry, &buffer.name) || !reader.Int(entry + 4, &buffer.slot)
            || !reader.Int(entry + 16, &buffer.size) || buffer.size > SHADER_MAX_BUFFER_BYTES)
            return false;
    }
    info.uniforms.resize(uniformCount);
    for (int i = 0; i < uniformCount; ++i) {
        const uint64_t entry = uniforms + 32 * uint64_t(i);
        ShaderStageInfo::Uniform& uniform = info.uniforms[i];
        int* fields[] = {&uniform.buffer, &uniform.offset, &uniform.size, &uniform.kind, &uniform.columns,
            &uniform.rows, &uniform.elements};
        if (!reader.Text(entry, &uniform.name))
            return false;
        for (int field = 0; field < 7; ++field)
            if (!reader.Int(entry + 4 + 4 * field, fields[field]))
                return false;
    }
    info.samplers.resize(samplerCount);
    for (int i = 0; i < samplerCount; ++i) {
        const uint64_t entry = samplers + 12 * uint64_t(i);
        if (!reader.Text(entry, &info.samplers[i].name) || !reader.Int(entry + 4, &info.samplers[i].slot))
            return false;
    }
    info.inputs.resize(inputCount);
    for (int i = 0; i < inputCount; ++i) {
        const uint64_t entry = inputs + 20 * uint64_t(i);
        if (!reader.Text(entry, &info.inputs[i].semantic) || !reader.Int(entry + 4, &info.inputs[i].index))
            return false;
    }
    const std::span<const uint8_t> text = reader.Bytes(source, sourceSize);
    info.source.assign(text.begin(), text.end());
    *out = std::move(info);
    return true;
}

int Shader_UsageOf(const std::string& semantic)
{
    static constexpr const char* NAMES[] = {"POSITION", "COLOR", "NORMAL", "TEXCOORD", "BLENDWEIGHT", "BLENDINDICES",
        "PSIZE", "TANGENT", "BINORMAL", "TESSFACTOR", "POSITIONT", "FOG"};
    for (int usage = 1; usage <= 12; ++usage)
        if (strcasecmp(semantic.c_str(), NAMES[usage - 1]) == 0)
            return usage;
    return 4;
}

// ---- Device objects ----

int DeviceShader::CreateDeviceObjects(std::string* error)
{
    std::vector<AttributeBinding> attributeBindings;
    for (size_t i = 0; i < attributes.size(); ++i)
        attributeBindings.push_back({attributes[i], static_cast<int>(i)});
    std::vector<ConstantBlockBinding> blocks;
    std::vector<BlockMemberPlacement> placements;
    std::vector<SamplerBinding> samplerBindings;
    for (const ShaderStageInfo* stage : {&vertex, &pixel}) {
        const ShaderStage which = stage == &vertex ? ShaderStage::Vertex : ShaderStage::Pixel;
        for (const ShaderStageInfo::ConstantBuffer& buffer : stage->buffers)
            blocks.push_back({buffer.name, which, buffer.slot, buffer.size});
        for (const ShaderStageInfo::Uniform& uniform : stage->uniforms)
            if (uniform.buffer >= 0 && uniform.buffer < static_cast<int>(stage->buffers.size()))
                placements.push_back({stage->buffers[uniform.buffer].name, uniform.name, uniform.offset});
        for (const ShaderStageInfo::Sampler& sampler : stage->samplers)
            samplerBindings.push_back({sampler.name, sampler.slot});
    }
    // Without a device the lists are made all the same; the device objects follow at its creation.
    if (GR_D3D_Device != nullptr) {
        ShaderStage failed = ShaderStage::Vertex;
        const std::optional<ClipPosition> placing = Shader_PlainClipPosition(vertex, pixel, attributes, type);
        const ProgramDescription description{vertex.source, pixel.source, attributeBindings, blocks, samplerBindings,
            placements, &failed, placing ? &*placing : nullptr};
        if (Failed(GR_D3D_Device->CreateProgram(description, &program, error)))
            return failed == ShaderStage::Vertex ? -1 : -2;
        for (ShaderConstantBuffer& buffer : buffers) {
            GR_D3D_CheckResult(GR_D3D_Device->CreateBuffer(
                                   {buffer.size, BufferUsage::Default, BufferBinding::Constant}, &buffer.buffer),
                "GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
            buffer.changed = true;
        }
    }
    samplers.clear();
    uniforms.clear();
    const int vertexBuffers = static_cast<int>(vertex.buffers.size());
    for (int stage = 0; stage < 2; ++stage) {
        const ShaderStageInfo& info = stage == 0 ? vertex : pixel;
        for (const ShaderStageInfo::Sampler& sampler : info.samplers)
            samplers.push_back({sampler.name, sampler.slot, stage});
        for (const ShaderStageInfo::Uniform& uniform : info.uniforms) {
            // A uniform outside its stage's buffers, or past its buffer's end, is left out.
            const int buffer = uniform.buffer + (stage == 1 ? vertexBuffers : 0);
            if (uniform.buffer < 0 || uniform.buffer >= static_cast<int>(info.buffers.size())
                || int64_t{uniform.offset} + uniform.size > buffers[buffer].size)
                continue;
            uniforms.push_back({uniform.name, buffer, uniform.offset, uniform.size, uniform.kind, uniform.columns,
                uniform.rows, uniform.elements});
        }
    }
    inputs.clear();
    for (const ShaderStageInfo::Input& input : vertex.inputs)
        inputs.push_back({Shader_UsageOf(input.semantic), input.index});
    return 0;
}

void DeviceShader::ReleaseDeviceObjects()
{
    if (GR_D3D_Device != nullptr) {
        GR_D3D_Device->DestroyProgram(program);
        for (ShaderConstantBuffer& buffer : buffers)
            GR_D3D_Device->DestroyBuffer(buffer.buffer);
        for (const CachedLayout& cached : layouts)
            GR_D3D_Device->DestroyInputLayout(cached.layout);
    }
    program = {};
    for (ShaderConstantBuffer& buffer : buffers)
        buffer.buffer = {};
    samplers.clear();
    uniforms.clear();
    inputs.clear();
    layouts.clear();
    lastLayout = -1;
}

void DeviceShader::SetUniformData(int handle, const void* data, int bytes)
{
    if (handle < 0 || handle >= static_cast<int>(uniforms.size()) || bytes < 0)
        return;
    const ShaderUniform& uniform = uniforms[handle];
    ShaderConstantBuffer& buffer = buffers[uniform.buffer];
    uint8_t* target = buffer.copy.data() + uniform.offset;
    const auto* source = static_cast<const uint8_t*>(data);
    if (uniform.columns != 4 && uniform.elements != 0 && uniform.rows == 1) {
        // Each element of an array of short vectors starts a new 16-byte register.
        const int64_t element = int64_t{uniform.columns} * 4;
        const int64_t count = element > 0 ? bytes / element : 0;
        if (count < 1) {
            DebugConsole->Output("Trying to set too little data for shader uniform %s...\n", uniform.name.c_str());
            return;
        }
        if (count * 16 + element - 16 > uniform.size) {
            DebugConsole->Output("Trying to set too much data for shader uniform %s...\n", uniform.name.c_str());
            return;
        }
        for (int64_t i = 0; i < count; ++i)
            std::memcpy(target + i * 16, source + i * element, element);
        const int64_t left = std::min(bytes - count * element, uniform.size - count * 16);
        if (left > 0)
            std::memcpy(target + count * 16, source + count * element, left);
    } else if (uniform.columns == 4 && uniform.rows == 4 && uniform.kind == 5 && type == 1) {
        const int matrices = std::min(bytes, uniform.size) / 64;
        for (int i = 0; i < matrices; ++i)
            Transpose(source + 64 * i, target + 64 * i);
    } else if (std::min(bytes, uniform.size) > 0) {
        std::memcpy(target, source, std::min(bytes, uniform.size));
    }
    buffer.changed = true;
}

void DeviceShader::UploadConstantBuffers()
{
    if (GR_D3D_Device == nullptr)
        return;
    for (ShaderConstantBuffer& buffer : buffers) {
        if (buffer.changed && buffer.buffer) {
            GR_D3D_Device->UpdateBuffer(buffer.buffer, 0, buffer.size, buffer.copy.data());
            buffer.changed = false;
        }
        GR_D3D_Device->SetConstantBuffer(StageOf(buffer.stage), buffer.slot, buffer.buffer);
    }
}

InputLayoutId DeviceShader::GetInputLayout(int format)
{
    if (lastLayout >= 0 && layouts[lastLayout].format == format)
        return layouts[lastLayout].layout;
    for (size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].format == format) {
            lastLayout = static_cast<int>(i);
            return layouts[i].layout;
        }
    const std::vector<InputElement> elements = ShaderInputs_Layout(format, inputs);
    InputLayoutId layout;
    if (!elements.empty() && GR_D3D_Device != nullptr && Failed(GR_D3D_Device->CreateInputLayout(elements, &layout)))
        DebugConsole->Output(
            "Could not generate input layout (is there a mismatch between your shader and vertex format?)\n");
    layouts.push_back({format, layout});
    lastLayout = static_cast<int>(layouts.size()) - 1;
    return layout;
}

// ---- The table ----

int DeviceShader_Create(std::span<const uint8_t> vertexData, std::span<const uint8_t> pixelData,
    std::span<const std::string> attributes, int type, std::string* error)
{
    auto shader = std::make_unique<DeviceShader>();
    if (!Shader_ParseStage(vertexData, &shader->vertex))
        return -1;
    if (!Shader_ParseStage(pixelData, &shader->pixel))
        return -2;
    shader->attributes.assign(attributes.begin(), attributes.end());
    shader->type = type;
    for (int stage = 0; stage < 2; ++stage)
        for (const ShaderStageInfo::ConstantBuffer& info : (stage == 0 ? shader->vertex : shader->pixel).buffers) {
            ShaderConstantBuffer buffer;
            buffer.slot = info.slot;
            buffer.size = info.size;
            buffer.stage = stage;
            buffer.copy.assign(static_cast<size_t>(std::max(info.size, 0)), 0);
            shader->buffers.push_back(std::move(buffer));
        }
    const int result = shader->CreateDeviceObjects(error);
    if (result != 0) {
        shader->ReleaseDeviceObjects();
        return result;
    }
    s_shaders.push_back(std::move(shader));
    return static_cast<int>(s_shaders.size()) - 1;
}

DeviceShader* DeviceShader_Get(int number)
{
    return number >= 0 && number < static_cast<int>(s_shaders.size()) ? s_shaders[number].get() : nullptr;
}

int DeviceShader_Count() { return static_cast<int>(s_shaders.size()); }

void DeviceShader_FreeAll()
{
    GR_Shaders_ReleaseDeviceObjects();
    s_shaders.clear();
    GR_Shader_SetActive(-1, 0);
}

void GR_Shaders_ReleaseDeviceObjects()
{
    for (const std::unique_ptr<DeviceShader>& shader : s_shaders)
        shader->ReleaseDeviceObjects();
}

void GR_Shaders_RecreateDeviceObjects()
{
    for (const std::unique_ptr<DeviceShader>& shader : s_shaders) {
        shader->ReleaseDeviceObjects();
        std::string error;
        if (shader->CreateDeviceObjects(&error) != 0)
            DebugConsole->Output("A shader could not be made again: %s\n", error.c_str());
    }
}

void GR_Shader_SetActive(int number, int baseTextureStage)
{
    // A game shader binds constant buffers of its own over the built-in ones.
    if (g_ShaderSelection.active >= 0)
        StateBlock_DirtyGroups |= STATE_GROUP_BUILTIN_CONSTANTS;
    g_ShaderSelection.active = DeviceShader_Get(number) != nullptr ? number : -1;
    g_ShaderSelection.baseTextureStage = g_ShaderSelection.active >= 0 ? baseTextureStage : 0;
}

int DeviceShader_FindUniform(const DeviceShader& shader, const char* name)
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < shader.uniforms.size(); ++i) {
        const std::string& declared = shader.uniforms[i].name;
        if (declared == name
            || (declared.size() > 1 && declared[0] == '_' && declared.compare(1, std::string::npos, name) == 0))
            return static_cast<int>(i);
    }
    return -1;
}

int DeviceShader_FindSampler(const DeviceShader& shader, const char* name)
{
    if (name == nullptr)
        return -1;
    for (const ShaderSampler& sampler : shader.samplers)
        if (IsSampler(sampler.name, name))
            return sampler.slot;
    return -1;
}

// ---- Setters ----

namespace {

bool Write(int handle, const void* data, int64_t bytes)
{
    DeviceShader* shader = ActiveShader();
    if (handle < 0 || shader == nullptr || handle >= static_cast<int>(shader->uniforms.size()) || bytes > 0x7FFFFFFF)
        return false;
    shader->SetUniformData(handle, data, static_cast<int>(bytes));
    return true;
}

int Components(int count) { return std::clamp(count, 0, 4); }

}  // namespace

bool GR_Shader_SetUniformI(int handle, int count, const double values[4])
{
    int32_t slots[4] = {};
    for (int i = 0; i < Components(count); ++i)
        slots[i] = static_cast<int32_t>(values[i]);
    return Write(handle, slots, 4 * Components(count));
}

bool GR_Shader_SetUniformF(int handle, int count, const double values[4])
{
    float slots[4] = {};
    for (int i = 0; i < Components(count); ++i)
        slots[i] = static_cast<float>(values[i]);
    return Write(handle, slots, 4 * Components(count));
}

bool GR_Shader_SetUniformFArray(int handle, int count, const float* values)
{
    return Write(handle, values, 4 * int64_t{std::max(count, 0)});
}

bool GR_Shader_SetUniformIArray(int handle, int count, const int32_t* values)
{
    return Write(handle, values, 4 * int64_t{std::max(count, 0)});
}

bool GR_Shader_SetUniformMatrix(int handle, int count, const float* values)
{
    return Write(handle, values, 64 * int64_t{std::max(count, 0)});
}
