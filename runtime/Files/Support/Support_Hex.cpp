/*
 * Converts between bytes and hex text. A reader first counts the complete pairs, then decodes that
 * many into a buffer it has sized.
 */
#include "Files/Support/Support_Hex.h"

int Hex_Digit(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    return -1;
}

void Hex_Encode(const uint8_t* bytes, int64_t count, char* out)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    for (int64_t i = 0; i < count; ++i) {
        // 0xAF splits into 10 and 15, giving "AF".
        out[i * 2] = DIGITS[bytes[i] >> 4];
        out[i * 2 + 1] = DIGITS[bytes[i] & 15];
    }
    out[count * 2] = '\0';
}

int64_t Hex_PairCount(const char* text)
{
    if (text == nullptr)
        return 0;
    int64_t pairs = 0;
    // The second test is not reached at a NUL, so the scan never reads past the text's end.
    while (Hex_Digit(text[pairs * 2]) >= 0 && Hex_Digit(text[pairs * 2 + 1]) >= 0)
        ++pairs;
    return pairs;
}

void Hex_Decode(const char* text, int64_t pairs, uint8_t* out)
{
    // Digits are not checked again here, so pairs must not exceed what Hex_PairCount gives for the
    // same text.
    for (int64_t i = 0; i < pairs; ++i)
        out[i] = static_cast<uint8_t>(Hex_Digit(text[i * 2]) * 16 + Hex_Digit(text[i * 2 + 1]));
}
