/*
 * Copies vertices out of vertex buffers into ordinary buffers, for three script built-ins. Each
 * call first goes through CheckedRange, which turns the script's arguments into a VertexRange or
 * raises an error, and only a valid range reaches the byte arithmetic and IBuffer_CopyMemory. Two
 * of the built-ins share CreateFromVertexBuffer and make a new buffer of the exact size; the third
 * writes into an existing buffer at an offset. The vertex buffer itself is only read.
 */
#include "Files/Graphics/Graphics_VertexTransfers.h"

#include <algorithm>
#include <string>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Graphics_API/Graphics_VertexBuffer.h"
#include "Files/Graphics_API/Graphics_VertexFormat.h"
#include "Files/Value/Error.h"

namespace {

// The vertices first .. first + count - 1 of a vertex buffer with their size, after the checks every
// form makes; valid is false after the error was raised.
struct VertexRange {
    // Must be tested before the other fields are used: after a failed check first and count may
    // already be set while buffer is still null.
    bool valid = false;
    const VertexBuffer* buffer = nullptr;
    int stride = 0;
    int first = 0;
    int count = 0;
};

// With ranged set, args[firstArgument] is the first vertex and the argument after it the count;
// otherwise the range is the whole buffer. The three texts are passed in because the built-ins
// word these errors differently.
VertexRange CheckedRange(const char* name, RValue* args, bool ranged, int firstArgument, const char* missingText,
    const char* frozenText, const char* emptyText)
{
    VertexRange range;
    const VertexBuffer* buffer = VertexBuffer_Get(WZGI32(args, 0));
    const std::string prefix = std::string(name) + ": ";
    if (buffer == nullptr) {
        Error_Raise("%s%s", prefix.c_str(), missingText);
        // Error_Raise can come back, depending on the reporter set, so each failed check has to
        // return by itself.
        return range;
    }
    if (buffer->frozen) {
        Error_Raise("%s%s", prefix.c_str(), frozenText);
        return range;
    }
    if (buffer->vertexCount <= 0 || buffer->contentsFormat == -1) {
        Error_Raise("%s%s", prefix.c_str(), emptyText);
        return range;
    }
    range.count = buffer->vertexCount;
    if (ranged) {
        range.first = WZGI32(args, firstArgument);
        const int count = WZGI32(args, firstArgument + 1);
        if (count <= 0) {
            Error_Raise("%sSpecified number of verts invalid.", prefix.c_str());
            return range;
        }
        if (range.first < 0 || range.first >= buffer->vertexCount) {
            Error_Raise("%sSpecified start vertex out of range.", prefix.c_str());
            return range;
        }
        // A count that is too large is trimmed, not refused: first 2 and count 10 in a buffer of 4
        // vertices give 2. Subtracting from vertexCount cannot overflow, as first + count could.
        range.count = std::min(count, buffer->vertexCount - range.first);
    }
    // The buffer stores just the id of its format, which may have been deleted since the vertices
    // were written.
    const VertexFormat* format = VertexFormat_Find(buffer->contentsFormat);
    if (format == nullptr || format->stride == 0) {
        Error_Raise("%svertex format is invalid.", prefix.c_str());
        return range;
    }
    range.buffer = buffer;
    range.stride = static_cast<int>(format->stride);
    range.valid = true;
    return range;
}

// The bytes the buffer really holds for its vertices: unchecked writing may have written fewer.
int HeldBytes(const VertexRange& range)
{
    // Measured from the start of the buffer and not from range.first, because the copy takes its
    // source offset separately. The product is made in 64 bits and then held to the size of the
    // block.
    return static_cast<int>(
        std::min<int64_t>(int64_t{range.stride} * range.buffer->vertexCount, range.buffer->data.size()));
}

void CreateFromVertexBuffer(RValue& result, RValue* args, bool ranged, const char* name)
{
    // Set first, so every failure below returns -1 to the script.
    result = -1.0;
    // Checked without the range at first, so that a bad alignment is reported before a bad start
    // or count. The ranged form then checks again with arguments 3 and 4.
    const VertexRange range = CheckedRange(name, args, false, 0, "Specified vertex buffer doesn't exist.",
        "Can't create buffer from frozen vertex buffer.", "Can't create buffer from empty vertex buffer.");
    if (!range.valid)
        return;
    const int alignment = WZGI32(args, 2);
    if (alignment < 1 || alignment > 1024) {
        Error_Raise("%s: Illegal alignment size", name);
        return;
    }
    VertexRange wanted = range;
    if (ranged) {
        wanted = CheckedRange(name, args, true, 3, "Specified vertex buffer doesn't exist.",
            "Can't create buffer from frozen vertex buffer.", "Can't create buffer from empty vertex buffer.");
        if (!wanted.valid)
            return;
    }
    const int64_t bytes = int64_t{wanted.stride} * wanted.count;
    // A size above the int range is not passed on. The id -1 then finds no buffer and takes the
    // same error path as a failed creation.
    const int id = bytes <= 0x7FFFFFFF ? Buffer_Create(static_cast<int>(bytes), WZGI32(args, 1), alignment) : -1;
    IBuffer* created = Buffer_Get(id);
    if (created == nullptr) {
        Error_Raise("buffer_create_from_vertex_buffer: Error occurred created buffer");
        return;
    }
    // For first 2, count 2 and a stride of 12 this copies 24 bytes from offset 24 to offset 0. The
    // new buffer has exactly that size, so it needs neither to grow nor to wrap.
    IBuffer_CopyMemory(created, wanted.buffer->data.data(), HeldBytes(wanted), wanted.first * wanted.stride,
        static_cast<int>(bytes), 0, false, false, false);
    result = id;
}

void F_CreateFromVertexBuffer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateFromVertexBuffer(result, args, false, "buffer_create_from_vertex_buffer");
}

void F_CreateFromVertexBufferExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateFromVertexBuffer(result, args, true, "buffer_create_from_vertex_buffer_ext");
}

void F_CopyFromVertexBuffer(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const VertexRange range = CheckedRange("buffer_copy_from_vertex_buffer", args, true, 1,
        "Illegal Vertex Buffer Index", "Can't copy from frozen vertex buffer.", "Can't copy from empty vertex buffer.");
    if (!range.valid)
        return;
    IBuffer* destination = Buffer_Get(WZGI32(args, 3));
    if (destination == nullptr) {
        Error_Raise("buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index");
        return;
    }
    // The kind of the destination decides what happens past its end: a grow buffer is enlarged and
    // a wrap buffer wraps round.
    IBuffer_CopyMemory(destination, range.buffer->data.data(), HeldBytes(range), range.first * range.stride,
        range.count * range.stride, WZGI32(args, 4), destination->kind == buffer_grow, destination->kind == buffer_wrap,
        false);
}

}  // namespace

void VertexTransfer_InitFunctions()
{
    // The first number is the argument count, which must cover the highest index read: args[2]
    // here and args[4] in the other two.
    Function_Add("buffer_create_from_vertex_buffer", F_CreateFromVertexBuffer, 3, 1);
    Function_Add("buffer_create_from_vertex_buffer_ext", F_CreateFromVertexBufferExt, 5, 1);
    Function_Add("buffer_copy_from_vertex_buffer", F_CopyFromVertexBuffer, 5, 1);
}
