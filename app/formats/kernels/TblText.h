#pragma once
// TBL text maps: one line per mapped tile, "XX=c": the tile number in hexadecimal, "=", and one
// character (which may itself be "=" or a space). Written with two upper-case digits and CR LF;
// read leniently. Texts come as their characters, one UTF-8 character a string.

#include <optional>
#include <span>
#include <string>

namespace qor::formats {

// The mark of a tile without a character.
inline constexpr const char* NO_CHARACTER = "■";

// A line for every tile (the span's index) that has a character, in tile order.
std::string TblText(std::span<const std::string> characters);

struct TblLine {
    std::string tile;       // the text of the tile number
    std::string character;  // the tile's character
};

// The text before the line's first "=" and the character after it; the last character never
// counts as that "=". None for a line without one.
std::optional<TblLine> SplitTblLine(std::span<const std::string> characters);

}  // namespace qor::formats
