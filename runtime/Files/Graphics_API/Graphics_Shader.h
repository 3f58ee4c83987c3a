#pragma once
// Device shaders: the game's shaders made on the device from the two stage records of each (GLSL 330
// core text with its reflection tables), their constant buffers with CPU copies, their uniforms,
// samplers and vertex inputs, and a cache of input layouts per vertex format. Uniform writes touch
// only the CPU copies; a changed buffer is uploaded before the next draw with its shader. Everything
// but the stage records and the CPU copies is released on device loss and made again from them.
//
// Stage record (all fields u32 little-endian, offsets from the record's start, 0 = absent):
//    0 a value kept with the stage        4 constant-buffer count     8 uniform count
//   12 sampler count                     16 texture count (not read) 20 vertex-input count
//   24 source size in bytes              28 constant-buffer table (20-byte entries: name, slot, -, -, size)
//   32 uniform table (32-byte entries: name, buffer index within the stage, byte offset, size, kind,
//      columns, rows, array elements: 0 for a single value)
//   36 sampler table (12-byte entries: name, slot, -)   40 texture table (not read)
//   44 vertex-input table (20-byte entries: semantic name, semantic index, -, -, -)   48 the source
// Names are zero-terminated texts at their offsets. A constant buffer is a std140 uniform block of
// that name; a uniform is a member of one. Uniform kinds: 5 float, 2 int, 1 bool. The device puts
// the #version line in front of each source; a vertex stage writes gl_Position through krl_ToClip,
// which the device provides, so that render targets and the window come out the same way up.
//
// Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gpu/device.h"

struct ShaderStageInfo {
    struct ConstantBuffer {
        std::string name;
        int slot = -1;
        int size = 0;
    };
    struct Uniform {
        std::string name;
        int buffer = -1;
        int offset = 0;
        int size = 0;
        int kind = 0;
        int columns = 0;
        int rows = 0;
        int elements = 0;
    };
    struct Sampler {
        std::string name;
        int slot = -1;
    };
    struct Input {
        std::string semantic;
        int index = 0;
    };
    uint32_t value = 0;
    std::vector<ConstantBuffer> buffers;
    std::vector<Uniform> uniforms;
    std::vector<Sampler> samplers;
    std::vector<Input> inputs;
    std::string source;
};

// The largest constant buffer a stage record may declare: what every device takes in one block.
constexpr int SHADER_MAX_BUFFER_BYTES = 65536;

// Reads a stage record of the given bytes (the record may end anywhere inside them); false for a
// record whose fields or tables run past them or whose constant buffer is larger than the above.
bool Shader_ParseStage(std::span<const uint8_t> data, ShaderStageInfo* out);

struct ShaderConstantBuffer {
    int slot = -1;
    int size = 0;
    int stage = 0;  // 0 vertex, 1 pixel
    std::vector<uint8_t> copy;
    platform::gpu::BufferId buffer;
    bool changed = true;
};
struct ShaderSampler {
    std::string name;
    int slot = -1;
    int stage = 1;
};
struct ShaderUniform {
    std::string name;
    int buffer = -1;  // in the shader's whole list: the vertex stage's buffers first
    int offset = 0;
    int size = 4;
    int kind = 5;
    int columns = 1;
    int rows = 0;
    int elements = 1;
};
struct ShaderInput {
    int usage = 0;
    int index = 0;
};

struct DeviceShader {
    ShaderStageInfo vertex, pixel;
    std::vector<std::string> attributes;  // the vertex stage's attribute names, in input order
    platform::gpu::ProgramId program;
    int value = 0;
    int type = 0;  // matrices given to a shader of type 1 are stored transposed
    std::vector<ShaderConstantBuffer> buffers;
    std::vector<ShaderSampler> samplers;
    std::vector<ShaderUniform> uniforms;
    std::vector<ShaderInput> inputs;
    struct CachedLayout {
        int format = 0;
        platform::gpu::InputLayoutId layout;
    };
    std::vector<CachedLayout> layouts;
    int lastLayout = -1;

    // 0, or -1 (vertex stage) / -2 (pixel stage) when the device refuses the program; error receives
    // the device's text.
    int CreateDeviceObjects(std::string* error);
    void ReleaseDeviceObjects();
    void SetUniformData(int handle, const void* data, int bytes);
    void UploadConstantBuffers();
    platform::gpu::InputLayoutId GetInputLayout(int format);
};

// Semantic name (any case) to usage code: POSITION 1, COLOR 2, NORMAL 3, TEXCOORD 4, ... any other 4.
int Shader_UsageOf(const std::string& semantic);

// Parses both stages and makes the shader: its number, or -1 (vertex) / -2 (pixel) on failure.
int DeviceShader_Create(std::span<const uint8_t> vertex, std::span<const uint8_t> pixel,
    std::span<const std::string> attributes, int type, std::string* error);
DeviceShader* DeviceShader_Get(int number);
int DeviceShader_Count();
// Every device shader and its records (game end, and the tests).
void DeviceShader_FreeAll();

void GR_Shaders_ReleaseDeviceObjects();
void GR_Shaders_RecreateDeviceObjects();

// The device shader that draws (-1: the built-in shaders) and the texture stage drawing binds its
// texture to (-1: none); set when a shader is applied.
void GR_Shader_SetActive(int number, int baseTextureStage);
// Read inline: every draw asks for them.
struct ShaderSelection {
    int active = -1;
    int baseTextureStage = 0;
};
extern ShaderSelection g_ShaderSelection;
inline int GR_Shader_Active() { return g_ShaderSelection.active; }
inline int GR_Shader_BaseTextureStage() { return g_ShaderSelection.baseTextureStage; }

// Uniform and sampler look-ups by name, also with their prefixes ("_" for uniforms, "sampler__" for
// samplers): a uniform's handle, a sampler's slot; -1 when absent.
int DeviceShader_FindUniform(const DeviceShader& shader, const char* name);
int DeviceShader_FindSampler(const DeviceShader& shader, const char* name);

// The setters write into the active shader's uniform; false without an active shader or for a
// handle outside its uniforms. count values of four bytes (I, F, FArray) or 4 x 4 matrices.
bool GR_Shader_SetUniformI(int handle, int count, const double values[4]);
bool GR_Shader_SetUniformF(int handle, int count, const double values[4]);
bool GR_Shader_SetUniformFArray(int handle, int count, const float* values);
bool GR_Shader_SetUniformIArray(int handle, int count, const int32_t* values);
bool GR_Shader_SetUniformMatrix(int handle, int count, const float* values);
