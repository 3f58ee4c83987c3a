#pragma once
// The TBL map: one character per CHR tile of a page, typed by the text-writing tool, as UTF-8 text.

#include <string>
#include <string_view>

namespace qor::document {

// The mark of a tile without a TBL character.
inline constexpr std::string_view TBL_NO_CHARACTER = "■";

// The map in which no tile has a character.
std::string EmptyTblMap();

}  // namespace qor::document
