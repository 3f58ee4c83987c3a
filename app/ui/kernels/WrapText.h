#pragma once
// A message broken into lines that fit a width: its own line breaks kept, each line broken at the
// blanks between its words, and a word wider than the width on its own (a long path, say) broken
// after the last path separator that lets its piece fit, else after the last character that fits.
// The runtime's own wrapping breaks only at blanks, so a path would still run past the edge.

#include <functional>
#include <string>
#include <string_view>

namespace qor::ui {

// The width of a piece of text (UTF-8) as it is drawn.
using TextMeasure = std::function<double(std::string_view)>;

// The text with a carriage return and line feed where a line must break. Characters are code
// points: a piece never ends inside one. A line holds at least one character, however narrow the
// width.
std::string WrapToWidth(std::string_view text, double width, const TextMeasure& measure);

}  // namespace qor::ui
