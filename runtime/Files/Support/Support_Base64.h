#pragma once
// Standard base64 (alphabet A-Z a-z 0-9 + /, padding '=') into caller buffers.

#include <cstddef>

// Writes the encoded text and its NUL. When they do not fit, writes nothing and raises the runtime
// error naming the size needed (text and NUL) and the buffer size.
void Base64_EncodeToBuffer(const void* data, int length, char* buffer, size_t bufferSize);

// The number of bytes Base64_DecodeToBuffer gives for the text: its characters up to the end, the
// first '=' or the first character outside the alphabet, three bytes a whole group of four and
// k - 1 bytes a last group of k characters.
int Base64_DecodedLength(const char* text);

// Decodes up to the text's end, its first '=' or its first character outside the alphabet. Bytes
// that do not fit the buffer are dropped. With terminate, one place is kept for the NUL written
// after the data.
void Base64_DecodeToBuffer(const char* text, size_t bufferSize, void* buffer, bool terminate);
