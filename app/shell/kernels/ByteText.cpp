/*
 * Appends each byte's character in input order to one growing string; an empty span gives an empty
 * text.
 */
#include "shell/kernels/ByteText.h"

#include "document/kernels/Text.h"

namespace qor::shell {

std::string TextOfBytes(std::span<const uint8_t> bytes)
{
    std::string text;
    // One byte per character is only the starting room; bytes above 127 make the string outgrow
    // it.
    text.reserve(bytes.size());
    for (const uint8_t byte : bytes)
        document::AppendCharacterOfByte(text, byte);
    return text;
}

}  // namespace qor::shell
