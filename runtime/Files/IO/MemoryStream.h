#pragma once
// MemoryStream: a growable byte stream in memory with typed little-endian reads and writes, its hex
// text, and zlib decompression.
//
// size is the capacity of the storage and also the end for reads and for seeks from the end; the
// hex text covers the bytes before the position (what has been written), not the whole storage.
// A stream owns its storage (memory-manager blocks, new bytes zeroed) unless it is a view of memory
// that someone else owns. Reads never pass the size: a typed read with too few bytes left gives 0
// and leaves the position, and a string read is bounded by the bytes that remain, whatever length
// the data claims.

#include <cstdint>

class MemoryStream {
public:
    // An owning stream of size zeroed bytes, position 0.
    explicit MemoryStream(int size);
    // A view of count bytes that someone else owns.
    MemoryStream(uint8_t* memory, int64_t count);
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // ---- Reads at the position ----
    int ReadBytes(void* destination, int count);
    int32_t ReadInt32();
    int64_t ReadInt64();
    double ReadDouble();
    // A new memory-manager text of the 32-bit length's bytes (fewer when the data ends); null for a
    // length of 0 or less, or when fewer than 4 bytes remain.
    void ReadString(char** out);

    // ---- Writes at the position, growing the storage to the larger of twice its size and what
    // the write needs ----
    // The count written; 0 for a count of 0 or less, a null source or a failed growth.
    int WriteBytes(const void* source, int count);
    void WriteInt32(int32_t value);
    void WriteInt64(int64_t value);
    void WriteDouble(double value);
    // The text's length (0 for null) as a 32-bit number, then its bytes without the NUL.
    void WriteString(const char* text);

    // Origin 0 from the start, 1 from the position, 2 from the size; no clamping. The new position.
    int Seek(int offset, int origin);

    // A new memory-manager text of two digits per byte before the position; null when nothing was
    // written.
    void ToHexString(char** out) const;
    // Replaces the storage with the bytes of the text's leading digit pairs; position 0. An empty
    // text changes nothing.
    void FromHexString(const char* hex);

    // Inflates the zlib stream from the position into out (appended at its position). 0 at the
    // stream's end; a zlib error code (-3 data, -4 memory) or -1 for a failed growth of out.
    int Inflate(MemoryStream* out);

    int64_t Size() const { return m_size; }
    int64_t Position() const { return m_position; }
    const uint8_t* Data() const { return m_data; }

private:
    // Makes room for count bytes at the position; false when the storage cannot grow.
    bool Reserve(int64_t count);
    int64_t Remaining() const { return m_position >= 0 && m_position < m_size ? m_size - m_position : 0; }
    template <typename Number>
    Number ReadNumber();
    template <typename Number>
    void WriteNumber(Number value);

    bool m_doesNotOwn = false;
    int64_t m_size = 0;
    int64_t m_position = 0;
    uint8_t* m_data = nullptr;
};

// The stream that a 32-bit length and that many bytes of zlib data at the source's position inflate
// to (a length of 0: the whole source from its first byte), position 0; null when the length is
// negative or runs past the source, or the data does not inflate whole.
MemoryStream* ZDecompressStream(MemoryStream* source);
