#pragma once
// A line of text as its characters, one string each, exactly as the script's character reads
// (`string_length`, then `string_char_at` at each position) would give them, in one pass: a lead
// byte takes as many bytes as it announces, whatever they are; positions past the last step read
// empty; continuation bytes are not counted as positions.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qor::formats {

// The longest line the text readers take, in bytes; a longer one is refused, not read.
inline constexpr size_t TEXT_LINE_LIMIT = 4096;

std::vector<std::string> TextCharacters(std::string_view text);

}  // namespace qor::formats
