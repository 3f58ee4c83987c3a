#pragma once
// Marked-up text: a caption split into lines at carriage returns, and a line into the pieces around
// its highlighted span. Texts are code points, as the script language counts characters.

#include <string>
#include <string_view>
#include <vector>

namespace qor::ui {

// Only a carriage return ends a line; a line feed is dropped. The last character also ends the
// line it is in, so a text that ends in a line break gives a last, empty line; an empty text none.
std::vector<std::u32string> MarkedLines(std::u32string_view text);

// The pieces of a line: the line alone when it has no open mark; else the text before the last open
// mark, the span up to the last close mark (drawn in the highlight colour), and the rest when there is
// any. Marks of earlier pairs stay as characters.
std::vector<std::u32string> MarkedPieces(std::u32string_view line, char32_t open, char32_t close);

std::u32string FromUtf8(std::string_view text);
std::string ToUtf8(std::u32string_view text);
// The bytes of the first `characters` characters, read as FromUtf8 reads them.
std::string_view Utf8Prefix(std::string_view text, size_t characters);

}  // namespace qor::ui
