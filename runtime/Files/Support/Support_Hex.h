#pragma once
// The hex text of bytes shared by the container texts and the memory stream: two upper-case digits
// per byte, high nibble first. A reader takes the longest leading run of complete digit pairs, in
// either case; the first character that is not a digit, or a single digit left over, ends it.

#include <cstdint>

// The value of one hex digit of either case, -1 for any other character.
int Hex_Digit(char character);
// Writes 2 x count digits and a NUL into out, which holds at least 2 x count + 1 bytes.
void Hex_Encode(const uint8_t* bytes, int64_t count, char* out);
// The number of complete digit pairs at the start of the text (0 for a null text).
int64_t Hex_PairCount(const char* text);
// Decodes the first pairs digit pairs of the text into out, which holds at least pairs bytes.
void Hex_Decode(const char* text, int64_t pairs, uint8_t* out);
