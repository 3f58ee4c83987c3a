/*
 * Turns typed fields into a byte block and hex text, and back again. The writer copies each
 * field's memory as it lies, so the byte order of the text is that of the machine, and spells the
 * whole block at the end. The reader decodes the whole text when constructed and then moves one
 * position forward through the bytes. The bytes carry no field types, so reads must follow the
 * order of the writes.
 */
#include "Files/DS/DS_TextStream.h"

#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Support/Support_Hex.h"

// ---- Writer ----

DsTextWriter::~DsTextWriter() { MEM_FREE(m_data); }

void DsTextWriter::WriteBytes(const void* bytes, int64_t count)
{
    if (m_size + count > m_capacity) {
        // Doubles, or takes the need plus 64 when doubling is not enough: a first 4-byte field
        // gives 68 bytes, the next growth 136.
        int64_t grown = m_capacity * 2 > m_size + count ? m_capacity * 2 : m_size + count + 64;
        m_data = static_cast<uint8_t*>(MEM_REALLOC(m_data, static_cast<size_t>(grown)));
        m_capacity = grown;
    }
    std::memcpy(m_data + m_size, bytes, static_cast<size_t>(count));
    m_size += count;
}

void DsTextWriter::WriteInt32(int32_t value) { WriteBytes(&value, sizeof value); }

void DsTextWriter::WriteInt64(int64_t value) { WriteBytes(&value, sizeof value); }

void DsTextWriter::WriteReal(double value) { WriteBytes(&value, sizeof value); }

void DsTextWriter::WriteString(const char* text)
{
    int32_t length = text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
    WriteInt32(length);
    if (length > 0)
        WriteBytes(text, length);
}

char* DsTextWriter::ToHexString() const
{
    auto* text = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(m_size * 2 + 1)));
    Hex_Encode(m_data, m_size, text);
    return text;
}

// ---- Reader ----

DsTextReader::DsTextReader(const char* text)
{
    if (text == nullptr)
        return;
    const int64_t pairs = Hex_PairCount(text);
    // The size stays 0, so later numbers read as 0.
    if (pairs == 0)
        return;
    m_data = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(pairs)));
    Hex_Decode(text, pairs, m_data);
    m_size = pairs;
}

DsTextReader::~DsTextReader() { MEM_FREE(m_data); }

bool DsTextReader::ReadBytes(void* destination, int64_t count)
{
    // A field that does not fit consumes nothing: with 3 bytes left an int32 gives 0 and the 3
    // bytes remain.
    if (count > Remaining())
        return false;
    std::memcpy(destination, m_data + m_position, static_cast<size_t>(count));
    m_position += count;
    return true;
}

int32_t DsTextReader::ReadInt32()
{
    int32_t value = 0;
    return ReadBytes(&value, sizeof value) ? value : 0;
}

int64_t DsTextReader::ReadInt64()
{
    int64_t value = 0;
    return ReadBytes(&value, sizeof value) ? value : 0;
}

double DsTextReader::ReadReal()
{
    double value = 0;
    return ReadBytes(&value, sizeof value) ? value : 0.0;
}

char* DsTextReader::ReadString()
{
    int32_t length = ReadInt32();
    if (length <= 0)
        return nullptr;
    // A count of 10 with 4 bytes left yields 4 characters.
    int64_t available = length < Remaining() ? length : Remaining();
    auto* text = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(available + 1)));
    std::memcpy(text, m_data + m_position, static_cast<size_t>(available));
    text[available] = '\0';
    m_position += available;
    return text;
}
