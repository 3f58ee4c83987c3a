/*
 * Runs an operation over a region of a buffer and hands back a status, a digest or text, or a new
 * buffer. Decoding, compressing and inflating build their bytes first and enter a buffer in the
 * table after that has worked, so a failure gives -1 and takes up no id. Argument order belongs to
 * the script call and is rearranged here where the buffer's method differs.
 */
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Arguments.h"
#include "Files/Value/Error.h"

// Built-ins over a region as a whole: fill, copy, digests, base64 and zlib.

namespace {

// Replaces a new block of compressed or inflated bytes by a new buffer of the source's kind and
// alignment; -1 when there is no block.
int BufferFromBlock(const IBuffer& source, uint8_t* block, int length)
{
    if (!block)
        return -1;
    return Buffer_CreateFromMemory(block, length, true, source.kind, source.alignment);
}

// Used in place of BufferBuiltin_Argument because these errors name the built-in and leave out the
// id.
IBuffer* CompressArgument(RValue* args, const char* builtinName)
{
    IBuffer* buffer = Buffer_Get(WZGI32(args, 0));
    if (!buffer)
        Error_Raise("Error in %s(): Illegal Buffer Index", builtinName);
    return buffer;
}

}  // namespace

void F_BUFFER_Fill(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The script passes offset, type, value, size, while Fill takes offset, size, type, value;
    // hence the jump to argument 4.
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->Fill(WZGI32(args, 1), WZGI32(args, 4), WZGI32(args, 2), args[3], -1, true);
}

void F_BUFFER_Copy(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int sourceId = WZGI32(args, 0);
    const int destinationId = WZGI32(args, 3);
    // The source is looked up first, so with two bad ids just the source is named. Each refusal
    // returns before a result is stored, leaving it undefined.
    IBuffer* source = Buffer_Get(sourceId);
    if (!source) {
        Error_Raise("Illegal Source Buffer Index %d", sourceId);
        return;
    }
    IBuffer* destination = Buffer_Get(destinationId);
    if (!destination) {
        Error_Raise("Illegal Destination Buffer Index %d", destinationId);
        return;
    }
    if (source == destination) {
        Error_Raise("Source and Destination buffers can't be the same");
        return;
    }
    source->Copy(WZGI32(args, 1), WZGI32(args, 2), destination, WZGI32(args, 4));
    result = 0;
}

void F_BUFFER_MD5(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->MD5(&result, WZGI32(args, 1), WZGI32(args, 2));
}

void F_BUFFER_SHA1(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->SHA1(&result, WZGI32(args, 1), WZGI32(args, 2));
}

void F_BUFFER_CRC32(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->CRC32(&result, WZGI32(args, 1), WZGI32(args, 2));
}

void F_BUFFER_Base64_Encode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->Base64Encode(&result, WZGI32(args, 1), WZGI32(args, 2));
}

void F_BUFFER_Base64_Decode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    const char* text = WZGS(args, 0);
    auto* buffer = new Buffer_Standard();
    // The buffer is not in the table yet, so it still belongs to this function and must be deleted
    // when the text does not decode.
    if (!buffer->Base64Decode(text, 0, -1)) {
        delete buffer;
        return;
    }
    result = Buffer_Add(buffer);
}

void F_BUFFER_Base64_Decode_Ext(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->Base64Decode(WZGS(args, 1), WZGI32(args, 2), -1);
}

void F_BUFFER_Compress(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    IBuffer* buffer = CompressArgument(args, "buffer_compress");
    if (!buffer)
        return;
    int length = 0;
    uint8_t* block = buffer->Compress(WZGI32(args, 1), WZGI32(args, 2), &length);
    result = BufferFromBlock(*buffer, block, length);
}

void F_BUFFER_Decompress(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    IBuffer* buffer = CompressArgument(args, "buffer_decompress");
    if (!buffer)
        return;
    int length = 0;
    // The limit bounds the memory a small stream can demand. Data inflating past it gives no
    // block, which BufferFromBlock turns into -1.
    uint8_t* block = buffer->Decompress(&length, BUFFER_DECOMPRESS_LIMIT);
    result = BufferFromBlock(*buffer, block, length);
}
