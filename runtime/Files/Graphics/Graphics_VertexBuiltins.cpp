#include "Files/Graphics/Graphics_VertexBuiltins.h"

#include <algorithm>
#include <cstring>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics/Graphics_VertexTransfers.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_BuiltinShaders.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_VertexBuffer.h"
#include "Files/Graphics_API/Graphics_VertexFormat.h"
#include "Files/Support/Support_Various.h"
#include "Files/Value/Error.h"

namespace {

// ---- Formats ----

void F_FormatBegin(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result = -1.0;
    if (argc != 0)
        Error_Raise("vertex_format_begin(): Illegal argument count");
    else if (!VertexFormat_Begin())
        Error_Raise("vertex_format_begin(): Can't start a new format, still creating another one.");
}

// Adds an element as the named adders do: a runtime error, and nothing added, without a begun format
// or past the 32nd element.
void AddElement(const char* name, int type, int usage)
{
    if (!VertexFormat_Building())
        Error_Raise("%s(): haven't started a new format.", name);
    else if (!VertexFormat_Add(type, usage))
        Error_Raise("%s(): Too many elements", name);
}

template <int TYPE, int USAGE>
struct Adder {
    static const char* name;
    static void Add(RValue&, CInstance*, CInstance*, int, RValue*) { AddElement(name, TYPE, USAGE); }
};
using AddPosition = Adder<VERTEX_FLOAT2, USAGE_POSITION>;
using AddPosition3d = Adder<VERTEX_FLOAT3, USAGE_POSITION>;
using AddNormal = Adder<VERTEX_FLOAT3, USAGE_NORMAL>;
using AddColour = Adder<VERTEX_COLOUR, USAGE_COLOUR>;
using AddTexcoord = Adder<VERTEX_FLOAT2, USAGE_TEXCOORD>;
template <>
const char* AddPosition::name = "vertex_format_add_position";
template <>
const char* AddPosition3d::name = "vertex_format_add_position_3d";
template <>
const char* AddNormal::name = "vertex_format_add_normal";
template <>
const char* AddColour::name = "vertex_format_add_colour";
template <>
const char* AddTexcoord::name = "vertex_format_add_textcoord";

void F_FormatAddCustom(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int type = WZGI32(args, 0);
    const int usage = WZGI32(args, 1);
    if (type < VERTEX_FLOAT1 || type > VERTEX_UBYTE4)
        Error_Raise("vertex_format_add_custom(): illegal types");
    else if (usage < 1 || usage > 14)
        Error_Raise("vertex_format_add_custom(): illegal usage");
    else
        AddElement("vertex_format_add_custom", type, usage);
}

void F_FormatEnd(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = -1.0;
    const int id = VertexFormat_End();
    if (id < 0)
        Error_Raise("vertex_format_end(): Can't end format, you haven't started one yet.");
    else
        result = id;
}

void F_FormatDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int id = WZGI32(args, 0);
    if (VertexFormat_Find(id) == nullptr)
        return;
    Graphics::FlushBatch();
    Builtin_ForgetFormat(id);
    VertexFormat_Delete(id);
}

// ---- Buffers ----

constexpr int DEFAULT_BUFFER_BYTES = 32768;
constexpr int SMALLEST_BUFFER_BYTES = 256;

void F_CreateBuffer(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result = -1.0;
    if (argc != 0)
        Error_Raise("vertex_create_buffer: Illegal argument count");
    else
        result = VertexBuffer_Create(DEFAULT_BUFFER_BYTES);
}

void F_CreateBufferExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = VertexBuffer_Create(std::max(WZGI32(args, 0), SMALLEST_BUFFER_BYTES));
}

void F_DeleteBuffer(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) {
        Error_Raise("vertex_delete_buffer: Illegal argument count");
        return;
    }
    const int number = WZGI32(args, 0);
    if (VertexBuffer_Get(number) == nullptr)
        Error_Raise("vertex_delete_buffer: Invalid vertex buffer specified");
    else
        VertexBuffer_Delete(number);
}

void F_Begin(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    VertexBuffer* buffer = VertexBuffer_Get(WZGI32(args, 0));
    if (buffer == nullptr || buffer->frozen) {
        Error_Raise("Illegal vertex buffer specified");
        return;
    }
    const VertexFormat* format = VertexFormat_Find(WZGI32(args, 1));
    if (format == nullptr) {
        Error_Raise("Illegal vertex format specified");
        return;
    }
    VertexBuffer_Begin(buffer, format);
}

void F_End(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    VertexBuffer* buffer = VertexBuffer_Get(WZGI32(args, 0));
    if (buffer == nullptr || buffer->frozen) {
        Error_Raise("Illegal vertex buffer specified.");
        return;
    }
    if (buffer->writtenMask != 0) {
        Error_Raise("Must finish writing vertex before end.");
        return;
    }
    buffer->contentsFormat = buffer->writingFormat;
    buffer->writingFormat = -1;
}

void F_GetNumber(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    if (argc != 1) {
        Error_Raise("vertex_get_number: Illegal argument count");
        return;
    }
    const VertexBuffer* buffer = VertexBuffer_Get(WZGI32(args, 0));
    if (buffer == nullptr)
        Error_Raise("vertex_get_number: specified vertex buffer doesn't exists");
    else
        result = buffer->vertexCount;
}

void F_GetBufferSize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    const VertexBuffer* buffer = VertexBuffer_Get(WZGI32(args, 0));
    if (buffer == nullptr)
        Error_Raise("Vertex Buffer index is out of range");
    else
        result = static_cast<double>(buffer->data.size());
}

// A new vertex buffer holding bytes of a buffer in a format: its number, or -1 after the error.
void FromBuffer(RValue& result, int argc, RValue* args, int wanted, const char* name)
{
    result = -1.0;
    if (argc != wanted) {
        Error_Raise("%s: Illegal argument count", name);
        return;
    }
    IBuffer* source = Buffer_Get(WZGI32(args, 0));
    if (source == nullptr) {
        Error_Raise("%s: specified buffer doesn't exists", name);
        return;
    }
    const VertexFormat* format = VertexFormat_Find(WZGI32(args, 1));
    if (format == nullptr || format->stride == 0) {
        Error_Raise("%s: specified vertex format doesn't exist", name);
        return;
    }
    int64_t bytes = source->usedSize;
    int vertices = static_cast<int>(bytes / format->stride);
    int offset = 0;
    if (wanted == 4) {
        offset = WZGI32(args, 2);
        vertices = WZGI32(args, 3);
        bytes = int64_t{vertices} * format->stride;
    }
    if (vertices < 0 || bytes > 0x7FFFFFFF || offset < 0) {
        Error_Raise("%s: could not create vertex buffer", name);
        return;
    }
    const int number
        = VertexBuffer_Create(static_cast<int>(wanted == 4 ? bytes : std::max<int64_t>(bytes, SMALLEST_BUFFER_BYTES)));
    VertexBuffer* buffer = VertexBuffer_Get(number);
    if (wanted == 4) {
        // A wrap buffer's bytes wrap round to its start; other buffers' stop at their end.
        IBuffer_CopyOut(buffer->data.data(), static_cast<int>(bytes), source->data, source->size, offset,
            static_cast<int>(bytes), 0, false, source->kind == buffer_wrap);
    } else if (bytes > 0) {
        std::memcpy(buffer->data.data(), source->data, static_cast<size_t>(bytes));
    }
    buffer->length = static_cast<uint32_t>(bytes);
    buffer->vertexCount = vertices;
    buffer->contentsFormat = format->id;
    buffer->writingFormat = -1;
    buffer->elementsPerVertex = static_cast<uint32_t>(format->elements.size());
    buffer->stride = format->stride;
    result = number;
}

void F_CreateFromBuffer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    FromBuffer(result, argc, args, 2, "vertex_create_buffer_from_buffer");
}

void F_CreateFromBufferExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    FromBuffer(result, argc, args, 4, "vertex_create_buffer_from_buffer_ext");
}

// ---- Writers ----

struct Writer {
    const char* name;
    int argumentCount;
    int usage;  // 0: the next element of the type, whatever its usage
    int type;
};
enum WriterIndex {
    W_POSITION,
    W_POSITION_3D,
    W_COLOUR,
    W_ARGB,
    W_TEXCOORD,
    W_NORMAL,
    W_FLOAT1,
    W_FLOAT2,
    W_FLOAT3,
    W_FLOAT4,
    W_UBYTE4,
};
constexpr Writer WRITERS[] = {
    {"vertex_position", 3, USAGE_POSITION, VERTEX_FLOAT2},
    {"vertex_position_3d", 4, USAGE_POSITION, VERTEX_FLOAT3},
    {"vertex_colour", 3, USAGE_COLOUR, VERTEX_COLOUR},
    {"vertex_argb", 2, USAGE_COLOUR, VERTEX_COLOUR},
    {"vertex_texcoord", 3, USAGE_TEXCOORD, VERTEX_FLOAT2},
    {"vertex_normal", 4, USAGE_NORMAL, VERTEX_FLOAT3},
    {"vertex_float1", 2, 0, VERTEX_FLOAT1},
    {"vertex_float2", 3, 0, VERTEX_FLOAT2},
    {"vertex_float3", 4, 0, VERTEX_FLOAT3},
    {"vertex_float4", 5, 0, VERTEX_FLOAT4},
    {"vertex_ubyte4", 5, 0, VERTEX_UBYTE4},
};

// The element's bytes from the arguments after the buffer.
template <int W>
int Values(RValue* args, uint8_t out[16])
{
    const Writer& writer = WRITERS[W];
    if (W == W_COLOUR || W == W_ARGB) {
        uint32_t word = static_cast<uint32_t>(WZGI32(args, 1));
        if (W == W_COLOUR) {
            const double alpha = WZGR(args, 2) * 255.0;
            const uint32_t top = alpha >= 256.0 ? 0xFF : alpha < 0.0 ? 0 : static_cast<uint32_t>(alpha);
            word = (word & 0xFFFFFF) | (std::min<uint32_t>(top, 0xFF) << 24);
        }
        std::memcpy(out, &word, 4);
        return 4;
    }
    if (W == W_UBYTE4) {
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<uint8_t>(WZGI32(args, 1 + i));
        return 4;
    }
    const int count = writer.argumentCount - 1;
    for (int i = 0; i < count; ++i) {
        const float value = WZGF(args, 1 + i);
        std::memcpy(out + 4 * i, &value, 4);
    }
    return 4 * count;
}

template <int W>
void F_Checked(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    const Writer& writer = WRITERS[W];
    if (argc != writer.argumentCount) {
        Error_Raise("VERTEX BUILDER: Illegal argument count");
        return;
    }
    VertexBuffer* buffer = VertexBuffer_Get(WZGI32(args, 0));
    if (buffer == nullptr || buffer->frozen) {
        Error_Raise("VERTEX BUILDER: Illegal vertex buffer specified.");
        return;
    }
    if (buffer->writingFormat == -1) {
        Error_Raise("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return;
    }
    const VertexFormat* format = VertexFormat_Find(buffer->writingFormat);
    if (format == nullptr) {
        Error_Raise("VERTEX BUILDER: vertex format invalid\n\n");
        return;
    }
    if (buffer->writtenMask == 0)
        VertexBuffer_Reserve(buffer);
    const VertexFormatElement* found = nullptr;
    bool ofKind = false;
    for (const VertexFormatElement& element : format->elements) {
        if (element.type != static_cast<uint32_t>(writer.type)
            || (writer.usage != 0 && element.usage != static_cast<uint32_t>(writer.usage)))
            continue;
        ofKind = true;
        if ((buffer->writtenMask & element.bit) == 0) {
            found = &element;
            break;
        }
    }
    if (found == nullptr) {
        Error_Raise(ofKind ? "VERTEX BUILDER: element already written, must write the whole vertex first\n\n"
                           : "VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
        return;
    }
    buffer->writtenMask |= found->bit;
    if (writer.usage != 0)
        for (uint32_t bit = 1; bit < found->bit; bit <<= 1)
            if ((buffer->writtenMask & bit) == 0)
                DebugConsole->Output("warning - %s - vertex buffer is being filled out of order, should be filled in "
                                     "same order as format declaration\n",
                    writer.name);
    uint8_t values[16];
    const int bytes = Values<W>(args, values);
    std::memcpy(buffer->data.data() + buffer->length + found->offset, values, bytes);
    if (buffer->writtenMask == format->elementMask) {
        buffer->writtenMask = 0;
        ++buffer->vertexCount;
        buffer->length += format->stride;
    }
}

template <int W>
void F_Unchecked(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // No state is checked, only what keeps the write inside the block.
    VertexBuffer* buffer = argc >= WRITERS[W].argumentCount ? VertexBuffer_Get(WZGI32(args, 0)) : nullptr;
    if (buffer == nullptr || buffer->frozen || buffer->elementsPerVertex == 0)
        return;
    uint8_t values[16];
    const int bytes = Values<W>(args, values);
    const size_t capacity = buffer->data.size();
    if (capacity < size_t{buffer->length} + std::max<uint32_t>(buffer->stride, bytes))
        buffer->data.resize(capacity + capacity / 2 + std::max<uint32_t>(buffer->stride, bytes));
    std::memcpy(buffer->data.data() + buffer->length, values, bytes);
    buffer->length += bytes;
    if (++buffer->elementCount >= buffer->elementsPerVertex) {
        buffer->elementCount = 0;
        ++buffer->vertexCount;
    }
}

// ---- Freezing and submitting ----

TextureObject* TextureOf(int64_t value)
{
    if (value >= 0 && value < GR_Texture_Count() && GR_Texture_Get_Entry(static_cast<int>(value)) != nullptr)
        return GR_Texture_Get_Object(static_cast<int>(value));
    if (value == -1)
        return nullptr;
    const TPAGEntry* entry = GR_TPAGEntry_From_Handle(value);
    return entry != nullptr ? GR_Texture_Get_Object(entry->texture) : nullptr;
}

void F_Submit(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 3) {
        Error_Raise("vertex_submit: Illegal argument count");
        return;
    }
    VertexBuffer* buffer = VertexBuffer_Get(WZGI32(args, 0));
    if (buffer == nullptr) {
        Error_Raise("vertex_submit: Illegal vertex buffer specified.");
        return;
    }
    if (buffer->contentsFormat == -1) {
        Error_Raise("vertex_submit: Must finish with vertex_end() before submitting.");
        return;
    }
    const int primitive = WZGI32(args, 1);
    if (primitive < PRIMITIVE_POINT_LIST
        || primitive > (buffer->frozen ? PRIMITIVE_TRIANGLE_STRIP : PRIMITIVE_TRIANGLE_FAN)) {
        Error_Raise("vertex_submit: Primitive type error.");
        return;
    }
    TextureObject* texture = TextureOf(Arg_GetPtrOrNumber(args, 2));
    const VertexFormat* format = VertexFormat_Find(buffer->contentsFormat);
    if (format == nullptr) {
        Error_Raise("vertex_submit: vertex format invalid");
        return;
    }
    const uint32_t needed = (1u << USAGE_POSITION) | (1u << USAGE_COLOUR);
    if (Shader_Current() == -1 && (format->usageMask & needed) != needed) {
        Error_Raise("vertex_submit: vertex format not supported by fixed function emulation (at a minimum you need "
                    "position and colour)");
        return;
    }
    VertexBuffer_Submit(buffer, primitive, texture);
}

void F_SubmitUnchecked(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    VertexBuffer* buffer = argc >= 3 ? VertexBuffer_Get(WZGI32(args, 0)) : nullptr;
    if (buffer != nullptr)
        VertexBuffer_Submit(buffer, WZGI32(args, 1), TextureOf(Arg_GetPtrOrNumber(args, 2)));
}

void F_Freeze(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 1) {
        Error_Raise("vertex_freeze: Illegal argument count");
        return;
    }
    VertexBuffer* buffer = VertexBuffer_Get(WZGI32(args, 0));
    if (buffer == nullptr || buffer->frozen) {
        Error_Raise("vertex_freeze: Illegal vertex buffer specified.");
        return;
    }
    if (buffer->writingFormat != -1) {
        Error_Raise("vertex_freeze: must end the vertex builder first");
        return;
    }
    result = VertexBuffer_Freeze(buffer) ? 0.0 : -1.0;
}

void F_FreezeUnchecked(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    VertexBuffer* buffer = argc >= 1 ? VertexBuffer_Get(WZGI32(args, 0)) : nullptr;
    result = buffer != nullptr && !buffer->frozen && VertexBuffer_Freeze(buffer) ? 0.0 : -1.0;
}

// ---- Registration ----

struct Binding {
    const char* name;
    BuiltinFunction checked;
    BuiltinFunction unchecked;
    int argumentCount;
};
#define VERTEX_WRITER(index, name)                                                                                     \
    {                                                                                                                  \
        name, F_Checked<index>, F_Unchecked<index>, WRITERS[index].argumentCount                                       \
    }
const Binding WRITER_BINDINGS[] = {
    VERTEX_WRITER(W_POSITION, "vertex_position"),
    VERTEX_WRITER(W_POSITION_3D, "vertex_position_3d"),
    VERTEX_WRITER(W_COLOUR, "vertex_colour"),
    VERTEX_WRITER(W_COLOUR, "vertex_color"),
    VERTEX_WRITER(W_ARGB, "vertex_argb"),
    VERTEX_WRITER(W_TEXCOORD, "vertex_texcoord"),
    VERTEX_WRITER(W_NORMAL, "vertex_normal"),
    VERTEX_WRITER(W_FLOAT1, "vertex_float1"),
    VERTEX_WRITER(W_FLOAT2, "vertex_float2"),
    VERTEX_WRITER(W_FLOAT3, "vertex_float3"),
    VERTEX_WRITER(W_FLOAT4, "vertex_float4"),
    VERTEX_WRITER(W_UBYTE4, "vertex_ubyte4"),
    {"vertex_submit", F_Submit, F_SubmitUnchecked, 3},
    {"vertex_freeze", F_Freeze, F_FreezeUnchecked, 1},
};
#undef VERTEX_WRITER

void FollowReleaseMode(bool release)
{
    for (const Binding& binding : WRITER_BINDINGS)
        Function_Replace(binding.name, release ? binding.unchecked : binding.checked);
}

struct VertexBuiltin {
    const char* name;
    BuiltinFunction function;
    int argumentCount;
};
const VertexBuiltin FORMAT_BUILTINS[] = {
    {"vertex_format_begin", F_FormatBegin, 0},
    {"vertex_format_add_colour", AddColour::Add, 0},
    {"vertex_format_add_color", AddColour::Add, 0},
    {"vertex_format_add_position", AddPosition::Add, 0},
    {"vertex_format_add_position_3d", AddPosition3d::Add, 0},
    {"vertex_format_add_normal", AddNormal::Add, 0},
    {"vertex_format_add_textcoord", AddTexcoord::Add, 0},
    {"vertex_format_add_texcoord", AddTexcoord::Add, 0},
    {"vertex_format_add_custom", F_FormatAddCustom, 2},
    {"vertex_format_end", F_FormatEnd, 0},
    {"vertex_format_delete", F_FormatDelete, 1},
};
const VertexBuiltin BUFFER_BUILTINS[] = {
    {"vertex_create_buffer", F_CreateBuffer, 0},
    {"vertex_create_buffer_ext", F_CreateBufferExt, 1},
    {"vertex_delete_buffer", F_DeleteBuffer, 1},
    {"vertex_begin", F_Begin, 2},
    {"vertex_end", F_End, 1},
    {"vertex_get_number", F_GetNumber, 1},
    {"vertex_get_buffer_size", F_GetBufferSize, 1},
    {"vertex_create_buffer_from_buffer", F_CreateFromBuffer, 2},
    {"vertex_create_buffer_from_buffer_ext", F_CreateFromBufferExt, 4},
};

}  // namespace

void Vertex_InitFunctions()
{
    for (const VertexBuiltin& builtin : FORMAT_BUILTINS)
        Function_Add(builtin.name, builtin.function, builtin.argumentCount, 1);
    for (const VertexBuiltin& builtin : BUFFER_BUILTINS)
        Function_Add(builtin.name, builtin.function, builtin.argumentCount, 1);
    // The checked forms until krl_release_mode switches.
    for (const Binding& binding : WRITER_BINDINGS)
        Function_Add(binding.name, binding.checked, binding.argumentCount, 1);
    VertexTransfer_InitFunctions();
    // A registry rebuilt after a restart keeps the one listener.
    static bool s_listening = false;
    if (!s_listening)
        Runner_AddReleaseModeListener(FollowReleaseMode);
    s_listening = true;
}
