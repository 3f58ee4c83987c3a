#pragma once
// A growable text block for messages: operator error texts, value texts, call-stack texts.
// The text in `data` is NUL-terminated after every append; Reserve keeps room for the NUL.

#include <cstdint>

struct RValue;

class TextBuilder {
public:
    TextBuilder() = default;
    ~TextBuilder();
    TextBuilder(const TextBuilder&) = delete;
    TextBuilder& operator=(const TextBuilder&) = delete;

    // Room for n more bytes and the NUL; answers the write position (data + used).
    char* Reserve(int32_t n);
    // Appends the value's text form.
    void AppendValue(const RValue& value);
    // The text so far; the shared empty text while nothing was appended.
    const char* Text() const;

    char* data = nullptr;
    int32_t capacity = 0;
    int32_t used = 0;
};
