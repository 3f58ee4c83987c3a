#pragma once
// The debugger link's wire: little-endian words, counted texts. A request is read through a bounded
// reader over the received bytes (a read past the end fails and reads zeros, so a short or lying
// request can never make the runtime read outside what arrived); a reply is written into a growing
// byte array whose count words are filled in once their entries are written.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The most bytes one request text may take: a longer count marks the request as failed.
constexpr uint32_t DEBUG_TEXT_LIMIT = 1u << 16;

class DebugRequest {
public:
    DebugRequest(const uint8_t* data, size_t length) : m_data(data), m_length(length) { }

    uint32_t U32() { return Read<uint32_t>(); }
    int32_t S32() { return Read<int32_t>(); }
    uint64_t U64() { return Read<uint64_t>(); }
    double F64() { return Read<double>(); }
    // {u32 byte count, the bytes}, used up to the first NUL.
    std::string Text();
    // count bytes in place, or null when fewer arrived.
    const uint8_t* Bytes(size_t count);
    void Skip(size_t count) { Bytes(count); }

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_length - m_position; }
    bool Failed() const { return m_failed; }

private:
    template <typename T>
    T Read()
    {
        T value{};
        if (const uint8_t* bytes = Bytes(sizeof(T)); bytes != nullptr)
            std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    const uint8_t* m_data;
    size_t m_length;
    size_t m_position = 0;
    bool m_failed = false;
};

class DebugReply {
public:
    void U8(uint8_t value) { Put(value); }
    void U16(uint16_t value) { Put(value); }
    void U32(uint32_t value) { Put(value); }
    void S32(int32_t value) { Put(value); }
    void U64(uint64_t value) { Put(value); }
    void F32(float value) { Put(value); }
    void F64(double value) { Put(value); }
    void Bytes(const void* data, size_t count);
    // u32 (byte length + 1), the bytes, a NUL; a missing text is "<null>".
    void Text(const char* text);

    // A count word written as 0, to be filled in with Fill.
    size_t Placeholder()
    {
        U32(0);
        return m_bytes.size() - 4;
    }
    void Fill(size_t at, uint32_t value) { std::memcpy(m_bytes.data() + at, &value, 4); }

    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Data() const { return m_bytes; }

private:
    template <typename T>
    void Put(T value)
    {
        Bytes(&value, sizeof value);
    }

    std::vector<uint8_t> m_bytes;
};
