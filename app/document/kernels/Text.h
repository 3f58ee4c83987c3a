#pragma once
// Texts as the project file stores them: one byte per character, the low 8 bits of its code point.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::document {

// The code points of a UTF-8 text; a byte that starts no valid sequence counts as its own code.
std::vector<uint32_t> CodePoints(std::string_view text);

// The one-character text of a code 1-255; 0 gives the empty text.
std::string CharacterOfByte(uint8_t code);
// The same character added to the end of the text.
void AppendCharacterOfByte(std::string& text, uint8_t code);

}  // namespace qor::document
