#pragma once
// The byte record behind the container texts: little-endian fields appended to a growable block,
// spelled as upper-case hex digit pairs; and the reader over decoded text.
//
// Reading past the end gives 0 for numbers and an empty text for strings, as the text format asks;
// callers that need a count to be sound compare it with Remaining() first.

#include <cstdint>

class DsTextWriter {
public:
    DsTextWriter() = default;
    ~DsTextWriter();
    DsTextWriter(const DsTextWriter&) = delete;
    DsTextWriter& operator=(const DsTextWriter&) = delete;

    void WriteInt32(int32_t value);
    void WriteInt64(int64_t value);
    void WriteReal(double value);
    // The int32 byte count (0 for a null text) and the bytes without terminator.
    void WriteString(const char* text);

    // A new NUL-terminated memory-manager text of the bytes written; the caller frees it.
    char* ToHexString() const;

private:
    void WriteBytes(const void* bytes, int64_t count);

    uint8_t* m_data = nullptr;
    int64_t m_size = 0;
    int64_t m_capacity = 0;
};

class DsTextReader {
public:
    // Decodes the longest leading run of complete hex digit pairs (either case) of the text.
    explicit DsTextReader(const char* text);
    ~DsTextReader();
    DsTextReader(const DsTextReader&) = delete;
    DsTextReader& operator=(const DsTextReader&) = delete;

    int32_t ReadInt32();
    int64_t ReadInt64();
    double ReadReal();
    // A new memory-manager text (fewer bytes when the data ends); null for a count of 0 or less.
    char* ReadString();

    int64_t Remaining() const { return m_size - m_position; }

private:
    bool ReadBytes(void* destination, int64_t count);

    uint8_t* m_data = nullptr;
    int64_t m_size = 0;
    int64_t m_position = 0;
};
