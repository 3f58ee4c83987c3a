/*
 * Script functions for selecting shaders, setting their uniforms and binding textures to stages,
 * together with the table that registers them. A handler converts its arguments, resolves the
 * handle to a shader, buffer or texture, and passes plain values on to the shader and graphics
 * layers. Values gathered here are sent after Shader_PrepareUniformWrite, and texture arguments
 * share ResolveTexture. Handlers return by themselves after raising an error, and queries with a
 * default answer store it before their lookups.
 */
#include "Files/Graphics/Graphics_ShaderBuiltins.h"

#include <algorithm>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"

namespace {

// The shader of the first argument, or null after raising "Illegal shader handle".
CShader* ShaderArgument(RValue* args)
{
    CShader* shader = Shader_Get(WZGI32(args, 0));
    if (shader == nullptr)
        Error_Raise("Illegal shader handle");
    return shader;
}

// Takes null so that a lookup can follow ShaderArgument directly and test once, for an illegal
// handle and for a missing device shader alike.
const DeviceShader* DeviceOf(const CShader* shader)
{
    return shader != nullptr ? DeviceShader_Get(shader->deviceShader) : nullptr;
}

void F_ShaderSet(RValue&, CInstance*, CInstance*, int, RValue* args) { Shader_Set(WZGI32(args, 0)); }

void F_ShaderReset(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // Vertices already in the batch belong to the shader in use, so they must go out before the
    // selection is cleared.
    Graphics::FlushBatch();
    Shader_SetPending(nullptr);
    if (Shader_Dirty())
        Shader_Apply();
}

void F_ShaderCurrent(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Shader_Current(); }

void F_ShaderGetName(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    if (!Shader_Exists(index)) {
        Error_Raise("Illegal shader index %d", index);
        // The name lookup must not run for an index that does not exist; the result is left as the
        // caller passed it.
        return;
    }
    RValue::SetString(&result, Shader_GetName(index));
}

void F_ShaderGetUniform(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Set first, so that -1 stands both for an illegal handle and for a shader without a device
    // shader.
    result = -1.0;
    const CShader* shader = ShaderArgument(args);
    const DeviceShader* device = DeviceOf(shader);
    if (device != nullptr)
        result = DeviceShader_FindUniform(*device, WZGS(args, 1));
}

void F_ShaderGetSamplerIndex(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    const CShader* shader = ShaderArgument(args);
    const DeviceShader* device = DeviceOf(shader);
    if (device != nullptr)
        result = DeviceShader_FindSampler(*device, WZGS(args, 1));
}

void F_ShaderIsCompiled(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    const CShader* shader = ShaderArgument(args);
    // An illegal handle answers 0 like a failed shader, but raises the error as well.
    if (shader != nullptr)
        result = shader->failed ? 0.0 : 1.0;
}

void F_ShadersAreSupported(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 1.0; }

// The whole argument list goes on, with the uniform's handle still in front of the values.
void F_SetUniformF(RValue&, CInstance*, CInstance*, int argc, RValue* args) { Shader_SetUniformF(argc, args); }

void F_SetUniformI(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // Registered with a varying argument count, so even the uniform handle may be absent.
    if (argc < 1)
        return;
    Shader_PrepareUniformWrite();
    // The handle is counted in argc but is not a value, and the cap matches the array below: argc
    // 6 means five values, of which the first four are sent.
    const int count = std::min(argc - 1, 4);
    double values[4] = {};
    for (int i = 0; i < count; ++i)
        values[i] = WZGR(args, i + 1);
    GR_Shader_SetUniformI(WZGI32(args, 0), count, values);
}

// The array of the second argument, or null after raising the argument-type error.
RefDynamicArrayOfRValue* ArrayArgument(RValue* args)
{
    // Reads the second argument without looking at argc, which relies on the fixed count of 2 in
    // the table. The pointer is tested besides the kind because callers use the array at once.
    if (args[1].Kind() == VALUE_ARRAY && args[1].pRefArray != nullptr)
        return args[1].pRefArray;
    Error_Raise("Illegal argument type");
    return nullptr;
}

void F_SetUniformFArray(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RefDynamicArrayOfRValue* array = ArrayArgument(args);
    if (array == nullptr)
        return;
    Shader_PrepareUniformWrite();
    const int length = Array_Length(array);
    // An empty array is an error, not a call without effect. The test comes after the preparation,
    // so that has already run when the error is raised.
    if (length == 0) {
        Error_Raise("Illegal array count");
        return;
    }
    // Array items are RValues, so they are converted one by one into the contiguous floats the
    // setter takes.
    std::vector<float> values(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        values[i] = WZGF(array->items, i);
    GR_Shader_SetUniformFArray(WZGI32(args, 0), length, values.data());
}

void F_SetUniformIArray(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RefDynamicArrayOfRValue* array = ArrayArgument(args);
    if (array == nullptr)
        return;
    Shader_PrepareUniformWrite();
    const int length = Array_Length(array);
    if (length == 0) {
        Error_Raise("Illegal array count");
        return;
    }
    // Same path as the float array, but items are converted to 32-bit integers.
    std::vector<int32_t> values(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        values[i] = WZGI32(array->items, i);
    GR_Shader_SetUniformIArray(WZGI32(args, 0), length, values.data());
}

void F_SetUniformFBuffer(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 1);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) {
        Error_Raise("Illegal Buffer Index %d", index);
        return;
    }
    const int offset = WZGI32(args, 2);
    // A negative offset has to be refused on its own, since it would lower the sum below and let a
    // read before the buffer's start pass the size check.
    if (offset < 0) {
        Error_Raise("Illegal Buffer Offset %d", offset);
        return;
    }
    // Reckoned in 64 bits: a large count must not wrap round into the buffer.
    const int count = WZGI32(args, 3);
    // The offset is in bytes and the count in floats: offset 8 with count 3 ends at byte 20 and
    // just fits a 20-byte buffer, while count 4 ends at 24 and is refused. A count of 1073741824
    // comes to 2^32 bytes, which 32 bits would hold as 0.
    if (count <= 0 || int64_t{offset} + int64_t{count} * 4 > buffer->size) {
        Error_Raise("Illegal Buffer Count %d. Trying to read outside of the buffer.", count);
        return;
    }
    // Reached after all the argument checks, so a refused call prepares nothing, unlike in the
    // array forms.
    Shader_PrepareUniformWrite();
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        RValue value;
        // The floats lie packed four bytes apart: from offset 8, the third one is read at byte 16.
        buffer->Peek(offset + 4 * i, buffer_f32, &value);
        values[i] = WZGF(&value, 0);
    }
    GR_Shader_SetUniformFArray(WZGI32(args, 0), count, values.data());
}

void F_SetUniformMatrix(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Shader_PrepareUniformWrite();
    float world[16];
    // The script passes no matrix; the uniform gets the world matrix as it stands at this call,
    // and a later change to it needs another call.
    Graphics::GetMatrix(MATRIX_WORLD, world);
    GR_Shader_SetUniformMatrix(WZGI32(args, 0), 1, world);
}

void F_SetUniformMatrixArray(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RefDynamicArrayOfRValue* array = ArrayArgument(args);
    if (array == nullptr)
        return;
    Shader_PrepareUniformWrite();
    const int length = Array_Length(array);
    if (length < 16) {
        Error_Raise("Illegal array count");
        return;
    }
    // Whole matrices count and the remainder is ignored: 40 items make 2 matrices from the first
    // 32. The test above ensures there is at least one.
    const int matrices = length / 16;
    std::vector<float> values(static_cast<size_t>(matrices) * 16);
    for (int i = 0; i < matrices * 16; ++i)
        values[i] = WZGF(array->items, i);
    GR_Shader_SetUniformMatrix(WZGI32(args, 0), matrices, values.data());
}

// ---- Texture stages ----

bool Ready(int texture) { return GR_Texture_Acquire(texture, false, false, false, true) != nullptr; }

// Three outcomes: bind a texture, unbind the stage, or leave it alone. The defaults are the last
// one, which is what an empty initialiser returns.
struct ResolvedTexture {
    bool bind = false;  // false: leave the stage as it is
    int texture = -1;   // -1 unbinds
};

ResolvedTexture ResolveTexture(int64_t value)
{
    // The range is tested on the 64-bit value before it is narrowed, so a large handle cannot be
    // cut down to a small texture number.
    if (value >= 0 && value < GR_Texture_Count() && GR_Texture_Get_Entry(static_cast<int>(value)) != nullptr
        && Ready(static_cast<int>(value)))
        return {true, static_cast<int>(value)};
    // Values in the number range do not go on to the handle lookup. With a count of 10, a texture
    // 4 that cannot be made ready and a value of -7 both unbind, while 10 and above are tried as
    // handles.
    if (value == -1 || value < GR_Texture_Count())
        return {true, -1};
    const TPAGEntry* entry = GR_TPAGEntry_From_Handle(value);
    // A page entry stands for the whole texture it lies on; its place within that texture is not
    // passed on.
    if (entry != nullptr && GR_Texture_Get_Entry(entry->texture) != nullptr && Ready(entry->texture))
        return {true, entry->texture};
    return {};
}

void F_TextureSetStage(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const ResolvedTexture resolved = ResolveTexture(Arg_GetPtrOrNumber(args, 1));
    // Batched vertices must be drawn with the texture the stage holds now, so the flush comes
    // before the change. It also happens when the stage is then left alone.
    Graphics::FlushBatch();
    if (!resolved.bind)
        return;
    Graphics::SetTexture(WZGI32(args, 0), resolved.texture >= 0 ? GR_Texture_Get_Object(resolved.texture) : nullptr);
}

void TexelSize(RValue& result, RValue* args, bool width)
{
    // The answer whenever no texture is found: both the unbind and the leave-alone outcome carry
    // texture -1 and so keep it.
    result = 1.0;
    const int64_t value = Arg_GetPtrOrNumber(args, 0);
    if (value == -1)
        return;
    const ResolvedTexture resolved = ResolveTexture(value);
    const TextureEntry* entry = resolved.texture >= 0 ? GR_Texture_Get_Entry(resolved.texture) : nullptr;
    // For a page entry this is the texel size of its whole texture.
    if (entry != nullptr)
        result = width ? entry->texelWidth : entry->texelHeight;
}

void F_TextureGetTexelWidth(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    TexelSize(result, args, true);
}
void F_TextureGetTexelHeight(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    TexelSize(result, args, false);
}

struct ShaderBuiltin {
    const char* name;
    BuiltinFunction function;
    int argumentCount;
};
// Handlers with a fixed count index their arguments without checking argc, so a row's count must
// cover what its function reads: F_SetUniformFBuffer reads up to the fourth argument and is listed
// with 4. The two rows with -1 take a varying number of values.
const ShaderBuiltin SHADER_BUILTINS[] = {
    {"shader_set", F_ShaderSet, 1},
    {"shader_get_name", F_ShaderGetName, 1},
    {"shader_reset", F_ShaderReset, 1},
    {"shader_current", F_ShaderCurrent, 0},
    {"shader_is_compiled", F_ShaderIsCompiled, 1},
    {"shader_get_sampler_index", F_ShaderGetSamplerIndex, 2},
    {"shader_get_uniform", F_ShaderGetUniform, 2},
    {"shader_set_uniform_i", F_SetUniformI, -1},
    {"shader_set_uniform_i_array", F_SetUniformIArray, 2},
    {"shader_set_uniform_f", F_SetUniformF, -1},
    {"shader_set_uniform_f_array", F_SetUniformFArray, 2},
    {"shader_set_uniform_f_buffer", F_SetUniformFBuffer, 4},
    {"shader_set_uniform_matrix", F_SetUniformMatrix, 1},
    {"shader_set_uniform_matrix_array", F_SetUniformMatrixArray, 2},
    {"shaders_are_supported", F_ShadersAreSupported, 0},
    {"texture_set_stage", F_TextureSetStage, 2},
    {"texture_get_texel_width", F_TextureGetTexelWidth, 1},
    {"texture_get_texel_height", F_TextureGetTexelHeight, 1},
};

}  // namespace

// Makes the table's functions known to the function registry; a new one needs just a row in the
// table.
void Shader_InitFunctions()
{
    for (const ShaderBuiltin& builtin : SHADER_BUILTINS)
        Function_Add(builtin.name, builtin.function, builtin.argumentCount, 1);
}
