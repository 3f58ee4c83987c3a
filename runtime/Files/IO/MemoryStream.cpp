#include "Files/IO/MemoryStream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/Support/Support_Hex.h"

namespace {

constexpr int INFLATE_BLOCK = 16384;

voidpf MemoryStream_ZAlloc(voidpf, uInt items, uInt size) { return MEM_ALLOC(static_cast<size_t>(items) * size); }

void MemoryStream_ZFree(voidpf, voidpf block) { MEM_FREE(block); }

}  // namespace

// ---- Life ----

MemoryStream::MemoryStream(int size)
{
    if (size > 0) {
        m_data = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(size)));
        m_size = m_data != nullptr ? size : 0;
    }
}

MemoryStream::MemoryStream(uint8_t* memory, int64_t count) : m_doesNotOwn(true), m_size(count), m_data(memory) { }

MemoryStream::~MemoryStream()
{
    if (!m_doesNotOwn)
        MEM_FREE(m_data);
    m_size = 0;
}

bool MemoryStream::Reserve(int64_t count)
{
    if (m_position < 0 || m_doesNotOwn)
        return false;
    if (m_size - m_position >= count)
        return true;
    const int64_t grown = std::max(m_size * 2, m_position + count);
    auto* block = static_cast<uint8_t*>(MEM_REALLOC(m_data, static_cast<size_t>(grown)));
    if (block == nullptr)
        return false;
    std::memset(block + m_size, 0, static_cast<size_t>(grown - m_size));
    m_data = block;
    m_size = grown;
    return true;
}

// ---- Reads ----

template <typename Number>
Number MemoryStream::ReadNumber()
{
    Number value = 0;
    if (Remaining() < static_cast<int64_t>(sizeof value))
        return 0;
    std::memcpy(&value, m_data + m_position, sizeof value);
    m_position += sizeof value;
    return value;
}

int MemoryStream::ReadBytes(void* destination, int count)
{
    if (destination == nullptr)
        return 0;
    const int64_t taken = std::min<int64_t>(count, Remaining());
    if (taken <= 0)
        return 0;
    std::memcpy(destination, m_data + m_position, static_cast<size_t>(taken));
    m_position += taken;
    return static_cast<int>(taken);
}

int32_t MemoryStream::ReadInt32() { return ReadNumber<int32_t>(); }

int64_t MemoryStream::ReadInt64() { return ReadNumber<int64_t>(); }

double MemoryStream::ReadDouble() { return ReadNumber<double>(); }

void MemoryStream::ReadString(char** out)
{
    *out = nullptr;
    if (Remaining() < 4)
        return;
    const int32_t length = ReadInt32();
    if (length <= 0)
        return;
    // The length comes from the data: only the bytes that are there are allocated and copied.
    const int64_t available = std::min<int64_t>(length, Remaining());
    auto* text = static_cast<char*>(MEM_ALLOC_CLEAR(static_cast<size_t>(available + 1)));
    if (text == nullptr)
        return;
    ReadBytes(text, static_cast<int>(available));
    *out = text;
}

// ---- Writes ----

template <typename Number>
void MemoryStream::WriteNumber(Number value)
{
    if (!Reserve(sizeof value))
        return;
    std::memcpy(m_data + m_position, &value, sizeof value);
    m_position += sizeof value;
}

int MemoryStream::WriteBytes(const void* source, int count)
{
    if (count <= 0 || source == nullptr || !Reserve(count))
        return 0;
    std::memcpy(m_data + m_position, source, static_cast<size_t>(count));
    m_position += count;
    return count;
}

void MemoryStream::WriteInt32(int32_t value) { WriteNumber(value); }

void MemoryStream::WriteInt64(int64_t value) { WriteNumber(value); }

void MemoryStream::WriteDouble(double value) { WriteNumber(value); }

void MemoryStream::WriteString(const char* text)
{
    const int32_t length = text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
    WriteInt32(length);
    WriteBytes(text, length);
}

int MemoryStream::Seek(int offset, int origin)
{
    switch (origin) {
    case 0:
        m_position = offset;
        break;
    case 1:
        m_position += offset;
        break;
    case 2:
        m_position = m_size + offset;
        break;
    default:
        break;
    }
    return static_cast<int>(m_position);
}

// ---- Hex text ----

void MemoryStream::ToHexString(char** out) const
{
    *out = nullptr;
    if (m_position <= 0)
        return;
    const int64_t count = std::min(m_position, m_size);
    auto* text = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(count * 2 + 1)));
    if (text == nullptr)
        return;
    Hex_Encode(m_data, count, text);
    *out = text;
}

void MemoryStream::FromHexString(const char* hex)
{
    if (hex == nullptr || hex[0] == '\0' || m_doesNotOwn)
        return;
    const int64_t pairs = Hex_PairCount(hex);
    auto* block = static_cast<uint8_t*>(MEM_REALLOC(m_data, static_cast<size_t>(pairs)));
    if (block == nullptr && pairs > 0)
        return;
    m_data = block;
    Hex_Decode(hex, pairs, m_data);
    m_size = pairs;
    m_position = 0;
}

// ---- Decompression ----

int MemoryStream::Inflate(MemoryStream* out)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    stream.zalloc = MemoryStream_ZAlloc;
    stream.zfree = MemoryStream_ZFree;
    int status = inflateInit(&stream);
    if (status != Z_OK)
        return status;
    uint8_t input[INFLATE_BLOCK];
    uint8_t output[INFLATE_BLOCK];
    int failure = 0;
    while (status != Z_STREAM_END && failure == 0) {
        const int taken = ReadBytes(input, INFLATE_BLOCK);
        if (taken == 0)
            break;
        stream.next_in = input;
        stream.avail_in = static_cast<uInt>(taken);
        do {
            stream.next_out = output;
            stream.avail_out = INFLATE_BLOCK;
            status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_NEED_DICT)
                status = Z_DATA_ERROR;
            if (status == Z_DATA_ERROR || status == Z_MEM_ERROR) {
                failure = status;
                break;
            }
            const int produced = INFLATE_BLOCK - static_cast<int>(stream.avail_out);
            if (produced > 0 && out->WriteBytes(output, produced) != produced) {
                failure = -1;
                break;
            }
        } while (stream.avail_out == 0 && status != Z_STREAM_END);
    }
    inflateEnd(&stream);
    if (failure != 0)
        return failure;
    return status == Z_STREAM_END ? 0 : Z_DATA_ERROR;
}

MemoryStream* ZDecompressStream(MemoryStream* source)
{
    const int32_t length = source->ReadInt32();
    const int64_t remaining = source->Size() - source->Position();
    Runner_DebugOutput("ZDecompressStream %d\n", length);
    // The length comes from the data: it may not reach past the bytes the source holds.
    if (length < 0 || length > remaining) {
        Runner_DebugOutput("Done ZDecompressStream\n");
        return nullptr;
    }
    auto* start = const_cast<uint8_t*>(source->Data());
    MemoryStream view(length != 0 ? start + source->Position() : start, length != 0 ? length : source->Size());
    source->Seek(length != 0 ? length : 0, length != 0 ? 1 : 2);
    auto* result = new MemoryStream(0);
    if (view.Inflate(result) != 0) {
        delete result;
        result = nullptr;
    } else {
        result->Seek(0, 0);
    }
    Runner_DebugOutput("Done ZDecompressStream\n");
    return result;
}
