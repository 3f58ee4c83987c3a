/*
 * Turns the shader chunk of the game data into a table of compiled shaders and answers look-ups by
 * index and by name. SHDR_Load empties the table, then takes each record through ReadRecord, which
 * checks its offsets, and Shader_Compile, which makes the device shader and looks up the built-in
 * uniforms. A shader that cannot be compiled stays in the table with its error text, to be raised
 * when it is selected; only damaged data refuses the load. The selection code holds pointers into
 * this table, so Shader_FreeAll clears the selection before the records.
 */
#include "Files/Graphics/Graphics_ShaderRecords.h"

#include <memory>
#include <span>

#include "Files/Debug/Console.h"
#include "Files/GameData/GameDataView.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/Graphics_Shader.h"

namespace {

// A shader's index is its position here. Records are held by pointer, so the CShader addresses
// handed out by Shader_Get stay valid while the table grows.
std::vector<std::unique_ptr<CShader>> s_shaders;

// Same order as ShaderBuiltinUniform: Shader_Compile stores the handle of name i in
// builtinUniforms[i].
constexpr const char* BUILTIN_UNIFORM_NAMES[SHADER_BUILTIN_UNIFORM_COUNT] = {"kr_Matrices", "kr_Lights_Direction",
    "kr_Lights_PosRange", "kr_Lights_Colour", "kr_AmbientColour", "kr_LightingEnabled"};

// The span runs to the end of the file, as the stage's length is not known here. The offset must
// lie within the file, or the subtraction wraps; ReadRecord has checked that.
std::span<const uint8_t> FromOffset(const GameDataView& file, uint32_t offset)
{
    return std::span<const uint8_t>(file.Base() + offset, file.Size() - offset);
}

bool ReadRecord(const GameDataView& file, uint32_t at, CShader* shader)
{
    uint32_t words[12] = {};
    for (int i = 0; i < 11; ++i)
        if (!file.U32(at + 4 * uint64_t(i), &words[i], "shader record"))
            return false;
    const char* name = nullptr;
    if (!file.Text(words[0], &name, "shader name"))
        return false;
    shader->name = name != nullptr ? name : "";
    // Bit 31 is only the extension flag: 0x80000001 gives type 1.
    shader->type = static_cast<int>(words[1] & 0x7FFFFFFFu);
    shader->vertexData = words[8];
    shader->pixelData = words[9];
    const uint32_t count = words[10];
    // The size is reckoned in 64 bits: a count of 0x40000000 would come to 0 bytes in 32 bits and
    // pass.
    if (!file.Require(at + 44, uint64_t{count} * 4, "shader attributes"))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        const char* attribute = nullptr;
        if (!file.U32(at + 44 + 4 * uint64_t(i), &offset, "shader attributes")
            || !file.Text(offset, &attribute, "shader attribute name"))
            return false;
        shader->attributes.emplace_back(attribute != nullptr ? attribute : "");
    }
    // Only the first byte of a stage is checked here; offset 0 means absent and passes.
    return (shader->vertexData == 0 || file.Require(shader->vertexData, 1, "vertex shader"))
        && (shader->pixelData == 0 || file.Require(shader->pixelData, 1, "pixel shader"));
}

void Fail(CShader* shader, std::string text, int stage)
{
    shader->failed = true;
    shader->error = std::move(text);
    shader->errorStage = stage;
    shader->deviceShader = -1;
}

}  // namespace

// Returns false in two ways: with the error set by Fail, or, when both stages are absent, with
// failed still false, which SHDR_Load turns into "Invalid shader".
bool Shader_Compile(const GameDataView& file, CShader* shader)
{
    if (shader->vertexData == 0 || shader->pixelData == 0) {
        shader->deviceShader = -1;
        if (shader->vertexData == 0 && shader->pixelData == 0)
            return false;
        // A stage the build refused leaves its message in place of the record.
        const uint32_t text = shader->vertexData != 0 ? shader->vertexData : shader->pixelData;
        const char* message = nullptr;
        file.Text(text, &message, "shader message");
        // The stage that is present is the one that failed: a vertex offset alone means a vertex
        // error, stage 0.
        Fail(shader, message != nullptr ? message : "", shader->vertexData != 0 ? 0 : 1);
        return false;
    }
    std::string error;
    const int number = DeviceShader_Create(FromOffset(file, shader->vertexData), FromOffset(file, shader->pixelData),
        shader->attributes, shader->type, &error);
    // The device's detailed text goes to the debug console only; the record keeps a general
    // sentence. -1 blames the vertex stage, any other negative number the pixel stage.
    if (number < 0) {
        if (!error.empty())
            DebugConsole->Output("Shader \"%s\": %s\n", shader->name.c_str(), error.c_str());
        Fail(shader,
            number == -1 ? "Vertex shader not compatible with this device"
                         : "Pixel shader not compatible with this device",
            number == -1 ? 0 : 1);
        return false;
    }
    const DeviceShader& device = *DeviceShader_Get(number);
    shader->deviceShader = number;
    shader->baseTextureStage = DeviceShader_FindSampler(device, "kr_BaseTexture");
    // A uniform the shader does not declare gets -1, which the upload on selection skips.
    for (int i = 0; i < SHADER_BUILTIN_UNIFORM_COUNT; ++i)
        shader->builtinUniforms[i] = DeviceShader_FindUniform(device, BUILTIN_UNIFORM_NAMES[i]);
    return true;
}

bool SHDR_Load(const GameDataView& file, const GameDataChunk& chunk)
{
    Shader_FreeAll();
    uint32_t count = 0;
    if (!file.U32(chunk.body, &count, "shader table"))
        return false;
    // The count must fit the chunk: a length of 12 holds at most 2 offsets, 4 + 2 x 4.
    if (4 + uint64_t{count} * 4 > chunk.length) {
        file.Damage("shader table", chunk.body);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0;
        if (!file.U32(chunk.body + 4 + 4 * uint64_t(i), &at, "shader table"))
            return false;
        if (at == 0)
            continue;
        auto shader = std::make_unique<CShader>();
        // Taken from the table size, not from i: with offsets {a, 0, b}, the record at b gets
        // index 1.
        shader->index = static_cast<int>(s_shaders.size());
        if (!ReadRecord(file, at, shader.get()))
            return false;
        if (!Shader_Compile(file, shader.get()) && !shader->failed) {
            DebugConsole->Output(
                "Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n", shader->name.c_str());
            Fail(shader.get(), "Invalid shader", 0);
        }
        s_shaders.push_back(std::move(shader));
    }
    return true;
}

bool Shader_RegisterChunkLoader() { return GameData_RegisterChunkLoader("SHDR", SHDR_Load); }

CShader* Shader_Get(int index)
{
    return index >= 0 && index < static_cast<int>(s_shaders.size()) ? s_shaders[index].get() : nullptr;
}

bool Shader_Exists(int index) { return Shader_Get(index) != nullptr; }
int Shader_Count() { return static_cast<int>(s_shaders.size()); }

// Linear search, so with duplicate names the lowest index wins; a null name finds nothing.
int Shader_Find(const char* name)
{
    for (const std::unique_ptr<CShader>& shader : s_shaders)
        if (name != nullptr && shader->name == name)
            return shader->index;
    return -1;
}

const char* Shader_GetName(int index)
{
    const CShader* shader = Shader_Get(index);
    return shader != nullptr ? shader->name.c_str() : "<undefined>";
}

// The order matters: the selection points into s_shaders and keeps a device shader in force, so it
// is dropped before either is freed.
void Shader_FreeAll()
{
    Shader_ForgetSelection();
    s_shaders.clear();
    DeviceShader_FreeAll();
}
