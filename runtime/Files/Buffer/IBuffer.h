#pragma once
// IBuffer: a block of raw bytes read and written as a stream of little-endian typed values.
//
//   allocation      the block as allocated (room + alignment bytes) or as handed over
//   data            allocation rounded up to the alignment (handed-over blocks are used as they are)
//   size            the size scripts see; every operation stays within [0, size). The room is the
//                   size, or more once the buffer has grown (Capacity); no operation reaches past size
//   alignment       a power of two, 1 to 1024; stream values start on multiples of it
//   position        the stream cursor; may lie beyond size after a seek
//   usedSize        high-water mark of written bytes, always 0 <= usedSize <= size
//   wrapPhase       (times a wrap buffer's position passed its end x size) mod alignment, so a
//                   wrap buffer keeps its alignment continuous over the endless stream
//
// Operations report by return codes and never raise runtime errors.

#include <cstddef>
#include <cstdint>

#include "Files/Value/Value.h"

enum BufferKind : int32_t {
    buffer_fixed = 0,
    buffer_grow = 1,
    buffer_wrap = 2,
    buffer_fast = 3,
    buffer_vbuffer = 4,
};

enum BufferDataType : int32_t {
    buffer_u8 = 1,
    buffer_s8 = 2,
    buffer_u16 = 3,
    buffer_s16 = 4,
    buffer_u32 = 5,
    buffer_s32 = 6,
    buffer_f16 = 7,
    buffer_f32 = 8,
    buffer_f64 = 9,
    buffer_bool = 10,
    buffer_string = 11,
    buffer_u64 = 12,
    buffer_text = 13,
};

enum BufferSeekBase : int32_t {
    buffer_seek_start = 0,
    buffer_seek_relative = 1,
    buffer_seek_end = 2,
};

// Return codes of the stream and random-access operations.
constexpr int32_t BUFFER_OK = 0;
constexpr int32_t BUFFER_UNKNOWN_TYPE = -1;
constexpr int32_t BUFFER_NO_ROOM = -2;
constexpr int32_t BUFFER_TYPE_NOT_ALLOWED = -4;
// What Read leaves in its output when it runs past the end of a non-wrap buffer.
constexpr double BUFFER_READ_PAST_END = -3.0;

// Bytes of a fixed-size type; 0 for the two text types and every unknown code.
int IBuffer_TypeSize(int type);

// The most a zlib stream inflates to in a buffer (a buffer holds at most INT32_MAX bytes).
constexpr int64_t BUFFER_INFLATE_LIMIT = INT32_MAX;
// The most buffer_decompress inflates to: a few kilobytes of stream could otherwise take gigabytes.
constexpr int64_t BUFFER_DECOMPRESS_LIMIT = int64_t{256} << 20;
// Past this size the inflated block grows by this much at a time, not by doubling, so it never holds
// much more room than the stream fills.
constexpr size_t BUFFER_INFLATE_GROWTH = size_t{64} << 20;

class IBuffer {
public:
    // An empty grow buffer of alignment 1 (the start of loading and base64 decoding).
    IBuffer();
    // A zero-filled buffer of its own; the alignment is rounded up to a power of two in 1-1024.
    IBuffer(int size, int kind, int alignment);
    // Adopts a block as it is; freed by the destructor only when owns is set.
    IBuffer(void* memory, int size, int kind, int alignment, bool owns);
    virtual ~IBuffer();

    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // ---- Stream and random access ----
    virtual int Write(int type, const RValue& value);
    virtual int WriteRaw(int type, const void* bytes, int count);
    virtual int Read(int type, RValue* out);
    virtual int Seek(int base, int offset);
    virtual void Peek(int offset, int type, RValue* out);
    virtual void Poke(int offset, int type, const RValue& value);

    // ---- Whole-buffer transforms and transfers ----
    virtual bool Save(const char* fileName, int offset, int count);
    virtual bool Load(const char* fileName, int fileOffset, int count, int destinationOffset);
    virtual void Base64Encode(RValue* out, int offset, int count);
    virtual bool Base64Decode(const char* text, int destinationOffset, int count);
    virtual void MD5(RValue* out, int offset, int count);
    virtual void SHA1(RValue* out, int offset, int count);
    virtual void CRC32(RValue* out, int offset, int count);
    virtual int Resize(int newSize);
    virtual void Copy(int offset, int count, IBuffer* destination, int destinationOffset);
    virtual void Fill(int offset, int count, int type, const RValue& value, int stride, bool zeroGaps);
    virtual uint8_t* Compress(int offset, int count, int* outLength);
    // The zlib stream of the used bytes inflated into a new memory-manager block; null when it is not
    // whole or would inflate past limit bytes, which is refused before any more is allocated.
    virtual uint8_t* Decompress(int* outLength, int64_t limit = BUFFER_INFLATE_LIMIT);

    // ---- Block helpers for native users (game save, in-memory files, packets) ----
    int ReadBytes(void* destination, int elementSize, int count);
    int WriteBytes(const void* source, int elementSize, int count);
    int WriteString(const char* text);
    // A new memory-manager copy of the next string value, or null when there is none.
    char* ReadString();

    // Raises the used size to cover offsets below end, never beyond the size.
    void MarkUsed(int end);

    uint8_t* allocation = nullptr;
    uint32_t allocatedSize = 0;
    uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t alignment = 1;
    int32_t kind = buffer_grow;
    int32_t position = 0;
    int32_t usedSize = 0;
    int32_t wrapPhase = 0;
    RValue scratch;
    bool ownsMemory = true;
    int32_t useCount = 0;

protected:
    // Bytes from data to the end of the allocation.
    int64_t Capacity() const;
    // Moves the position to the next aligned stream offset, wrapping a wrap buffer; false when the
    // position then lies past the end of a non-wrap buffer.
    bool AlignPosition();
    // Advances a wrap buffer's position by one byte, passing from the end to offset 0.
    void StepWrapped();
};

// Kinds fixed, grow, wrap and vbuffer.
class Buffer_Standard : public IBuffer {
public:
    using IBuffer::IBuffer;
    ~Buffer_Standard() override = default;
};

// Kind fast: byte-only stream and random access, no alignment, growth or wrapping.
class Buffer_Fast : public IBuffer {
public:
    using IBuffer::IBuffer;
    ~Buffer_Fast() override = default;

    int Write(int type, const RValue& value) override;
    int Read(int type, RValue* out) override;
    void Peek(int offset, int type, RValue* out) override;
    void Poke(int offset, int type, const RValue& value) override;
};

// Block copy into a buffer with optional growth and wrapping on either side; the end offset in the
// destination, or -1. The destination's position never moves.
int IBuffer_CopyMemory(IBuffer* destination, const uint8_t* source, int sourceLength, int sourceOffset, int count,
    int destinationOffset, bool mayGrow, bool destinationWraps, bool sourceWraps);

// Block copy out of a buffer's bytes into a plain block; the end offset in the destination, or -1.
int IBuffer_CopyOut(uint8_t* destination, int destinationLength, const uint8_t* source, int sourceLength,
    int sourceOffset, int count, int destinationOffset, bool destinationWraps, bool sourceWraps);
