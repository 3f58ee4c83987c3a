#pragma once
// The byte forms of the thirteen buffer data types: forming them from a value as Write, Poke and
// Fill do, and turning stored bytes back into the value kind that Read and Peek give.

#include <cstdint>

#include "Files/Value/Value.h"

// The bytes of one value. Fixed-size types live in the inline block; text types point at the
// value's own text or at a text form made for a non-string value, which this record frees.
struct BufferValueBytes {
    uint8_t fixed[8] = {};
    const uint8_t* bytes = nullptr;
    int length = 0;
    char* ownedText = nullptr;

    BufferValueBytes() = default;
    BufferValueBytes(const BufferValueBytes&) = delete;
    BufferValueBytes& operator=(const BufferValueBytes&) = delete;
    ~BufferValueBytes();
};

// Forms the bytes of a value as the given type; false for a type outside 1-13 or a text type whose
// value gives no text. The string type includes its terminating 0, the text type does not.
bool BufferValue_Form(int type, const RValue& value, BufferValueBytes* out);

// Converts the stored bytes of a fixed-size type (IBuffer_TypeSize bytes) into out; an unknown type
// gives the real 0.
void BufferValue_Convert(int type, const uint8_t* bytes, RValue* out);

// out becomes a string of the bytes up to the first 0 or the limit, whichever comes first; the
// result is the text's length.
int BufferValue_SetText(RValue* out, const uint8_t* text, int limit);

// Stores a real in out, releasing what it held.
void BufferValue_SetReal(RValue* out, double value);
