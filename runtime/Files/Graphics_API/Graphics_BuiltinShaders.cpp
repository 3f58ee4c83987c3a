// The built-in shaders in GLSL. Their constant blocks are std140 with the byte layout the device state
// layer fills (StateManager.cpp): matrices at vertex slot 0, the lighting and fog switches at 1, the
// ambient colour and lights at 2, the pixel constants at pixel slot 0. Matrices are row-major and
// used with row vectors, as the runtime keeps them.

#include "Files/Graphics_API/Graphics_BuiltinShaders.h"

#include <map>
#include <string>
#include <vector>

#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_VertexFormat.h"

using namespace platform::gpu;

namespace {

constexpr const char* VERTEX_BLOCKS = R"(
layout(std140, row_major) uniform ModelViewProjectionConstantBuffer {
    mat4 worldmat; mat4 worldviewmat; mat4 worldviewprojmat;
} matrices;
layout(std140) uniform VertexMaterialConstantBuffer {
    int lightingenable; int fogenable; float fogstart; float rcpfogrange;
} material;
out vec4 v_colour;
out vec2 v_uv;
out float v_fog;
void PassOn(vec4 p, vec4 colour, vec2 uv)
{
    gl_Position = krl_ToClip(p * matrices.worldviewprojmat);
    v_colour = colour;
    v_uv = uv;
    v_fog = material.fogenable != 0 ? ((p * matrices.worldviewmat).z - material.fogstart) * material.rcpfogrange : 0.0;
}
)";

constexpr const char* UNLIT_VERTEX = R"(
in vec3 position;
in vec4 colour;
in vec2 texcoord;
void main() { PassOn(vec4(position, 1.0), colour, texcoord); }
)";

constexpr const char* LIT_VERTEX = R"(
in vec3 position;
in vec3 normal;
in vec4 colour;
in vec2 texcoord;
layout(std140) uniform LightingConstantBuffer {
    vec4 ambientcol; vec4 m_dirlights[16]; vec4 m_pointlights[16];
} lighting;
void main()
{
    vec4 p = vec4(position, 1.0);
    vec4 lit = colour;
    if (material.lightingenable != 0) {
        vec3 n = normalize(normal * mat3(matrices.worldmat));
        vec3 q = (p * matrices.worldmat).xyz;
        vec3 light = vec3(0.0);
        for (int i = 0; i < 8; ++i) {
            light += max(0.0, -dot(n, lighting.m_dirlights[2 * i].xyz)) * lighting.m_dirlights[2 * i + 1].rgb;
            vec4 point = lighting.m_pointlights[2 * i];
            float d = distance(q, point.xyz);
            if (d < point.w)
                light += max(0.0, -dot(n, (q - point.xyz) / d)) * lighting.m_pointlights[2 * i + 1].rgb;
        }
        lit.rgb = min(light * colour.rgb + lighting.ambientcol.rgb, vec3(1.0));
    }
    PassOn(p, lit, texcoord);
}
)";

constexpr const char* PIXEL_START = R"(
layout(std140) uniform MaterialConstantBuffer {
    int fogenable; float fogr; float fogg; float fogb; int alphatestenable; float alpharef; vec2 pad;
} pixel;
uniform sampler2D simpleTexture;
in vec4 v_colour;
in vec2 v_uv;
in float v_fog;
out vec4 result;
)";
// The alpha test and fog, each read from the pixel constants.
constexpr const char* FINISH_TESTED = R"(
vec4 Finish(vec4 c)
{
    if (pixel.alphatestenable != 0 && pixel.alpharef >= c.a)
        discard;
    if (pixel.fogenable != 0)
        c.rgb += clamp(v_fog, 0.0, 1.0) * (vec3(pixel.fogr, pixel.fogg, pixel.fogb) - c.rgb);
    return c;
}
)";
// The same with both switched off. Without the discard and the branches a software rasteriser runs a
// far shorter pixel stage (a quarter less CPU for a full-window copy), and a GPU need not test per pixel.
constexpr const char* FINISH_PLAIN = "vec4 Finish(vec4 c) { return c; }\n";
constexpr const char* PIXEL_MAIN = "void main() { result = Finish(texture(simpleTexture, v_uv) * v_colour); }\n";

enum Location { POSITION = 0, COLOUR = 1, NORMAL = 2, TEXCOORD = 3 };

const AttributeBinding ATTRIBUTES[]
    = {{"position", POSITION}, {"colour", COLOUR}, {"normal", NORMAL}, {"texcoord", TEXCOORD}};
const ConstantBlockBinding BLOCKS[] = {{"ModelViewProjectionConstantBuffer", ShaderStage::Vertex, 0},
    {"VertexMaterialConstantBuffer", ShaderStage::Vertex, 1}, {"LightingConstantBuffer", ShaderStage::Vertex, 2},
    {"MaterialConstantBuffer", ShaderStage::Pixel, 0}};
const SamplerBinding SAMPLERS[] = {{"simpleTexture", 0}};
// PassOn: the position times worldviewprojmat, the third matrix of vertex slot 0.
const ClipPosition CLIP_POSITION{POSITION, TEXCOORD, 0, 2 * 16 * sizeof(float)};

const InputElement COLOURED_LAYOUT[] = {{POSITION, ElementFormat::Float3, 0}, {COLOUR, ElementFormat::Unorm8x4, 12}};
const InputElement TEXTURED_LAYOUT[] = {
    {POSITION, ElementFormat::Float3, 12}, {COLOUR, ElementFormat::Unorm8x4, 8}, {TEXCOORD, ElementFormat::Float2, 0}};
const InputElement LIT_LAYOUT[] = {{POSITION, ElementFormat::Float3, 0}, {NORMAL, ElementFormat::Float3, 12},
    {COLOUR, ElementFormat::Unorm8x4, 24}, {TEXCOORD, ElementFormat::Float2, 28}};

// Every pipeline samples stage 0, so that untextured draws share the textured program: a software
// rasteriser compiles its code for each program and draw state on first use, and a start that draws
// both kinds pays for one program less. An untextured draw samples the white default texture (see
// DrawBuiltin), which leaves its colours exactly as they are.
enum ProgramIndex { UNLIT = 0, LIT = 1 };
constexpr const char* VERTEX_MAINS[] = {UNLIT_VERTEX, LIT_VERTEX};
constexpr int PROGRAM_COUNT = 2;
struct PipelineSource {
    ProgramIndex program;
    std::span<const InputElement> layout;
    bool textured;
};
// Coloured, textured, unlit 36-byte, lit 36-byte.
const PipelineSource SOURCES[] = {
    {UNLIT, COLOURED_LAYOUT, false},
    {UNLIT, TEXTURED_LAYOUT, true},
    {UNLIT, LIT_LAYOUT, true},
    {LIT, LIT_LAYOUT, true},
};
constexpr int PIPELINE_COUNT = 4;
// Each program twice: [0] with the alpha test and fog, [1] plain. A program is compiled when first
// drawn with, so a start compiles only those its frames use; one that failed is not tried again on
// the same device.
constexpr int TESTED = 0, PLAIN = 1;
ProgramId s_programs[PROGRAM_COUNT][2];
bool s_programTried[PROGRAM_COUNT][2];
InputLayoutId s_layouts[PIPELINE_COUNT];

ProgramId Program(ProgramIndex index, int variant)
{
    ProgramId& program = s_programs[index][variant];
    if (program || s_programTried[index][variant] || GR_D3D_Device == nullptr)
        return program;
    s_programTried[index][variant] = true;
    const std::string vertex = std::string(VERTEX_BLOCKS) + VERTEX_MAINS[index];
    const std::string pixel
        = std::string(PIXEL_START) + (variant == PLAIN ? FINISH_PLAIN : FINISH_TESTED) + PIXEL_MAIN;
    std::string error;
    const platform::gpu::Result result = GR_D3D_Device->CreateProgram(
        {vertex, pixel, ATTRIBUTES, BLOCKS, SAMPLERS, {}, nullptr, &CLIP_POSITION}, &program, &error);
    if (Failed(result))
        DebugConsole->Output("Built-in shader %d could not be made: %s\n", index, error.c_str());
    GR_D3D_CheckResult(result, "GR_D3D_Device->CreateVertexShader", __FILE__, __LINE__);
    return program;
}

// The layouts that feed a script's vertex format to the unlit program, by format id.
std::map<int, InputLayoutId> s_userLayouts;

// The first position, colour and texture coordinate of the format, those it has.
std::vector<InputElement> UserElements(const VertexFormat& format)
{
    std::vector<InputElement> elements;
    const std::pair<uint32_t, int> wanted[]
        = {{USAGE_POSITION, POSITION}, {USAGE_COLOUR, COLOUR}, {USAGE_TEXCOORD, TEXCOORD}};
    for (const auto& [usage, location] : wanted)
        for (const VertexFormatElement& element : format.elements)
            if (element.usage == usage) {
                elements.push_back(
                    {location, VertexElement_DeviceFormat(element.type), static_cast<int>(element.offset)});
                break;
            }
    return elements;
}

bool UserPipeline(int id, int variant, BuiltinPipeline* out)
{
    const VertexFormat* format = VertexFormat_Find(id);
    if (format == nullptr || GR_D3D_Device == nullptr)
        return false;
    out->program = Program(UNLIT, variant);
    InputLayoutId& layout = s_userLayouts[id];
    if (!layout)
        GR_D3D_CheckResult(GR_D3D_Device->CreateInputLayout(UserElements(*format), &layout),
            "GR_D3D_Device->CreateInputLayout", __FILE__, __LINE__);
    out->layout = layout;
    out->textured = (format->usageMask & (1u << USAGE_TEXCOORD)) != 0;
    return out->program && out->layout;
}

}  // namespace

void Builtin_CreatePipelines()
{
    if (GR_D3D_Device == nullptr)
        return;
    Builtin_ReleasePipelines();
    for (int index = 0; index < PIPELINE_COUNT; ++index)
        GR_D3D_CheckResult(GR_D3D_Device->CreateInputLayout(SOURCES[index].layout, &s_layouts[index]),
            "GR_D3D_Device->CreateInputLayout", __FILE__, __LINE__);
}

void Builtin_ReleasePipelines()
{
    Builtin_ForgetFormat(-1);
    for (int index = 0; index < PROGRAM_COUNT; ++index) {
        if (GR_D3D_Device != nullptr)
            for (const ProgramId program : s_programs[index])
                if (program)
                    GR_D3D_Device->DestroyProgram(program);
        s_programs[index][TESTED] = s_programs[index][PLAIN] = {};
        s_programTried[index][TESTED] = s_programTried[index][PLAIN] = false;
    }
    for (InputLayoutId& layout : s_layouts) {
        if (GR_D3D_Device != nullptr)
            GR_D3D_Device->DestroyInputLayout(layout);
        layout = {};
    }
}

bool Builtin_Pipeline(int format, bool lighting, bool tested, BuiltinPipeline* out)
{
    const int variant = tested ? TESTED : PLAIN;
    int index = -1;
    if (format == VERTEX_FORMAT_COLOURED)
        index = 0;
    else if (format == VERTEX_FORMAT_TEXTURED)
        index = 1;
    else if (format == VERTEX_FORMAT_LIT)
        index = lighting ? 3 : 2;
    if (index < 0)
        return UserPipeline(format, variant, out);
    const PipelineSource& source = SOURCES[index];
    *out = {Program(source.program, variant), s_layouts[index], source.textured};
    return out->program && out->layout;
}

void Builtin_ForgetFormat(int format)
{
    for (auto entry = s_userLayouts.begin(); entry != s_userLayouts.end();) {
        if (format != -1 && entry->first != format) {
            ++entry;
            continue;
        }
        if (GR_D3D_Device != nullptr)
            GR_D3D_Device->DestroyInputLayout(entry->second);
        entry = s_userLayouts.erase(entry);
    }
}
