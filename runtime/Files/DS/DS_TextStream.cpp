#include "Files/DS/DS_TextStream.h"

#include <cstring>

#include "Files/Base/MemoryManager.h"

int DS_HexDigit(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    return -1;
}

// ---- Writer ----

DsTextWriter::~DsTextWriter() { MEM_FREE(m_data); }

void DsTextWriter::WriteBytes(const void* bytes, int64_t count)
{
    if (m_size + count > m_capacity) {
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
    static constexpr char digits[] = "0123456789ABCDEF";
    auto* text = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(m_size * 2 + 1)));
    for (int64_t i = 0; i < m_size; ++i) {
        text[i * 2] = digits[m_data[i] >> 4];
        text[i * 2 + 1] = digits[m_data[i] & 15];
    }
    text[m_size * 2] = '\0';
    return text;
}

// ---- Reader ----

DsTextReader::DsTextReader(const char* text)
{
    if (text == nullptr)
        return;
    int64_t pairs = 0;
    while (DS_HexDigit(text[pairs * 2]) >= 0 && DS_HexDigit(text[pairs * 2 + 1]) >= 0)
        ++pairs;
    if (pairs == 0)
        return;
    m_data = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(pairs)));
    for (int64_t i = 0; i < pairs; ++i)
        m_data[i] = static_cast<uint8_t>(DS_HexDigit(text[i * 2]) * 16 + DS_HexDigit(text[i * 2 + 1]));
    m_size = pairs;
}

DsTextReader::~DsTextReader() { MEM_FREE(m_data); }

bool DsTextReader::ReadBytes(void* destination, int64_t count)
{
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
    int64_t available = length < Remaining() ? length : Remaining();
    auto* text = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(available + 1)));
    std::memcpy(text, m_data + m_position, static_cast<size_t>(available));
    text[available] = '\0';
    m_position += available;
    return text;
}
